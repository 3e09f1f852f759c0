/*
 * Computes where everything on the quick-entry picture lies, in picture pixels with y growing
 * downward: each approach's entry area and 30-pixel lane strips, the arrows drawn in them, the
 * lane boundary lines, and the kerb corners with their arcs. An approach becomes a forward and a
 * side direction (orientation), and every arrow vertex is a pivot plus fixed steps along each, so
 * one pair of step tables serves all four approaches. laneArrow builds arrows from parts;
 * cornerBlock turns a kerb corner into a polygon, and polygonContains and PictureRect::contains
 * answer hit tests. Any approach value other than the north, west and south constants falls to the
 * eastbound branch.
 */
#include "quickentry/QuickEntryGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvq {

namespace {

struct Direction {
    int x;
    int y;
};

struct Orientation {
    Direction forward;  // direction of travel, into the intersection
    Direction sideA;    // the side of arm A
};

// Unit vectors in picture coordinates: northbound travels up the picture, southbound down,
// westbound to the left and eastbound to the right.
Orientation orientation(int approach)
{
    switch (approach) {
    case kNorthbound: return {{0, -1}, {-1, 0}};
    case kWestbound: return {{-1, 0}, {0, 1}};
    case kSouthbound: return {{0, 1}, {-1, 0}};
    default: return {{1, 0}, {0, -1}};
    }
}

// Steps forward and towards side A of each arrow vertex from the pivot.
constexpr std::array<int, kArrowVertices> kForwardSteps{-20, 0, 20, 20, 28, 20, 10, 15, 15, 5, 10, 15, 15, 5};
// Read with addPart: vertex 0 is the tail 20 behind the pivot, 1 the pivot, 2 the end of the
// through shaft with 3 to 5 its head (tip 28 ahead), 6 the end of arm A with 7 to 9 its head, 10
// the end of arm B on the other side with 11 to 13 its head.
constexpr std::array<int, kArrowVertices> kSideSteps{0, 0, 0, -6, 0, 6, 10, 4, 14, 14, -10, -4, -14, -14};

// The parts an arrow is drawn from.
enum class ArrowPart { ArmA, ArmB, ArmBHeadOnly, Through, ThroughAfterArm };

// ArmA and ArmB draw the stem from the tail to the pivot; ArmBHeadOnly and ThroughAfterArm start
// at the pivot because that stem is already drawn when they are added.
void addPart(ArrowFigure& figure, ArrowPart part, int approach, PicturePoint pivot)
{
    auto v = [&](int vertex) { return arrowVertex(approach, pivot, vertex); };
    switch (part) {
    case ArrowPart::ArmA:
        figure.lines.push_back({v(0), v(1)});
        figure.lines.push_back({v(1), v(6)});
        figure.heads.push_back({v(7), v(8), v(9)});
        break;
    case ArrowPart::ArmB:
        figure.lines.push_back({v(0), v(1)});
        [[fallthrough]];
    case ArrowPart::ArmBHeadOnly:
        figure.lines.push_back({v(1), v(10)});
        figure.heads.push_back({v(11), v(12), v(13)});
        break;
    case ArrowPart::Through:
        figure.lines.push_back({v(0), v(2)});
        figure.heads.push_back({v(3), v(4), v(5)});
        break;
    case ArrowPart::ThroughAfterArm:
        figure.lines.push_back({v(1), v(2)});
        figure.heads.push_back({v(3), v(4), v(5)});
        break;
    }
}

// Point on the ellipse inscribed in box, angles counterclockwise on screen from its right-hand
// end; the sine is subtracted because y grows downward, so 90 degrees gives the box's top middle.
PointF arcPoint(const PictureRect& box, double degrees)
{
    double radians = degrees * std::numbers::pi / 180.0;
    double cx = (box.left + box.right) / 2.0;
    double cy = (box.top + box.bottom) / 2.0;
    double rx = (box.right - box.left) / 2.0;
    double ry = (box.bottom - box.top) / 2.0;
    return {cx + rx * std::cos(radians), cy - ry * std::sin(radians)};
}

double squaredDistance(PointF a, PicturePoint b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

}  // namespace

// Edges count as inside, and min and max let the corners come in either order.
bool PictureRect::contains(PicturePoint p) const
{
    return p.x >= std::min(left, right) && p.x <= std::max(left, right) && p.y >= std::min(top, bottom) &&
           p.y <= std::max(top, bottom);
}

// Eastbound and any other value give westbound.
int oppositeApproach(int approach)
{
    switch (approach) {
    case kNorthbound: return kSouthbound;
    case kSouthbound: return kNorthbound;
    case kWestbound: return kEastbound;
    default: return kWestbound;
    }
}

PictureRect entryArea(int approach)
{
    switch (approach) {
    case kNorthbound: return {85, 320, 295, 375};
    case kWestbound: return {320, 85, 375, 295};
    case kSouthbound: return {85, 5, 295, 60};
    default: return {5, 85, 60, 295};
    }
}

// Strip s is the s-th 30-pixel slice of the entry area, counted from its left for north and south,
// from its top for east, from its bottom for west: northbound strip 1 spans x 115 to 145.
PictureRect laneStrip(int approach, int strip)
{
    switch (approach) {
    case kNorthbound: return {85 + 30 * strip, 320, 115 + 30 * strip, 375};
    case kWestbound: return {320, 265 - 30 * strip, 375, 295 - 30 * strip};
    case kSouthbound: return {85 + 30 * strip, 5, 115 + 30 * strip, 60};
    default: return {5, 85 + 30 * strip, 60, 115 + 30 * strip};
    }
}

// Southbound arrows sit one strip further along: position 0 is strip 2 there and strip 1
// elsewhere.
int arrowStrip(int approach, int position)
{
    return approach == kSouthbound ? position + 2 : position + 1;
}

// The strip a click must fall in to hit the arrow at position; the arrow's pivot is the strip's
// middle across, e.g. northbound position 0 pivots at x 130 in strip 1.
PictureRect hitArea(int approach, int position)
{
    return laneStrip(approach, arrowStrip(approach, position));
}

// Northbound with pivot (130, 350): vertex 4, 28 forward and 0 to the side, gives (130, 322);
// vertex 0 gives (130, 370).
PicturePoint arrowVertex(int approach, PicturePoint pivot, int vertex)
{
    Orientation o = orientation(approach);
    int df = kForwardSteps[static_cast<std::size_t>(vertex)];
    int da = kSideSteps[static_cast<std::size_t>(vertex)];
    return {pivot.x + df * o.forward.x + da * o.sideA.x, pivot.y + df * o.forward.y + da * o.sideA.y};
}

// A direction, not a point: the offset of the forward and side steps, with no pivot added.
PointF alongApproach(int approach, double forward, double side)
{
    Orientation o = orientation(approach);
    return {forward * o.forward.x + side * o.sideA.x, forward * o.forward.y + side * o.sideA.y};
}

PicturePoint arrowPivot(int approach, int position)
{
    switch (approach) {
    case kNorthbound: return {130 + 30 * position, 350};
    case kWestbound: return {350, 250 - 30 * position};
    case kSouthbound: return {160 + 30 * position, 30};
    default: return {30, 130 + 30 * position};
    }
}

// Flattened by position: vertex v of position p is at index kArrowVertices * p + v.
ArrowTemplate arrowTemplate(int approach)
{
    ArrowTemplate result;
    for (int p = 0; p < kArrowPositions; ++p) {
        for (int v = 0; v < kArrowVertices; ++v) {
            PicturePoint point = arrowVertex(approach, arrowPivot(approach, p), v);
            auto index = static_cast<std::size_t>(kArrowVertices * p + v);
            result.x[index] = point.x;
            result.y[index] = point.y;
        }
    }
    return result;
}

// Line k lies 30k pixels on from the first edge of the entry area, so for north, west and east it
// is the edge between strips k - 1 and k.
BoundaryLines boundaryLines(int approach)
{
    BoundaryLines lines;
    for (std::size_t k = 0; k < kBoundaryLines; ++k) {
        int step = 30 * static_cast<int>(k);
        switch (approach) {
        case kNorthbound:
            lines.x1[k] = lines.x2[k] = 85 + step;
            lines.y1[k] = 320;
            lines.y2[k] = 375;
            break;
        case kWestbound:
            lines.x1[k] = 320;
            lines.x2[k] = 375;
            lines.y1[k] = lines.y2[k] = 295 - step;
            break;
        case kSouthbound:
            // Line k begins strip k + 1 here; lines 5 to 7 fall beyond the arrows and are never used.
            lines.x1[k] = lines.x2[k] = 115 + step;
            lines.y1[k] = 5;
            lines.y2[k] = 60;
            break;
        default:
            lines.x1[k] = 5;
            lines.x2[k] = 60;
            lines.y1[k] = lines.y2[k] = 85 + step;
            break;
        }
    }
    return lines;
}

// A lane type other than the seven listed gives an empty figure.
ArrowFigure laneArrow(int laneType, int approach, PicturePoint pivot)
{
    ArrowFigure figure;
    auto add = [&](ArrowPart part) { addPart(figure, part, approach, pivot); };
    switch (laneType) {
    case kLaneL: add(ArrowPart::ArmA); break;
    case kLaneLT:
        add(ArrowPart::ArmA);
        add(ArrowPart::ThroughAfterArm);
        break;
    case kLaneT: add(ArrowPart::Through); break;
    case kLaneLTR:
        add(ArrowPart::ArmA);
        add(ArrowPart::ThroughAfterArm);
        add(ArrowPart::ArmBHeadOnly);
        break;
    case kLaneLR:
        add(ArrowPart::ArmA);
        add(ArrowPart::ArmBHeadOnly);
        break;
    case kLaneTR:
        add(ArrowPart::ArmB);
        add(ArrowPart::ThroughAfterArm);
        break;
    case kLaneR: add(ArrowPart::ArmB); break;
    default: break;
    }
    return figure;
}

// Built on the first call and shared by reference after.
const std::array<KerbCorner, 4>& kerbCorners()
{
    static const std::array<KerbCorner, 4> corners{{
        {{80, 0}, {80, 60}, {50, 50, 80, 80}, {50, 120}, {120, 50}, {60, 80}, {0, 80}, {0, 0}, {0, 0}},
        {{300, 0}, {300, 60}, {300, 50, 330, 80}, {280, 50}, {330, 120}, {320, 80}, {380, 80}, {370, 0}, {380, 0}},
        {{300, 380}, {300, 320}, {300, 300, 330, 330}, {330, 260}, {280, 330}, {320, 300}, {380, 300}, {370, 370},
         {380, 380}},
        {{80, 380}, {80, 320}, {50, 300, 80, 330}, {120, 330}, {50, 260}, {60, 300}, {0, 300}, {0, 370}, {0, 380}},
    }};
    return corners;
}

// Angle of p about the box centre, from 0 to under 360, counterclockwise on screen: a point
// straight above the centre gives 90, one straight below 270.
double radialAngle(const PictureRect& box, PicturePoint p)
{
    double cx = (box.left + box.right) / 2.0;
    double cy = (box.top + box.bottom) / 2.0;
    double degrees = std::atan2(cy - p.y, p.x - cx) * 180.0 / std::numbers::pi;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// Counterclockwise sweep from arcStart to arcEnd, above 0 and up to 360; equal angles count as a
// full turn.
double arcSweep(const KerbCorner& corner)
{
    double sweep = radialAngle(corner.arcBox, corner.arcEnd) - radialAngle(corner.arcBox, corner.arcStart);
    return sweep <= 0 ? sweep + 360.0 : sweep;
}

std::vector<PointF> cornerBlock(const KerbCorner& corner)
{
    std::vector<PointF> polygon;
    auto add = [&](PicturePoint p) { polygon.push_back({double(p.x), double(p.y)}); };
    add(corner.line1From);
    add(corner.line1To);
    // Walk the arc from the end nearer the first kerb line to the end nearer the second.
    double start = radialAngle(corner.arcBox, corner.arcStart);
    double sweep = arcSweep(corner);
    // forward is true when the arc's start point lies nearer line1To, so the arc's points run on
    // from that end.
    bool forward = squaredDistance(arcPoint(corner.arcBox, start), corner.line1To) <=
                   squaredDistance(arcPoint(corner.arcBox, start + sweep), corner.line1To);
    // About one step per 5 degrees, never fewer than 2: a 90-degree sweep takes 18 steps, 19
    // points.
    const int steps = std::max(2, static_cast<int>(std::ceil(sweep / 5.0)));
    for (int i = 0; i <= steps; ++i) {
        double fraction = static_cast<double>(forward ? i : steps - i) / steps;
        polygon.push_back(arcPoint(corner.arcBox, start + sweep * fraction));
    }
    add(corner.line2From);
    add(corner.line2To);
    add(corner.pictureCorner);
    return polygon;
}

// Even-odd test: each edge that a ray from p to the right crosses flips inside. The division runs
// only when the edge's ends lie on opposite sides of p.y, so it never divides by zero; an empty
// polygon gives false.
bool polygonContains(const std::vector<PointF>& polygon, PointF p)
{
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PointF& a = polygon[i];
        const PointF& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace kvq
