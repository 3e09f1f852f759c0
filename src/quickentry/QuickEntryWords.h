#pragma once

// The quick-entry dialog's own texts: the same Chinese texts in both builds.
namespace kvq::quickwords {

inline constexpr const char* kCaption = "KOVERTAB";
inline constexpr const char* kWarningTitle = "警告訊息視窗";

inline constexpr const char* kNorthbound = "北向";
inline constexpr const char* kWestbound = "西向";
inline constexpr const char* kSouthbound = "南向";
inline constexpr const char* kEastbound = "東向";

inline constexpr const char* kMajorRoad = "主要幹道";
inline constexpr const char* kMinorRoad = "次要道路";

inline constexpr const char* kLeftCaption = "左轉";
inline constexpr const char* kThroughCaption = "直行";
inline constexpr const char* kRightCaption = "右轉";
inline constexpr const char* kPedestrianCaption = "行人";
inline constexpr const char* kVolumeCaption = "流量";

inline constexpr const char* kClear = "清除重選";
inline constexpr const char* kOk = "確定";
inline constexpr const char* kCancel = "取消";

// Movement words of the name labels, by QuickMovement.
inline constexpr const char* kMovementWords[4] = {"左", "直", "右", "行人"};

// Range messages (a full-width tilde with one blank on each side).
inline constexpr const char* kVolumeRange = "流量範圍0 ～ 99999";
inline constexpr const char* kPedestrianRange = "行人流量範圍0 ～ 1200";

}  // namespace kvq::quickwords
