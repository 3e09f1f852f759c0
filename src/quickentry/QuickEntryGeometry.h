#pragma once

#include <array>
#include <vector>

// The quick-entry picture in plain numbers: 380 x 380 pixels, x to the east, y to the south.
namespace kvq {

// QuickApproach: 1 northbound (bottom arm), 2 westbound (right), 3 southbound (top), 4 eastbound (left);
// arrays are indexed by approach - 1.
inline constexpr int kNorthbound = 1;
inline constexpr int kWestbound = 2;
inline constexpr int kSouthbound = 3;
inline constexpr int kEastbound = 4;
inline constexpr int kQuickApproaches = 4;

// LaneType 1 L, 2 LT, 3 T, 4 LTR, 5 LR, 6 TR, 7 R (mirrored turns on the southbound approach); 0 no lane.
inline constexpr int kLaneL = 1;
inline constexpr int kLaneLT = 2;
inline constexpr int kLaneT = 3;
inline constexpr int kLaneLTR = 4;
inline constexpr int kLaneLR = 5;
inline constexpr int kLaneTR = 6;
inline constexpr int kLaneR = 7;
inline constexpr int kLaneTypes = 7;

inline constexpr int kLaneStrips = 7;
inline constexpr int kArrowPositions = 4;
inline constexpr int kArrowVertices = 14;
inline constexpr int kBoundaryLines = 8;
inline constexpr int kPictureSize = 380;
// The picture control is three rows shorter than its drawing; the navy shape under it shows there.
inline constexpr int kPictureControlHeight = 377;

struct PicturePoint {
    int x = 0;
    int y = 0;
    bool operator==(const PicturePoint&) const = default;
};

struct PointF {
    double x = 0;
    double y = 0;
};

// Corners as (left, top)-(right, bottom); contains() includes every edge.
struct PictureRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PictureRect&) const = default;
    bool contains(PicturePoint p) const;
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

inline constexpr Rgb kNavy{0, 0, 128};
inline constexpr Rgb kGrey{128, 128, 128};
inline constexpr Rgb kWhite{255, 255, 255};

int oppositeApproach(int approach);
PictureRect entryArea(int approach);

// Lane strip k of an approach (30 pixels across the direction of travel).
PictureRect laneStrip(int approach, int strip);
// The lane strip of an arrow position: p + 1, on the southbound approach p + 2.
int arrowStrip(int approach, int position);
// The part of the position's lane strip inside the entry area.
PictureRect hitArea(int approach, int position);

// Vertex v of the arrow whose pivot (vertex 1) is at `pivot`, oriented for the approach.
PicturePoint arrowVertex(int approach, PicturePoint pivot, int vertex);
PicturePoint arrowPivot(int approach, int position);
// The offset of `forward` steps in the direction of travel and `side` steps towards the side of arm A.
PointF alongApproach(int approach, double forward, double side);

// Four arrow positions of 14 vertices, vertex v of position p at index 14p + v.
struct ArrowTemplate {
    std::array<int, kArrowPositions * kArrowVertices> x{};
    std::array<int, kArrowPositions * kArrowVertices> y{};
};
ArrowTemplate arrowTemplate(int approach);

// Line k runs from (x1[k], y1[k]) to (x2[k], y2[k]).
struct BoundaryLines {
    std::array<int, kBoundaryLines> x1{};
    std::array<int, kBoundaryLines> x2{};
    std::array<int, kBoundaryLines> y1{};
    std::array<int, kBoundaryLines> y2{};
};
BoundaryLines boundaryLines(int approach);

// The white figure of a lane's arrow: shaft lines, then filled head triangles.
struct ArrowFigure {
    std::vector<std::array<PicturePoint, 2>> lines;
    std::vector<std::array<PicturePoint, 3>> heads;
};
ArrowFigure laneArrow(int laneType, int approach, PicturePoint pivot);

// One corner block: a white kerb line, a rounded kerb, a second kerb line; grey inside.
struct KerbCorner {
    PicturePoint line1From;
    PicturePoint line1To;
    PictureRect arcBox;
    PicturePoint arcStart;  // the arc runs counter-clockwise from the radial through arcStart ...
    PicturePoint arcEnd;    // ... to the radial through arcEnd
    PicturePoint line2From;
    PicturePoint line2To;
    PicturePoint seed;          // a point of the grey block
    PicturePoint pictureCorner;  // the picture's corner inside the block
};
const std::array<KerbCorner, 4>& kerbCorners();

// Degrees counter-clockwise from east (y up) of the radial from the box's centre through p.
double radialAngle(const PictureRect& box, PicturePoint p);
// Degrees swept counter-clockwise from the start radial to the end radial, in (0, 360].
double arcSweep(const KerbCorner& corner);
// The grey block as a polygon: the kerb lines, the arc sampled, the picture's corner.
std::vector<PointF> cornerBlock(const KerbCorner& corner);
bool polygonContains(const std::vector<PointF>& polygon, PointF p);

}  // namespace kvq
