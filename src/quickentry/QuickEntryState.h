#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "quickentry/QuickEntryFeedback.h"
#include "quickentry/QuickEntryGeometry.h"

namespace kvq {

// QuickMovement: 0 left, 1 through, 2 right, 3 pedestrians.
inline constexpr int kQuickMovements = 4;
inline constexpr int kPedestrians = 3;

// The most digits a volume edit holds: five, four for pedestrians.
constexpr std::size_t longestVolumeText(int movement)
{
    return movement == kPedestrians ? 4 : 5;
}

using LaneRow = std::array<int, kLaneTypes>;
using ApproachLaneRows = std::array<LaneRow, kQuickApproaches>;
using MovementFlags = std::array<std::array<bool, kQuickMovements>, kQuickApproaches>;
using MovementVolumes = std::array<std::array<int, kQuickMovements>, kQuickApproaches>;
using MovementTexts = std::array<std::array<std::string, kQuickMovements>, kQuickApproaches>;
// LaneType at each arrow position 0 to 3, 0 where none.
using ArrowLayout = std::array<int, kArrowPositions>;

// What the dialog's controls show; the window copies it onto its widgets.
struct QuickEntryControls {
    int approachDown = kNorthbound;  // the approach buttons form a group: exactly one is down
    int glyphSet = kEastbound;       // the approach whose glyphs the lane-type buttons show
    std::array<bool, kLaneTypes> typeEnabled{true, true, true, true, true, true, true};
    bool majorDown = true;  // sbtn_major down, else sbtn_minor
    bool roadClassEnabled = true;
    // Volume edits by QuickMovement; an enabled edit has the window colour, a disabled one the button face.
    std::array<std::string, kQuickMovements> editText{"", "", "", "0"};
    std::array<bool, kQuickMovements> editEnabled{false, false, false, true};
    MovementTexts volumeLabel;  // lab_n1 .. lab_e4
    MovementTexts nameLabel;    // lab_nl .. lab_ep
};

// The lanes, volumes and road classes of the quick-entry dialog, with its rules, free of any window.
// An owner writes the presets and reads the results.
class QuickEntryState {
public:
    explicit QuickEntryState(QuickEntryFeedback& feedback);

    // The dialog's creation and each showing (the picture follows the lane rows by itself).
    void initialize();
    void prepareShowing();
    void resetAllApproaches();

    // An approach button: pressApproach puts it down and runs its click, which acts only when it is down.
    void pressApproach(int approach);
    void approachClicked(int approach);
    // A lane-type button, sb1 to sb7.
    void chooseLaneType(int laneType);
    // Enter in a volume edit, or leaving it.
    void commitVolume(int movement);
    void setEditText(int movement, std::string text);
    // The road-class group: the pressed button goes down and its click runs.
    void pressMajor();
    void pressMinor();
    // Press and release on the picture.
    void pictureMouseDown(bool leftButton, int x, int y);
    void pictureMouseUp(bool leftButton, int x, int y);
    // The Clear, Cancel and OK buttons.
    void clearEntries();
    void cancelEntries();
    void acceptEntries();

    const QuickEntryControls& controls() const { return controls_; }
    // The arrows drawn on an approach, by arrow position.
    ArrowLayout drawnLayout(int approach) const;

    // Data model of the dialog.
    std::array<int, kArrowPositions * kArrowVertices> arrowX_{};  // arrow templates of the current approach
    std::array<int, kArrowPositions * kArrowVertices> arrowY_{};
    std::array<int, kBoundaryLines> laneLineX1_{};  // lane boundary lines of the current approach
    std::array<int, kBoundaryLines> laneLineX2_{};
    std::array<int, kBoundaryLines> laneLineY1_{};
    std::array<int, kBoundaryLines> laneLineY2_{};
    LaneRow curLaneSlot_{};
    ApproachLaneRows laneCount_{};
    ApproachLaneRows laneSlot_{};
    ApproachLaneRows typeDisabled_{};
    bool majorMinorUnlocked_ = false;
    std::array<bool, kQuickApproaches> majorRoad_{};
    MovementFlags movementOn_{};
    MovementVolumes volume_{};
    int curApproach_ = 0;
    LaneRow curLaneCount_{};
    int downX_ = 0;
    int downY_ = 0;
    ApproachLaneRows presetLaneCount_{};
    MovementVolumes presetVolume_{};
    bool accepted_ = false;

private:
    std::optional<int> checkVolumeText(int movement, bool nonDigitCommitsZero, bool withMessages);
    void commitToLabels(int approach, int movement, int value);
    void commitLeftApproach(int leftApproach);
    void resetVolumeEdits();
    void loadEdit(int movement, bool enabled, int value);
    void recordApproach(int approach);
    void readPedestrianFlag(int approach);
    void removeLane(int laneType, const LaneRow& slotsBefore);
    LaneRow slotRow(int approach, const ArrowLayout& layout) const;

    QuickEntryFeedback& feedback_;
    QuickEntryControls controls_;
    bool downRecorded_ = false;  // the last left press lay in a hit area
};

// The text of an edit read as a whole number: none when empty or not all digits; huge values saturate.
std::optional<long long> readWholeNumber(const std::string& text);

}  // namespace kvq
