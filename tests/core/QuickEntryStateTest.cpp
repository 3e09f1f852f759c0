/*
 * Exercises QuickEntryState, the quick-entry dialog's state, together with its free geometry
 * helpers, by making only the calls a dialog would make and then reading back controls() and the
 * state's public members. The Dialog fixture owns a Recorder and a QuickEntryState that reports to
 * it. Each test creates the state, shows it, presses approach and road-class buttons, chooses lane
 * types, types into edits and clicks the picture. Table-driven cases run on every approach in
 * kAll, and the southbound expectations are mirrored because its turns swap left and right. Beeps
 * and warnings from setup are cleared first, so each test compares the exact sequence its own
 * calls produce.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "quickentry/QuickEntryState.h"

using namespace kvq;

namespace {

// Short aliases let the case tables read as lane types. The helpers below use these values as
// 1-based button numbers (typeEnabled[n - 1]) and as indexes into lanesText's codes, so the tables
// depend on that numbering.
constexpr int L = kLaneL, LT = kLaneLT, T = kLaneT, LTR = kLaneLTR, LR = kLaneLR, TR = kLaneTR, R = kLaneR;
// Approaches are numbered from 1. Every helper subtracts one to index the state's per-approach
// arrays, and southbound is the opposite of northbound, as westbound is of eastbound.
constexpr int kAll[] = {kNorthbound, kWestbound, kSouthbound, kEastbound};

// The caller must pass q from 1 to 4. Index 0 is left empty so that an approach number can index
// the table directly.
const char* approachName(int q)
{
    static const char* names[] = {"", "northbound", "westbound", "southbound", "eastbound"};
    return names[q];
}

// Keeps every beep and warning in the order the state sends them, so a test can compare whole
// sequences, for example {Beep::Stop} with no warning for a letter in an edit.
struct Recorder : QuickEntryFeedback {
    std::vector<Beep> beeps;
    std::vector<std::string> warnings;
    void beep(Beep kind) override { beeps.push_back(kind); }
    void warning(const std::string& text) override { warnings.push_back(text); }
    void clear()
    {
        beeps.clear();
        warnings.clear();
    }
};

// A dialog as it stands after its creation and a showing with no presets.
struct Dialog {
    // Members are constructed in declaration order, so the recorder already exists when the state
    // is given a reference to it below.
    Recorder feedback;
    QuickEntryState state{feedback};

    // With show false the dialog stays as initialize() left it, before any prepareShowing(), which
    // the creation and first-selection tests need. Either way the recorder is cleared last, so a
    // test sees only the feedback its own calls cause.
    explicit Dialog(bool show = true)
    {
        state.initialize();
        if (show)
            state.prepareShowing();
        feedback.clear();
    }
    const QuickEntryControls& controls() const { return state.controls(); }
    // Each type is one button click on the current approach, passed straight to chooseLaneType. A
    // click the adding rules refuse is made all the same, because the handler runs whatever the
    // button shows.
    void add(const std::vector<int>& types)
    {
        for (int t : types)
            state.chooseLaneType(t);
    }
    // An approach with the given road class and lanes.
    void build(int approach, bool major, const std::vector<int>& types)
    {
        // The approach must be pressed first so that the road class and the lanes land on it.
        // Pressing major or minor also sets the opposite approach, as
        // RoadClassMarksTheApproachAndItsOpposite checks.
        state.pressApproach(approach);
        major ? state.pressMajor() : state.pressMinor();
        add(types);
    }
    void click(int x, int y)
    {
        // A left press and a left release at one point: the only combination that removes the lane
        // under the point.
        state.pictureMouseDown(true, x, y);
        state.pictureMouseUp(true, x, y);
    }
    void clickPosition(int approach, int position)
    {
        // Clicks the centre of the hit area, away from the shared edges. For example, northbound
        // position 0 is {115, 320, 145, 375}, so the click lands at (130, 347). An edge such as x
        // 145 counts for the lower position.
        PictureRect area = hitArea(approach, position);
        click((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    }
    // The lane-type buttons enabled, as their numbers: "367".
    std::string enabledButtons() const
    {
        // Builds the numbers of the enabled buttons in ascending order. After a single L on a
        // major road this gives "367", meaning T, TR and R.
        std::string text;
        for (int n = 1; n <= kLaneTypes; ++n)
            if (controls().typeEnabled[static_cast<std::size_t>(n - 1)])
                text += char('0' + n);
        return text;
    }
    // The left, through and right edits enabled, as "l", "t", "r".
    std::string enabledEdits() const
    {
        std::string text;
        // Only edits 0 to 2 are listed, as "l", "t" and "r". Edit 3 holds pedestrians and is not
        // part of this text.
        for (int m = 0; m < 3; ++m)
            if (controls().editEnabled[static_cast<std::size_t>(m)])
                text += "ltr"[m];
        return text;
    }
    int volume(int approach, int movement) const
    {
        // Reads the stored volume straight from the state's array, whatever the edits or labels
        // currently show.
        return state.volume_[static_cast<std::size_t>(approach - 1)][static_cast<std::size_t>(movement)];
    }
    bool movementOn(int approach, int movement) const
    {
        return state.movementOn_[static_cast<std::size_t>(approach - 1)][static_cast<std::size_t>(movement)];
    }
    const std::string& volumeLabel(int approach, int movement) const
    {
        return controls().volumeLabel[static_cast<std::size_t>(approach - 1)][static_cast<std::size_t>(movement)];
    }
    const std::string& nameLabel(int approach, int movement) const
    {
        return controls().nameLabel[static_cast<std::size_t>(approach - 1)][static_cast<std::size_t>(movement)];
    }
    void type(int movement, const std::string& text) { state.setEditText(movement, text); }
    const std::string& editText(int movement) const { return controls().editText[static_cast<std::size_t>(movement)]; }
};

// On the southbound approach the turns are mirrored: left and right change places.
std::string mirrored(std::string edits)
{
    // Builds the result in "ltr" order so that comparisons do not depend on the input's order. For
    // each letter it looks for its mirror in the input. Example: "lt" has no 'r' for 'l', a 't'
    // for 't' and an 'l' for 'r', so it gives "tr".
    std::string result;
    for (char c : std::string("ltr"))
        if (edits.find(c == 'l' ? 'r' : c == 'r' ? 'l' : c) != std::string::npos)
            result += c;
    return result;
}

std::string lanesText(const ArrowLayout& layout)
{
    // Index 0 is an empty position, and a lane type indexes its own code.
    static const char* codes[] = {"-", "L", "LT", "T", "LTR", "LR", "TR", "R"};
    std::string text;
    // Joins the codes with single blanks, so {0, L, T, R} reads "- L T R" and a failure prints a
    // readable layout.
    for (int type : layout)
        text += std::string(text.empty() ? "" : " ") + codes[type];
    return text;
}

// ---------------------------------------------------------------------------------------------------------------
// Geometry

TEST(QuickEntryGeometry, ArrowTemplatesFollowTheWorkedRows)
{
    // Fourteen vertices per arrow position: the stem points, the through head and the two turn
    // arms with their heads, as worked rows for northbound position 0 and westbound position 3.
    const std::vector<PicturePoint> northbound0 = {{130, 370}, {130, 350}, {130, 330}, {136, 330}, {130, 322},
                                                   {124, 330}, {120, 340}, {126, 335}, {116, 335}, {116, 345},
                                                   {140, 340}, {134, 335}, {144, 335}, {144, 345}};
    const std::vector<PicturePoint> westbound3 = {{370, 160}, {350, 160}, {330, 160}, {330, 154}, {322, 160},
                                                  {330, 166}, {340, 170}, {335, 164}, {335, 174}, {345, 174},
                                                  {340, 150}, {335, 156}, {335, 146}, {345, 146}};
    ArrowTemplate north = arrowTemplate(kNorthbound);
    ArrowTemplate west = arrowTemplate(kWestbound);
    for (std::size_t v = 0; v < kArrowVertices; ++v) {
        EXPECT_EQ((PicturePoint{north.x[v], north.y[v]}), northbound0[v]) << "vertex " << v;
        // Westbound position 3 starts at vertex 42 because each position takes 14 entries of the
        // template (3 × 14).
        EXPECT_EQ((PicturePoint{west.x[42 + v], west.y[42 + v]}), westbound3[v]) << "vertex " << v;
    }
}

TEST(QuickEntryGeometry, ArrowsStandInTheirStripsAndEntryAreas)
{
    for (int p = 0; p < kArrowPositions; ++p) {
        // Offset of position p's first vertex in a template. The fixed x checks below pin the stem
        // base and the through tip of the eastbound and westbound arrows for every position.
        auto i = static_cast<std::size_t>(14 * p);
        ArrowTemplate east = arrowTemplate(kEastbound);
        EXPECT_EQ(east.x[i], 10);
        EXPECT_EQ(east.x[i + 1], 30);
        EXPECT_EQ(east.x[i + 4], 58);
        ArrowTemplate west = arrowTemplate(kWestbound);
        EXPECT_EQ(west.x[i], 370);
        EXPECT_EQ(west.x[i + 4], 322);
        for (int q : kAll) {
            ArrowTemplate arrows = arrowTemplate(q);
            // A position is mapped to its lane strip before the containment check, because the
            // strip index differs between approaches for the same position.
            PictureRect strip = laneStrip(q, arrowStrip(q, p));
            for (std::size_t v = 0; v < kArrowVertices; ++v) {
                PicturePoint point{arrows.x[i + v], arrows.y[i + v]};
                EXPECT_TRUE(strip.contains(point)) << approachName(q) << " position " << p << " vertex " << v;
                EXPECT_TRUE(entryArea(q).contains(point));
            }
        }
    }
    // Southbound position 0 lies in strip 2, northbound position 0 in strip 1.
    EXPECT_EQ(hitArea(kSouthbound, 0), (PictureRect{145, 5, 175, 60}));
    EXPECT_EQ(hitArea(kNorthbound, 0), (PictureRect{115, 320, 145, 375}));
    // Arm A of a southbound arrow turns to the picture's west, as a northbound one does.
    ArrowTemplate south = arrowTemplate(kSouthbound);
    EXPECT_LT(south.x[6], south.x[1]);
    ArrowTemplate north = arrowTemplate(kNorthbound);
    EXPECT_LT(north.x[6], north.x[1]);
}

TEST(QuickEntryGeometry, HitAreas)
{
    struct Case {
        int approach;
        std::array<PictureRect, 4> areas;
    };
    // Each area is 30 pixels across the lane and 55 deep. Northbound and southbound positions run
    // left to right, with southbound shifted one strip (30 pixels) east. Westbound runs bottom to
    // top and eastbound top to bottom.
    const Case cases[] = {
        {kNorthbound, {{{115, 320, 145, 375}, {145, 320, 175, 375}, {175, 320, 205, 375}, {205, 320, 235, 375}}}},
        {kWestbound, {{{320, 235, 375, 265}, {320, 205, 375, 235}, {320, 175, 375, 205}, {320, 145, 375, 175}}}},
        {kSouthbound, {{{145, 5, 175, 60}, {175, 5, 205, 60}, {205, 5, 235, 60}, {235, 5, 265, 60}}}},
        {kEastbound, {{{5, 115, 60, 145}, {5, 145, 60, 175}, {5, 175, 60, 205}, {5, 205, 60, 235}}}},
    };
    for (const Case& c : cases)
        for (int p = 0; p < kArrowPositions; ++p)
            EXPECT_EQ(hitArea(c.approach, p), c.areas[static_cast<std::size_t>(p)]) << approachName(c.approach);
}

TEST(QuickEntryGeometry, BoundaryLinesGiveTheEraseRectangles)
{
    struct Case {
        int approach;
        PictureRect position1;
        PictureRect position2;
    };
    const Case cases[] = {
        {kNorthbound, {145, 320, 175, 375}, {175, 320, 205, 375}},
        {kWestbound, {320, 235, 375, 205}, {320, 205, 375, 175}},
        {kSouthbound, {175, 5, 205, 60}, {205, 5, 235, 60}},
        {kEastbound, {5, 145, 60, 175}, {5, 175, 60, 205}},
    };
    for (const Case& c : cases) {
        BoundaryLines lines = boundaryLines(c.approach);
        auto rect = [&](std::size_t k) {
            return PictureRect{lines.x1[k], lines.y1[k], lines.x2[k + 1], lines.y2[k + 1]};
        };
        EXPECT_EQ(rect(2), c.position1) << approachName(c.approach);
        EXPECT_EQ(rect(3), c.position2) << approachName(c.approach);
    }
    BoundaryLines west = boundaryLines(kWestbound);
    // Every westbound boundary line spans the same x range, 320 to 375, across the entry area.
    for (std::size_t k = 0; k < kBoundaryLines; ++k) {
        EXPECT_EQ(west.x1[k], 320);
        EXPECT_EQ(west.x2[k], 375);
    }
}

TEST(QuickEntryGeometry, LaneArrowsAreMadeOfTheirParts)
{
    // Position 2 of northbound is the reference for the coordinates below. The left arrow's stem
    // runs from (190, 370) to (190, 350), its arm bends to (180, 340), and its head points west.
    PicturePoint pivot = arrowPivot(kNorthbound, 2);
    ArrowFigure left = laneArrow(L, kNorthbound, pivot);
    ASSERT_EQ(left.lines.size(), 2u);
    EXPECT_EQ(left.lines[0][0], (PicturePoint{190, 370}));
    EXPECT_EQ(left.lines[0][1], (PicturePoint{190, 350}));
    EXPECT_EQ(left.lines[1][1], (PicturePoint{180, 340}));
    ASSERT_EQ(left.heads.size(), 1u);
    EXPECT_EQ(left.heads[0], (std::array<PicturePoint, 3>{{{186, 335}, {176, 335}, {176, 345}}}));

    ArrowFigure right = laneArrow(R, kNorthbound, pivot);
    ASSERT_EQ(right.lines.size(), 2u);
    EXPECT_EQ(right.lines[1][1], (PicturePoint{200, 340}));
    EXPECT_EQ(right.heads[0], (std::array<PicturePoint, 3>{{{194, 335}, {204, 335}, {204, 345}}}));

    // A through head is recognised by its middle point, the tip 8 pixels above the stem's top at
    // (190, 322).
    PicturePoint throughTip{190, 322};
    auto hasThroughHead = [&](const ArrowFigure& figure) {
        for (const auto& head : figure.heads)
            if (head[1] == throughTip)
                return true;
        return false;
    };
    struct Case {
        int type;
        std::size_t lines;
        std::size_t heads;
        bool through;
    };
    // In every case the number of heads equals the number of movements the lane serves. A lone T
    // is a single line, while each combined type adds one line for each movement on top of its
    // stem.
    const Case cases[] = {{L, 2, 1, false},  {LT, 3, 2, true}, {T, 1, 1, true}, {LTR, 4, 3, true},
                          {LR, 3, 2, false}, {TR, 3, 2, true}, {R, 2, 1, false}};
    for (const Case& c : cases) {
        ArrowFigure figure = laneArrow(c.type, kNorthbound, pivot);
        EXPECT_EQ(figure.lines.size(), c.lines) << "type " << c.type;
        EXPECT_EQ(figure.heads.size(), c.heads) << "type " << c.type;
        EXPECT_EQ(hasThroughHead(figure), c.through) << "type " << c.type;
    }
}

TEST(QuickEntryGeometry, CornerBlocksStopAtTheKerbs)
{
    const auto& corners = kerbCorners();
    // For each kerb corner, the rounded arc must sweep about 120 degrees (within 10), the block
    // must hold a point just inside its seed, and sample points on both roads and in the crossing
    // must stay outside.
    for (const KerbCorner& corner : corners) {
        std::vector<PointF> block = cornerBlock(corner);
        EXPECT_NEAR(arcSweep(corner), 120.0, 10.0);
        EXPECT_TRUE(polygonContains(block, {corner.seed.x + 0.5, corner.seed.y + 0.5}));
        // The roads (x and y from 80 to 300) stay out of every block.
        for (PointF road : {PointF{190, 5}, PointF{190, 375}, PointF{5, 190}, PointF{375, 190}, PointF{190, 190},
                            PointF{85, 85}, PointF{295, 85}, PointF{295, 295}, PointF{85, 295}})
            EXPECT_FALSE(polygonContains(block, road)) << road.x << "," << road.y;
    }
    // The inner corner is rounded: the block's corner point itself is cut off.
    EXPECT_FALSE(polygonContains(cornerBlock(corners[0]), {79, 79}));
    EXPECT_TRUE(polygonContains(cornerBlock(corners[0]), {70, 70}));
}

// ---------------------------------------------------------------------------------------------------------------
// Creation, showing, Clear

TEST(QuickEntryState, CreationLeavesEverythingEmptyAndUnlocked)
{
    // Before any showing: no approach is current (0), the glyph set is eastbound's, every button
    // is enabled, no edit is open, the pedestrian edit reads "0" and no road is major.
    Dialog dialog(false);
    const auto& c = dialog.controls();
    EXPECT_EQ(c.approachDown, kNorthbound);
    EXPECT_EQ(c.glyphSet, kEastbound);
    EXPECT_TRUE(c.majorDown);
    EXPECT_TRUE(c.roadClassEnabled);
    EXPECT_TRUE(dialog.state.majorMinorUnlocked_);
    EXPECT_EQ(dialog.enabledButtons(), "1234567");
    EXPECT_EQ(dialog.enabledEdits(), "");
    EXPECT_EQ(dialog.editText(3), "0");
    EXPECT_EQ(dialog.state.curApproach_, 0);
    EXPECT_FALSE(dialog.state.accepted_);
    for (bool major : dialog.state.majorRoad_)
        EXPECT_FALSE(major);
}

TEST(QuickEntryState, ShowingWithoutPresetsSelectsNorthboundAndCommitsZeroPedestrians)
{
    Dialog dialog;
    const auto& c = dialog.controls();
    EXPECT_EQ(c.approachDown, kNorthbound);
    EXPECT_EQ(dialog.state.curApproach_, kNorthbound);
    EXPECT_EQ(c.glyphSet, kNorthbound);
    EXPECT_FALSE(c.majorDown);  // every approach is minor at the first showing
    EXPECT_EQ(dialog.enabledEdits(), "");
    EXPECT_EQ(dialog.editText(3), "0");
    // The first showing commits a pedestrian volume of 0 on every approach. That sets the
    // pedestrian flag and both labels, while no vehicle movement is on and nothing is drawn.
    for (int q : kAll) {
        EXPECT_EQ(dialog.state.drawnLayout(q), (ArrowLayout{}));
        EXPECT_EQ(dialog.volume(q, 3), 0);
        EXPECT_TRUE(dialog.movementOn(q, 3)) << approachName(q);
        EXPECT_EQ(dialog.volumeLabel(q, 3), "0");
        EXPECT_EQ(dialog.nameLabel(q, 3), "行人");
        for (int m = 0; m < 3; ++m)
            EXPECT_FALSE(dialog.movementOn(q, m));
    }
    EXPECT_TRUE(dialog.feedback.beeps.empty());
}

TEST(QuickEntryState, ClearEmptiesOnlyTheCurrentApproach)
{
    Dialog dialog;
    dialog.build(kWestbound, true, {L, T});
    dialog.type(0, "40");
    dialog.state.commitVolume(0);
    dialog.type(3, "120");
    dialog.state.commitVolume(3);
    dialog.build(kEastbound, true, {T, T});
    // clearEntries acts on the current approach, which the last build left at eastbound, so
    // westbound's lanes and volumes must survive it.
    dialog.state.clearEntries();

    EXPECT_EQ(dialog.state.drawnLayout(kEastbound), (ArrowLayout{}));
    EXPECT_EQ(dialog.state.curLaneCount_, LaneRow{});
    EXPECT_EQ(dialog.state.curLaneSlot_, LaneRow{});
    EXPECT_EQ(dialog.enabledButtons(), "1234567");
    EXPECT_EQ(dialog.enabledEdits(), "");
    EXPECT_EQ(dialog.editText(3), "0");
    // The road class stays.
    EXPECT_TRUE(dialog.state.majorRoad_[kEastbound - 1]);

    // Clearing westbound zeroes its stored volumes and its pedestrian flag and empties the volume
    // labels of the vehicle movements.
    dialog.state.pressApproach(kWestbound);
    dialog.state.clearEntries();
    EXPECT_EQ(dialog.volume(kWestbound, 0), 0);
    EXPECT_EQ(dialog.volume(kWestbound, 3), 0);
    EXPECT_FALSE(dialog.movementOn(kWestbound, 3));
    EXPECT_EQ(dialog.volumeLabel(kWestbound, 0), "");
    // The pedestrian label and the name labels keep their texts.
    EXPECT_EQ(dialog.volumeLabel(kWestbound, 3), "120");
    EXPECT_EQ(dialog.nameLabel(kWestbound, 0), "左");
    EXPECT_EQ(dialog.state.laneCount_[kWestbound - 1], LaneRow{});
}

TEST(QuickEntryState, ClearLeavesOtherApproachesAndTheLock)
{
    Dialog dialog;
    // Four lanes on a major road lock the road class. Neither a later build on southbound nor
    // clearing northbound releases that lock.
    dialog.build(kNorthbound, true, {L, T, T, R});
    ASSERT_FALSE(dialog.state.majorMinorUnlocked_);
    dialog.build(kSouthbound, true, {T});
    dialog.state.pressApproach(kNorthbound);
    dialog.state.clearEntries();
    EXPECT_FALSE(dialog.state.majorMinorUnlocked_);
    EXPECT_FALSE(dialog.controls().roadClassEnabled);
    EXPECT_EQ(dialog.state.drawnLayout(kSouthbound), (ArrowLayout{0, 0, T, 0}));
}

// ---------------------------------------------------------------------------------------------------------------
// Adding lanes

struct AddCase {
    const char* name;
    bool major;
    std::vector<int> clicks;
    // The four arrow positions from left to right, seen from the approach. The first lane stands
    // at position 2, and later lanes are placed around the ones already drawn.
    ArrowLayout layout;
    const char* buttons;  // enabled afterwards
    const char* edits;    // left, through, right edits enabled (northbound meaning)
};

// Read a row as: the road class, the buttons clicked, the layout drawn, and the buttons and edits
// enabled afterwards. For example, "T then L" puts L at position 1 beside T at position 2. After
// it, buttons 3, 6 and 7 stay enabled, and the left and through edits open.
const AddCase kAddCases[] = {
    {"L", true, {L}, {0, 0, L, 0}, "367", "l"},
    {"LT", true, {LT}, {0, 0, LT, 0}, "367", "lt"},
    {"T on the minor road", false, {T}, {0, 0, T, 0}, "1267", "t"},
    {"T on the major road", true, {T}, {0, 0, T, 0}, "12367", "t"},
    {"LTR", true, {LTR}, {0, 0, LTR, 0}, "", "ltr"},
    {"LR", true, {LR}, {0, 0, LR, 0}, "", "lr"},
    {"TR", true, {TR}, {0, 0, TR, 0}, "123", "tr"},
    {"R", true, {R}, {0, 0, R, 0}, "123", "r"},
    {"T, T", true, {T, T}, {0, T, T, 0}, "17", "t"},
    {"T then L", true, {T, L}, {0, L, T, 0}, "367", "lt"},
    {"L then T", true, {L, T}, {0, L, T, 0}, "367", "lt"},
    {"L then T on the minor road", false, {L, T}, {0, L, T, 0}, "67", "lt"},
    {"L, T, T", true, {L, T, T}, {L, T, T, 0}, "7", "lt"},
    {"T, T, L", true, {T, T, L}, {L, T, T, 0}, "7", "lt"},
    {"L, T, T, R", true, {L, T, T, R}, {L, T, T, R}, "", "ltr"},
    {"T, R, T", true, {T, R, T}, {0, T, T, R}, "1", "tr"},
    {"R then T", true, {R, T}, {0, 0, T, R}, "123", "tr"},
    {"R, T, L", true, {R, T, L}, {0, L, T, R}, "3", "ltr"},
    {"R, T, L, T", true, {R, T, L, T}, {L, T, T, R}, "", "ltr"},
    {"L, T, R", true, {L, T, R}, {0, L, T, R}, "3", "ltr"},
    {"L, T, R, T", true, {L, T, R, T}, {L, T, T, R}, "", "ltr"},
    {"T, T, R", true, {T, T, R}, {0, T, T, R}, "1", "tr"},
    {"T, T, R, L", true, {T, T, R, L}, {L, T, T, R}, "", "ltr"},
    {"TR then T", true, {TR, T}, {0, 0, T, TR}, "1", "tr"},
    {"T, TR, L", true, {T, TR, L}, {0, L, T, TR}, "", "ltr"},
    {"L, T, TR", true, {L, T, TR}, {0, L, T, TR}, "", "ltr"},
    {"LT then T", true, {LT, T}, {0, LT, T, 0}, "7", "lt"},
    {"LT, T, R", true, {LT, T, R}, {0, LT, T, R}, "", "ltr"},
    {"LT then R", true, {LT, R}, {0, 0, LT, R}, "3", "ltr"},
    {"LT, R, T", true, {LT, R, T}, {0, LT, T, R}, "", "ltr"},
    {"LT then TR", true, {LT, TR}, {0, 0, LT, TR}, "", "ltr"},
    {"TR then LT", true, {TR, LT}, {0, 0, LT, TR}, "", "ltr"},
    {"R then LT", true, {R, LT}, {0, 0, LT, R}, "3", "ltr"},
    {"L then TR", true, {L, TR}, {0, L, TR, 0}, "3", "ltr"},
    {"TR then L", true, {TR, L}, {0, L, TR, 0}, "3", "ltr"},
    {"L then R", true, {L, R}, {0, L, R, 0}, "3", "lr"},
    {"R then L", true, {R, L}, {0, L, R, 0}, "3", "lr"},
    {"T, R, T on the minor road: the second T is refused", false, {T, R, T}, {0, 0, T, R}, "12", "tr"},
    {"T, T on the minor road: the second T is refused", false, {T, T}, {0, 0, T, 0}, "1267", "t"},
    // Refused adds (the replay calls handlers whatever their buttons show): their edits are enabled all the same.
    {"LT beside L is refused", true, {L, LT}, {0, 0, L, 0}, "367", "lt"},
    {"LTR beside L is refused", true, {L, LTR}, {0, 0, L, 0}, "367", "ltr"},
    {"LR beside T is refused", true, {T, LR}, {0, 0, T, 0}, "12367", "ltr"},
    {"LT beside T, TR is refused", true, {T, TR, LT}, {0, 0, T, TR}, "1", "ltr"},
    {"TR beside T, T is refused", true, {T, T, TR}, {0, T, T, 0}, "17", "tr"},
    {"LT beside T, T is refused", true, {T, T, LT}, {0, T, T, 0}, "17", "lt"},
    {"a third T is refused", true, {L, T, T, T}, {L, T, T, 0}, "7", "lt"},
    {"TR beside LT, T is refused", true, {LT, T, TR}, {0, LT, T, 0}, "7", "ltr"},
    {"a second T beside LT is refused", true, {LT, T, T}, {0, LT, T, 0}, "7", "lt"},
    {"a second TR is refused", true, {TR, TR}, {0, 0, TR, 0}, "123", "tr"},
    {"R beside TR is refused", true, {TR, R}, {0, 0, TR, 0}, "123", "tr"},
    {"LTR beside LTR is refused", true, {LTR, LTR}, {0, 0, LTR, 0}, "", "ltr"},
};

TEST(QuickEntryState, AddingLanesOnEveryApproach)
{
    // Every case runs on all four approaches. Only the edit letters change, mirrored for
    // southbound, because the buttons and layouts are the same on each approach.
    for (const AddCase& c : kAddCases) {
        for (int q : kAll) {
            SCOPED_TRACE(std::string(c.name) + " on the " + approachName(q) + " approach");
            Dialog dialog;
            dialog.build(q, c.major, c.clicks);
            EXPECT_EQ(lanesText(dialog.state.drawnLayout(q)), lanesText(c.layout));
            EXPECT_EQ(dialog.enabledButtons(), c.buttons);
            std::string edits = q == kSouthbound ? mirrored(c.edits) : c.edits;
            EXPECT_EQ(dialog.enabledEdits(), edits);
            // The record follows the current lanes, buttons and edits.
            const auto a = static_cast<std::size_t>(q - 1);
            // After every add the per-approach record must equal the current rows, so leaving the
            // approach and coming back reloads what was built.
            EXPECT_EQ(dialog.state.laneCount_[a], dialog.state.curLaneCount_);
            EXPECT_EQ(dialog.state.laneSlot_[a], dialog.state.curLaneSlot_);
            for (std::size_t i = 0; i < kLaneTypes; ++i)
                EXPECT_EQ(dialog.state.typeDisabled_[a][i], dialog.controls().typeEnabled[i] ? 0 : 1);
            for (int m = 0; m < 3; ++m)
                EXPECT_EQ(dialog.movementOn(q, m), edits.find("ltr"[m]) != std::string::npos);
            // The sum of the lane-count row must equal the number of occupied positions, so a
            // refused add never counts a lane.
            int lanes = 0;
            for (int type : c.layout)
                lanes += type != 0;
            int counted = 0;
            for (int n : dialog.state.curLaneCount_)
                counted += n;
            EXPECT_EQ(counted, lanes);
            // Nothing is drawn on the other approaches.
            for (int other : kAll) {
                if (other != q) {
                    EXPECT_EQ(dialog.state.drawnLayout(other), ArrowLayout{});
                }
            }
        }
    }
}

TEST(QuickEntryState, LanePositionRowsOfTheSouthboundApproachAreShifted)
{
    struct Case {
        std::vector<int> clicks;
        LaneRow others;
        LaneRow southbound;
    };
    // curLaneSlot_ holds lane types in a row of seven slots. On the other approaches the four
    // positions fill slots 1 to 4; on southbound they fill slots 2 to 5. Example: L, T, T, R gives
    // {0, 1, 3, 3, 7, 0, 0}, against southbound's {0, 0, 1, 3, 3, 7, 0}.
    const Case cases[] = {
        {{T, L}, {0, 0, 1, 3, 0, 0, 0}, {0, 0, 0, 1, 3, 0, 0}},
        {{L}, {0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0}},
        {{LTR}, {0, 0, 0, 4, 0, 0, 0}, {0, 0, 0, 0, 4, 0, 0}},
        {{L, TR}, {0, 0, 1, 6, 0, 0, 0}, {0, 0, 0, 1, 6, 0, 0}},
        {{L, T, T, R}, {0, 1, 3, 3, 7, 0, 0}, {0, 0, 1, 3, 3, 7, 0}},
    };
    for (const Case& c : cases) {
        for (int q : kAll) {
            Dialog dialog;
            dialog.build(q, true, c.clicks);
            EXPECT_EQ(dialog.state.curLaneSlot_, q == kSouthbound ? c.southbound : c.others) << approachName(q);
        }
    }
}

TEST(QuickEntryState, AddingEnablesAndCommitsTheServedEditsWithStoredVolumes)
{
    Dialog dialog;
    dialog.state.pressApproach(kSouthbound);
    // The stored volumes are set directly so that it shows that an add loads them into the edits
    // it opens, instead of zeros.
    dialog.state.volume_[kSouthbound - 1] = {11, 22, 33, 0};
    dialog.state.chooseLaneType(L);  // the southbound exclusive right turn
    EXPECT_EQ(dialog.enabledEdits(), "r");
    EXPECT_EQ(dialog.editText(2), "33");
    EXPECT_EQ(dialog.volumeLabel(kSouthbound, 2), "33");
    EXPECT_EQ(dialog.nameLabel(kSouthbound, 2), "右");
    EXPECT_EQ(dialog.volumeLabel(kSouthbound, 0), "");

    // A refused add still opens its edits with the stored volumes and commits what an open edit holds.
    dialog.type(2, "0120");
    dialog.state.chooseLaneType(LT);  // through and right on the southbound approach, refused beside L
    EXPECT_EQ(dialog.state.drawnLayout(kSouthbound), (ArrowLayout{0, 0, L, 0}));
    EXPECT_EQ(dialog.enabledEdits(), "tr");
    EXPECT_EQ(dialog.editText(1), "22");
    EXPECT_EQ(dialog.volume(kSouthbound, 2), 120);
    EXPECT_EQ(dialog.volumeLabel(kSouthbound, 2), "0120");
}

TEST(QuickEntryState, RefusedAddStillCommitsItsEdits)
{
    Dialog dialog;
    // The third T is refused on L, T, T, but the add still commits the open through edit, so 450
    // becomes the stored volume and the label.
    dialog.build(kNorthbound, true, {L, T, T});
    dialog.type(1, "450");
    dialog.state.chooseLaneType(T);
    EXPECT_EQ(lanesText(dialog.state.drawnLayout(kNorthbound)), "L T T -");
    EXPECT_EQ(dialog.volume(kNorthbound, 1), 450);
    EXPECT_EQ(dialog.volumeLabel(kNorthbound, 1), "450");
}

TEST(QuickEntryState, PedestrianFlagFollowsThePedestrianEditOnEveryAdd)
{
    struct Case {
        const char* text;
        bool before;
        bool after;
    };
    // "0" turns the flag off and "15" turns it on. An empty edit or a text that is not a number
    // leaves the flag as it was.
    const Case cases[] = {{"0", true, false}, {"15", false, true}, {"", true, true}, {"", false, false},
                          {"1 2", true, true}};
    for (const Case& c : cases) {
        Dialog dialog;
        dialog.state.movementOn_[0][3] = c.before;
        dialog.type(3, c.text);
        dialog.state.chooseLaneType(T);
        EXPECT_EQ(dialog.movementOn(kNorthbound, 3), c.after) << '"' << c.text << '"';
    }
}

TEST(QuickEntryState, FourLaneLock)
{
    struct Case {
        const char* name;
        std::vector<int> clicks;
    };
    // Whichever lane comes last, four lanes on a major road lock the road class.
    const Case cases[] = {{"R last", {L, T, T, R}}, {"L last", {T, T, R, L}}, {"T last", {L, T, R, T}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog dialog;
        dialog.build(kWestbound, true, c.clicks);
        EXPECT_FALSE(dialog.state.majorMinorUnlocked_);
        EXPECT_FALSE(dialog.controls().roadClassEnabled);
        // A locked road class cannot be pressed.
        dialog.state.pressMinor();
        EXPECT_TRUE(dialog.state.majorRoad_[kWestbound - 1]);
        EXPECT_TRUE(dialog.controls().majorDown);
    }
    // Three lanes do not lock.
    Dialog three;
    three.build(kWestbound, true, {L, T, T});
    EXPECT_TRUE(three.controls().roadClassEnabled);
    // Before any showing no road is major, and four lanes lock nothing.
    Dialog unshown(false);
    unshown.add({L, T, T, R});
    EXPECT_EQ(lanesText(unshown.state.drawnLayout(kNorthbound)), "L T T R");
    EXPECT_TRUE(unshown.state.majorMinorUnlocked_);
    EXPECT_TRUE(unshown.controls().roadClassEnabled);
}

// ---------------------------------------------------------------------------------------------------------------
// Removing lanes

struct RemoveCase {
    const char* name;
    bool major;
    std::vector<int> clicks;
    // The arrow position from 0 to 3 that clickPosition hits. A position without a lane changes
    // nothing.
    int position;  // clicked
    ArrowLayout layout;
    const char* buttons;
    const char* edits;
};

// The layout left after a removal is the one the remaining lanes would build anew under the
// current road class. On the minor road that allows one T, so removing L from L, T, T leaves a
// single T.
const RemoveCase kRemoveCases[] = {
    {"L of L, T, R", true, {L, T, R}, 1, {0, 0, T, R}, "123", "tr"},
    {"first T of L, T, T, R", true, {L, T, T, R}, 1, {0, L, T, R}, "3", "ltr"},
    {"second T of L, T, T, R", true, {L, T, T, R}, 2, {0, L, T, R}, "3", "ltr"},
    {"R of L, T, T, R", true, {L, T, T, R}, 3, {L, T, T, 0}, "7", "lt"},
    {"L of L, T, T, R", true, {L, T, T, R}, 0, {0, T, T, R}, "1", "tr"},
    {"T of T, T, R", true, {T, T, R}, 1, {0, 0, T, R}, "123", "tr"},
    {"the only lane", true, {LTR}, 2, {}, "1234567", ""},
    {"TR of L, T, TR", true, {L, T, TR}, 3, {0, L, T, 0}, "367", "lt"},
    {"LT of LT, T, R", true, {LT, T, R}, 1, {0, 0, T, R}, "123", "tr"},
    {"R of LT, R", true, {LT, R}, 3, {0, 0, LT, 0}, "367", "lt"},
    {"L of L, T, T on the minor road: one T is rebuilt", false, {L, T, T}, 0, {0, 0, T, 0}, "17", "t"},
    {"a strip without a lane", true, {L, T}, 0, {0, L, T, 0}, "367", "lt"},
};

TEST(QuickEntryState, RemovingALaneOnEveryApproach)
{
    for (const RemoveCase& c : kRemoveCases) {
        for (int q : kAll) {
            SCOPED_TRACE(std::string(c.name) + " on the " + approachName(q) + " approach");
            Dialog dialog;
            // Lanes are built on the major road; the minor case turns the road class afterwards.
            dialog.build(q, true, c.clicks);
            if (!c.major)
                dialog.state.pressMinor();
            dialog.clickPosition(q, c.position);
            EXPECT_EQ(lanesText(dialog.state.drawnLayout(q)), lanesText(c.layout));
            EXPECT_EQ(dialog.enabledButtons(), c.buttons);
            EXPECT_EQ(dialog.enabledEdits(), q == kSouthbound ? mirrored(c.edits) : std::string(c.edits));
            const auto a = static_cast<std::size_t>(q - 1);
            EXPECT_EQ(dialog.state.laneCount_[a], dialog.state.curLaneCount_);
            EXPECT_EQ(dialog.state.laneSlot_[a], dialog.state.curLaneSlot_);
            for (std::size_t i = 0; i < kLaneTypes; ++i)
                EXPECT_EQ(dialog.state.typeDisabled_[a][i], dialog.controls().typeEnabled[i] ? 0 : 1);
        }
    }
}

TEST(QuickEntryState, RemovalEmptiesUnservedMovementsAndKeepsVolumes)
{
    Dialog dialog;
    dialog.build(kNorthbound, true, {L, T, R});
    for (int m = 0; m < 3; ++m) {
        dialog.type(m, std::to_string(100 * (m + 1)));
        dialog.state.commitVolume(m);
    }
    // (160, 347) lies in northbound position 1, between x 145 and 175, where L stands in {0, L, T,
    // R}.
    dialog.click(160, 347);  // L, as in the worked example
    // After the removal the slot row keeps T and R, now at positions 2 and 3. The count row,
    // indexed by lane type minus one, counts one T (index 2) and one R (index 6).
    EXPECT_EQ(dialog.state.curLaneSlot_, (LaneRow{0, 0, 0, 3, 7, 0, 0}));
    EXPECT_EQ(dialog.state.curLaneCount_, (LaneRow{0, 0, 1, 0, 0, 0, 1}));
    // The left edit and its labels are emptied because no lane serves left any more, but the
    // stored volume of 100 is kept.
    EXPECT_EQ(dialog.editText(0), "");
    EXPECT_EQ(dialog.volumeLabel(kNorthbound, 0), "");
    EXPECT_EQ(dialog.nameLabel(kNorthbound, 0), "");
    EXPECT_EQ(dialog.editText(1), "200");
    EXPECT_EQ(dialog.editText(2), "300");
    EXPECT_EQ(dialog.volumeLabel(kNorthbound, 2), "300");
    EXPECT_EQ(dialog.volume(kNorthbound, 0), 100);  // stored, not served
    EXPECT_FALSE(dialog.movementOn(kNorthbound, 0));
    EXPECT_TRUE(dialog.movementOn(kNorthbound, 1));
}

TEST(QuickEntryState, RemovingTheOnlyLaneLeavesNoLaneInTheRecord)
{
    for (int q : kAll) {
        Dialog dialog;
        dialog.build(q, true, {R});
        // A lone lane stands at position 2, so this click removes it on any approach.
        dialog.clickPosition(q, 2);
        const auto a = static_cast<std::size_t>(q - 1);
        EXPECT_EQ(dialog.state.laneSlot_[a], LaneRow{}) << approachName(q);
        EXPECT_EQ(dialog.state.laneCount_[a], LaneRow{});
        // Coming back to the approach finds it empty.
        dialog.state.pressApproach(oppositeApproach(q));
        dialog.state.pressApproach(q);
        EXPECT_EQ(dialog.state.curLaneSlot_, LaneRow{});
    }
}

TEST(QuickEntryState, OnlyALeftPressAndReleaseInOneHitAreaRemove)
{
    struct Case {
        const char* name;
        bool pressLeft;
        PicturePoint press;
        bool releaseLeft;
        PicturePoint release;
        const char* lanes;
    };
    // Removal needs a left press and a left release in the same hit area. Both points must lie
    // inside the entry area, and x 145 belongs to position 0, which is empty here.
    const Case cases[] = {
        {"same area", true, {160, 347}, true, {160, 347}, "- - T R"},
        {"different areas", true, {160, 347}, true, {190, 347}, "- L T R"},
        {"shared edge belongs to the lower position", true, {145, 340}, true, {145, 340}, "- L T R"},
        {"right button press", false, {160, 347}, true, {160, 347}, "- L T R"},
        {"right button release", true, {160, 347}, false, {160, 347}, "- L T R"},
        {"outside the entry area", true, {160, 300}, true, {160, 300}, "- L T R"},
        {"press outside, release inside", true, {160, 300}, true, {160, 347}, "- L T R"},
        {"release outside", true, {160, 347}, true, {160, 380}, "- L T R"},
    };
    for (const Case& c : cases) {
        Dialog dialog;
        dialog.build(kNorthbound, true, {L, T, R});
        dialog.state.pictureMouseDown(c.pressLeft, c.press.x, c.press.y);
        dialog.state.pictureMouseUp(c.releaseLeft, c.release.x, c.release.y);
        EXPECT_EQ(lanesText(dialog.state.drawnLayout(kNorthbound)), c.lanes) << c.name;
    }
    // On L, T, T, R the shared edge x 145 removes L at position 0.
    Dialog four;
    four.build(kNorthbound, true, {L, T, T, R});
    four.click(145, 340);
    EXPECT_EQ(lanesText(four.state.drawnLayout(kNorthbound)), "- T T R");
}

TEST(QuickEntryState, RemovalReleasesTheRoadClassLock)
{
    struct Case {
        const char* name;
        std::vector<int> opposite;  // lanes of the opposite approach
        bool clickMajorApproach;
        bool unlocked;
    };
    // The lock is released only when the removal happens on a major-road approach and the opposite
    // approach has fewer than four lanes. A removal on a minor road keeps it.
    const Case cases[] = {
        {"opposite with three lanes", {L, T, T}, true, true},
        {"opposite with four lanes", {L, T, T, R}, true, false},
        {"a minor-road approach never unlocks", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog dialog;
        dialog.build(kSouthbound, true, c.opposite);
        dialog.build(kNorthbound, true, {L, T, T, R});
        ASSERT_FALSE(dialog.state.majorMinorUnlocked_);
        if (c.clickMajorApproach) {
            dialog.clickPosition(kNorthbound, 3);
        } else {
            dialog.state.pressApproach(kEastbound);
            dialog.add({T});
            dialog.clickPosition(kEastbound, 2);
        }
        EXPECT_EQ(dialog.state.majorMinorUnlocked_, c.unlocked);
        EXPECT_EQ(dialog.controls().roadClassEnabled, c.unlocked);
    }
    // Clear keeps the lock; a later hit on a strip without a lane releases it.
    Dialog cleared;
    // Clearing southbound's four lanes keeps the lock. A later left click on an empty strip of
    // northbound, the opposite major approach, releases it.
    cleared.build(kSouthbound, true, {L, T, T, R});
    cleared.state.clearEntries();
    EXPECT_FALSE(cleared.state.majorMinorUnlocked_);
    cleared.state.pressApproach(kNorthbound);
    cleared.clickPosition(kNorthbound, 0);
    EXPECT_TRUE(cleared.state.majorMinorUnlocked_);
    EXPECT_TRUE(cleared.controls().roadClassEnabled);
}

// Every layout the adding rules can build, reached by clicking enabled buttons on a major-road approach,
// with the buttons it leaves enabled.
std::map<ArrowLayout, std::string> buildableLayouts(std::map<ArrowLayout, std::vector<int>>& paths)
{
    // Maps each layout reached to the buttons it leaves enabled. The paths argument receives the
    // first click sequence found for each layout.
    std::map<ArrowLayout, std::string> buttons;
    std::vector<std::vector<int>> queue{{}};
    // The queue is used as a stack (back and pop_back), so the search is depth first. It ends
    // because a layout already seen is never expanded again.
    while (!queue.empty()) {
        std::vector<int> clicks = queue.back();
        queue.pop_back();
        Dialog dialog;
        dialog.build(kNorthbound, true, clicks);
        ArrowLayout layout = dialog.state.drawnLayout(kNorthbound);
        auto [it, added] = buttons.emplace(layout, dialog.enabledButtons());
        // A layout reached again by another click order must leave the same buttons enabled,
        // otherwise the buttons would depend on history.
        EXPECT_EQ(it->second, dialog.enabledButtons()) << "buttons of " << lanesText(layout) << " depend on the order";
        if (!added)
            continue;
        paths[layout] = clicks;
        // Only enabled buttons are followed, so the search finds exactly what a user clicking the
        // dialog could build.
        for (int t = 1; t <= kLaneTypes; ++t) {
            if (!dialog.controls().typeEnabled[static_cast<std::size_t>(t - 1)])
                continue;
            std::vector<int> next = clicks;
            next.push_back(t);
            queue.push_back(next);
        }
    }
    return buttons;
}

TEST(QuickEntryState, EveryBuildableLaneCanBeRemovedAsIfTheRestWereBuiltAnew)
{
    std::map<ArrowLayout, std::vector<int>> paths;
    std::map<ArrowLayout, std::string> buttons = buildableLayouts(paths);
    // Twenty-three entries: the empty approach plus 22 layouts. A change to the adding rules that
    // changes this count changes what a user can build.
    EXPECT_EQ(buttons.size(), 23u);  // the empty approach and 22 layouts
    for (const auto& [layout, clicks] : paths) {
        for (int p = 0; p < kArrowPositions; ++p) {
            if (layout[static_cast<std::size_t>(p)] == 0)
                continue;
            SCOPED_TRACE("removing position " + std::to_string(p) + " of " + lanesText(layout));
            Dialog dialog;
            dialog.build(kNorthbound, true, clicks);
            dialog.clickPosition(kNorthbound, p);
            ArrowLayout after = dialog.state.drawnLayout(kNorthbound);
            // Compares the lanes as a multiset of types, ignoring empty positions, because a
            // removal may move the remaining lanes to other positions.
            auto lanes = [](const ArrowLayout& l) {
                std::multiset<int> set(l.begin(), l.end());
                set.erase(0);
                return set;
            };
            std::multiset<int> expected = lanes(layout);
            // Erases a single matching type, so removing one T from L, T, T, R expects L, T, R.
            expected.erase(expected.find(layout[static_cast<std::size_t>(p)]));
            EXPECT_EQ(lanes(after), expected);
            // The layout left after a removal must itself be buildable, and its buttons must match
            // building it anew.
            ASSERT_TRUE(buttons.count(after)) << lanesText(after);
            EXPECT_EQ(dialog.enabledButtons(), buttons[after]);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Road class

TEST(QuickEntryState, RoadClassMarksTheApproachAndItsOpposite)
{
    // Pressing major marks the approach and its opposite as major, and pressing minor makes the
    // crossing pair major instead.
    for (int q : kAll) {
        Dialog dialog;
        dialog.state.pressApproach(q);
        dialog.state.pressMajor();
        for (int other : kAll)
            EXPECT_EQ(dialog.state.majorRoad_[static_cast<std::size_t>(other - 1)],
                      other == q || other == oppositeApproach(q));
        dialog.state.pressMinor();
        for (int other : kAll)
            EXPECT_EQ(dialog.state.majorRoad_[static_cast<std::size_t>(other - 1)],
                      other != q && other != oppositeApproach(q));
    }
    // Major on northbound, then minor on westbound: the same result.
    Dialog dialog;
    // Major on northbound and minor on westbound both make northbound and southbound major, giving
    // {true, false, true, false}.
    dialog.state.pressMajor();
    dialog.state.pressApproach(kWestbound);
    dialog.state.pressMinor();
    EXPECT_EQ(dialog.state.majorRoad_, (std::array<bool, 4>{true, false, true, false}));
}

TEST(QuickEntryState, RoadClassTurnsTheSecondThroughLaneOnAndOff)
{
    Dialog dialog;
    // Button index 2 is the T button. After one T on a major road it stays enabled for a second
    // through lane, and on the minor road it is disabled, with typeDisabled_ set to match.
    dialog.build(kEastbound, true, {T});
    EXPECT_TRUE(dialog.controls().typeEnabled[2]);
    dialog.state.pressMinor();
    EXPECT_FALSE(dialog.controls().typeEnabled[2]);
    EXPECT_EQ(dialog.state.typeDisabled_[kEastbound - 1][2], 1);
    dialog.state.pressMajor();
    EXPECT_TRUE(dialog.controls().typeEnabled[2]);
    dialog.add({T});
    EXPECT_EQ(lanesText(dialog.state.drawnLayout(kEastbound)), "- T T -");

    // With two through lanes the minor road keeps both.
    dialog.state.pressMinor();
    EXPECT_EQ(lanesText(dialog.state.drawnLayout(kEastbound)), "- T T -");

    // Selecting an approach with one through lane sets sb3 from its road class.
    Dialog select;
    select.build(kNorthbound, true, {T});
    select.state.pressApproach(kWestbound);
    select.state.pressApproach(kNorthbound);
    EXPECT_TRUE(select.controls().typeEnabled[2]);
    select.state.pressApproach(kWestbound);
    // Major on westbound makes northbound minor, so returning to northbound finds the minor button
    // down and the second T disabled.
    select.state.pressMajor();  // northbound becomes minor
    select.state.pressApproach(kNorthbound);
    EXPECT_FALSE(select.controls().majorDown);
    EXPECT_FALSE(select.controls().typeEnabled[2]);
}

// ---------------------------------------------------------------------------------------------------------------
// Volumes

TEST(QuickEntryState, VolumeEntryOnEnter)
{
    struct Case {
        const char* name;
        int movement;
        std::string text;
        std::vector<Beep> beeps;
        std::string warning;
        bool committed;
        int value;
    };
    // The warning texts that the state must send, one for vehicle volumes and one for pedestrians.
    const std::string range = "流量範圍0 ～ 99999";
    const std::string pedestrianRange = "行人流量範圍0 ～ 1200";
    // The vehicle edits accept 0 to 99999 and the pedestrian edit 0 to 1200, with leading zeros
    // allowed. A text that is not a number gives a Stop beep with no warning. A text longer than
    // five digits (four for pedestrians) gives a Stop beep and the range warning. A pedestrian
    // count of four digits above 1200 gives an Exclamation beep and the warning.
    const Case cases[] = {
        {"zero", 0, "0", {}, "", true, 0},
        {"leading zeros", 0, "00120", {}, "", true, 120},
        {"largest", 1, "99999", {}, "", true, 99999},
        {"largest pedestrians", 3, "1200", {}, "", true, 1200},
        {"pedestrians above the range", 3, "1201", {Beep::Exclamation}, pedestrianRange, false, 0},
        {"a blank between digits", 2, "1 2", {Beep::Stop}, "", false, 0},
        {"a letter", 1, "12a", {Beep::Stop}, "", false, 0},
        {"a minus sign", 0, "-5", {Beep::Stop}, "", false, 0},
        {"a full-width digit", 0, "１", {Beep::Stop}, "", false, 0},
        {"too long", 0, "123456", {Beep::Stop}, range, false, 0},
        {"too long pedestrians", 3, "12345", {Beep::Stop}, pedestrianRange, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog dialog;
        dialog.state.pressApproach(kWestbound);
        dialog.add({LTR});
        // The stored 77 is set after the add, so a refused entry must leave 77 in place and the
        // label as the add left it.
        dialog.state.volume_[kWestbound - 1][static_cast<std::size_t>(c.movement)] = 77;
        std::string labelBefore = dialog.volumeLabel(kWestbound, c.movement);
        dialog.type(c.movement, c.text);
        dialog.state.commitVolume(c.movement);
        EXPECT_EQ(dialog.feedback.beeps, c.beeps);
        EXPECT_EQ(dialog.feedback.warnings, c.warning.empty() ? std::vector<std::string>{}
                                                              : std::vector<std::string>{c.warning});
        EXPECT_EQ(dialog.volume(kWestbound, c.movement), c.committed ? c.value : 77);
        EXPECT_EQ(dialog.volumeLabel(kWestbound, c.movement), c.committed ? c.text : labelBefore);
        EXPECT_EQ(dialog.editText(c.movement), c.committed ? c.text : "0");
        if (c.committed) {
            const char* words[] = {"左", "直", "右", "行人"};
            EXPECT_EQ(dialog.nameLabel(kWestbound, c.movement), words[c.movement]);
        }
    }
}

TEST(QuickEntryState, EnterDoesNothingInAnEmptyOrDisabledEdit)
{
    Dialog dialog;
    // An empty edit is skipped silently, and the left edit is disabled here because no lane serves
    // left. Neither commits, and neither beeps.
    dialog.type(3, "");
    dialog.state.commitVolume(3);
    dialog.type(0, "5");  // the left edit is disabled without a left lane
    dialog.state.commitVolume(0);
    EXPECT_TRUE(dialog.feedback.beeps.empty());
    EXPECT_EQ(dialog.volume(kNorthbound, 0), 0);
    EXPECT_EQ(dialog.volumeLabel(kNorthbound, 0), "");
    EXPECT_EQ(dialog.volumeLabel(kNorthbound, 3), "0");
}

TEST(QuickEntryState, OnlyThePedestrianCommitSetsItsFlag)
{
    Dialog dialog;
    dialog.add({LTR});
    // All flags are cleared first. A vehicle commit leaves its flag off; only the pedestrian
    // commit sets its flag.
    dialog.state.movementOn_[0] = {false, false, false, false};
    dialog.type(0, "5");
    dialog.state.commitVolume(0);
    EXPECT_FALSE(dialog.movementOn(kNorthbound, 0));
    dialog.type(3, "0");
    dialog.state.commitVolume(3);
    EXPECT_TRUE(dialog.movementOn(kNorthbound, 3));
}

// ---------------------------------------------------------------------------------------------------------------
// Approach selection

TEST(QuickEntryState, LeavingAnApproachCommitsItsEdits)
{
    struct Case {
        const char* name;
        int movement;
        std::string text;
        bool committed;
        int value;
        std::string label;
        std::vector<Beep> beeps;
        std::vector<std::string> warnings;
    };
    // Leaving an approach commits its edits more loosely than Enter does. A text that is not a
    // number stores 0 with a Stop beep and the label "0". An empty edit keeps the stored 9.
    // Pedestrians above the range are refused with the warning.
    const Case cases[] = {
        {"leading zero", 0, "0120", true, 120, "0120", {}, {}},
        {"a blank between digits commits 0", 0, "1 2", true, 0, "0", {Beep::Stop}, {}},
        {"pedestrians above the range", 3, "1300", false, 0, "", {Beep::Exclamation}, {"行人流量範圍0 ～ 1200"}},
        {"empty", 1, "", false, 0, "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog dialog;
        dialog.state.pressApproach(kWestbound);
        dialog.add({LTR});
        dialog.state.volume_[kWestbound - 1][static_cast<std::size_t>(c.movement)] = 9;
        std::string labelBefore = dialog.volumeLabel(kWestbound, c.movement);
        dialog.type(c.movement, c.text);
        dialog.state.pressApproach(kSouthbound);
        EXPECT_EQ(dialog.feedback.beeps, c.beeps);
        EXPECT_EQ(dialog.feedback.warnings, c.warnings);
        EXPECT_EQ(dialog.volume(kWestbound, c.movement), c.committed ? c.value : 9);
        EXPECT_EQ(dialog.volumeLabel(kWestbound, c.movement), c.committed ? c.label : labelBefore);
        // The chosen approach's values are loaded afterwards.
        EXPECT_EQ(dialog.state.curApproach_, kSouthbound);
        // After the commit the chosen approach is loaded: southbound has no lanes, so no edit is
        // open and the pedestrian edit shows its committed 0.
        EXPECT_EQ(dialog.enabledEdits(), "");
        EXPECT_EQ(dialog.editText(3), "0");
    }
}

TEST(QuickEntryState, LeavingWestboundWithAllTurnsShowsTheirWords)
{
    Dialog dialog;
    dialog.state.pressApproach(kWestbound);
    dialog.add({LTR});
    // Nothing is committed with Enter. Leaving westbound alone must store 1 to 4 and set the name
    // labels of all four movements.
    dialog.type(0, "1");
    dialog.type(1, "2");
    dialog.type(2, "3");
    dialog.type(3, "4");
    dialog.state.pressApproach(kNorthbound);
    const char* words[] = {"左", "直", "右", "行人"};
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(dialog.nameLabel(kWestbound, m), words[m]);
        EXPECT_EQ(dialog.volume(kWestbound, m), m + 1);
    }
    EXPECT_TRUE(dialog.movementOn(kWestbound, 3));
}

TEST(QuickEntryState, SelectionLoadsTheChosenApproach)
{
    Dialog dialog;
    dialog.build(kSouthbound, true, {L, T, R});
    dialog.type(1, "300");
    dialog.state.commitVolume(1);
    LaneRow slots = dialog.state.curLaneSlot_;
    dialog.state.pressApproach(kEastbound);
    EXPECT_EQ(dialog.controls().glyphSet, kEastbound);
    EXPECT_EQ(dialog.enabledButtons(), "1234567");
    // Selection loads the approach's geometry. Eastbound's first arrow x is 10, its stem base, and
    // southbound's is 160, the centre of its position 0 strip (145 to 175).
    EXPECT_EQ(dialog.state.arrowX_[0], 10);
    EXPECT_EQ(dialog.state.laneLineY1_[0], 85);
    // The picture keeps the other approach's arrows.
    EXPECT_EQ(lanesText(dialog.state.drawnLayout(kSouthbound)), "- L T R");

    dialog.state.pressApproach(kSouthbound);
    EXPECT_EQ(dialog.state.curLaneSlot_, slots);
    EXPECT_EQ(dialog.enabledEdits(), "ltr");
    EXPECT_EQ(dialog.editText(1), "300");
    EXPECT_EQ(dialog.state.arrowX_[0], 160);
    EXPECT_EQ(dialog.state.laneLineX1_[0], 115);

    // Text typed and not committed is replaced when the current approach is selected again.
    dialog.type(1, "999");
    dialog.state.pressApproach(kSouthbound);
    EXPECT_EQ(dialog.editText(1), "300");
    EXPECT_EQ(dialog.volume(kSouthbound, 1), 300);
}

TEST(QuickEntryState, FirstSelectionCommitsNothing)
{
    Dialog dialog(false);
    // With no approach current yet (0), selecting westbound has nothing to commit, so the typed 25
    // is dropped and the edit is reloaded with "0".
    dialog.type(3, "25");
    dialog.state.pressApproach(kWestbound);
    EXPECT_EQ(dialog.volumeLabel(kNorthbound, 3), "");
    EXPECT_EQ(dialog.volume(kNorthbound, 3), 0);
    EXPECT_EQ(dialog.editText(3), "0");
    // A click on a button that is not down does nothing.
    dialog.state.approachClicked(kEastbound);
    EXPECT_EQ(dialog.state.curApproach_, kWestbound);
}

// ---------------------------------------------------------------------------------------------------------------
// Presets

TEST(QuickEntryState, PresetReplay)
{
    struct Case {
        const char* name;
        int approach;
        LaneRow lanes;
        std::array<int, 4> volumes;
        const char* layout;
        std::array<int, 4> committed;
        std::vector<std::string> warnings;
    };
    // Each preset gives a lane-count row by type and four volumes. prepareShowing replays one add
    // per counted lane, then commits the volumes of the movements those lanes serve. A right
    // volume of 80 without a right lane stays 0. Counts of zero or less add nothing. A count of
    // INT_MAX ends once the adds are refused. A volume that is too long is refused with the
    // warning rather than cut, and a negative volume stores 0 without a warning.
    const Case cases[] = {
        {"eastbound L and T", kEastbound, {1, 0, 1, 0, 0, 0, 0}, {120, 450, 80, 5}, "- L T -", {120, 450, 0, 5}, {}},
        {"negative and zero counts", kWestbound, {-1, 0, -5, 0, 0, 0, 0}, {1, 2, 3, 4}, "- - - -", {0, 0, 0, 4}, {}},
        {"two T on the minor road", kNorthbound, {0, 0, 2, 0, 0, 0, 0}, {0, 30, 0, 0}, "- - T -", {0, 30, 0, 0}, {}},
        {"L and LTR: the refused LTR still opens its edits", kSouthbound, {1, 0, 0, 1, 0, 0, 0}, {10, 20, 30, 0},
         "- - L -", {10, 20, 30, 0}, {}},
        {"pedestrians above the range", kEastbound, {}, {0, 0, 0, 1201}, "- - - -", {0, 0, 0, 0},
         {"行人流量範圍0 ～ 1200"}},
        {"a volume longer than the edit is refused, not cut", kWestbound, {0, 0, 1, 0, 0, 0, 0},
         {0, 123456, 0, 0}, "- - T -", {0, 0, 0, 0}, {"流量範圍0 ～ 99999"}},
        {"a negative volume", kWestbound, {0, 0, 1, 0, 0, 0, 0}, {0, -5, 0, 0}, "- - T -", {0, 0, 0, 0}, {}},
        {"a huge count ends", kNorthbound, {INT_MAX, 0, 0, 0, 0, 0, 0}, {7, 0, 0, 0}, "- - L -", {7, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog dialog;
        const auto a = static_cast<std::size_t>(c.approach - 1);
        // The presets are written straight into the state before a second prepareShowing, so the
        // replay runs as it would when the dialog is shown.
        dialog.state.presetLaneCount_[a] = c.lanes;
        dialog.state.presetVolume_[a] = c.volumes;
        dialog.state.prepareShowing();
        EXPECT_EQ(lanesText(dialog.state.drawnLayout(c.approach)), c.layout);
        for (int m = 0; m < 4; ++m)
            EXPECT_EQ(dialog.volume(c.approach, m), c.committed[static_cast<std::size_t>(m)]) << "movement " << m;
        EXPECT_EQ(dialog.feedback.warnings, c.warnings);
        EXPECT_EQ(dialog.state.curApproach_, kNorthbound);
        EXPECT_EQ(dialog.controls().approachDown, kNorthbound);
    }
}

TEST(QuickEntryState, ShowingAgainStartsAfreshButKeepsRoadClassAndLock)
{
    Dialog dialog;
    dialog.build(kNorthbound, true, {L, T, T, R});
    dialog.state.pressApproach(kWestbound);
    dialog.type(3, "33");
    dialog.state.commitVolume(3);
    // This preset asks for two T on northbound. Northbound is still major from the build, so the
    // second T is allowed this time.
    dialog.state.presetLaneCount_[kNorthbound - 1] = {0, 0, 2, 0, 0, 0, 0};
    dialog.state.prepareShowing();
    // The major road carries over, so both through lanes come back.
    EXPECT_EQ(lanesText(dialog.state.drawnLayout(kNorthbound)), "- T T -");
    EXPECT_EQ(lanesText(dialog.state.drawnLayout(kWestbound)), "- - - -");
    EXPECT_TRUE(dialog.state.majorRoad_[kNorthbound - 1]);
    EXPECT_FALSE(dialog.state.majorMinorUnlocked_);
    EXPECT_FALSE(dialog.controls().roadClassEnabled);
    // The second showing drops westbound's committed 33 and replays a pedestrian commit of 0. The
    // road class and the lock, however, carry over.
    EXPECT_EQ(dialog.volume(kWestbound, 3), 0);
    // The pedestrian label of the last showing is replaced by the replayed commit.
    EXPECT_EQ(dialog.volumeLabel(kWestbound, 3), "0");
}

// ---------------------------------------------------------------------------------------------------------------
// OK and Cancel

TEST(QuickEntryState, OkChecksWithBeepsOnly)
{
    struct Case {
        const char* name;
        std::array<std::string, 4> texts;
        std::array<int, 4> volumes;  // after OK; the stored volumes were 1, 2, 3, 4
        bool pedestrianFlag;          // it was true
        std::vector<Beep> beeps;
    };
    // OK commits every edit of the current approach and reports only with beeps, never with
    // warnings. An empty edit keeps its stored volume. Text that is not a number stores 0. An
    // out-of-range or too-long entry keeps the stored value. Only a valid pedestrian 0 clears the
    // flag.
    const Case cases[] = {
        {"unchanged", {"1", "2", "3", "4"}, {1, 2, 3, 4}, true, {}},
        {"1200 pedestrians", {"1", "2", "3", "1200"}, {1, 2, 3, 1200}, true, {}},
        {"0 pedestrians clears the flag", {"1", "2", "3", "0"}, {1, 2, 3, 0}, false, {}},
        {"a blank between digits commits 0", {"1 2", "20", "30", "40"}, {0, 20, 30, 40}, true, {Beep::Stop}},
        {"empty pedestrians keeps flag and volume", {"1", "2", "3", ""}, {1, 2, 3, 4}, true, {}},
        {"empty through keeps its volume", {"1", "", "3", "4"}, {1, 2, 3, 4}, true, {}},
        {"pedestrians above the range", {"1", "2", "3", "1300"}, {1, 2, 3, 4}, true, {Beep::Exclamation}},
        {"too long", {"123456", "2", "3", "4"}, {1, 2, 3, 4}, true, {Beep::Stop}},
        {"pedestrians that are no number", {"1", "2", "3", "1 2"}, {1, 2, 3, 0}, true, {Beep::Stop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog dialog;
        dialog.add({LTR});
        // The volumes and the flag are set after the add, so the edits hold whatever is typed next
        // and the labels keep the add's "0".
        dialog.state.volume_[0] = {1, 2, 3, 4};
        dialog.state.movementOn_[0][3] = true;
        for (int m = 0; m < 4; ++m)
            dialog.type(m, c.texts[static_cast<std::size_t>(m)]);
        dialog.state.acceptEntries();
        EXPECT_TRUE(dialog.state.accepted_);
        for (int m = 0; m < 4; ++m)
            EXPECT_EQ(dialog.volume(kNorthbound, m), c.volumes[static_cast<std::size_t>(m)]) << "movement " << m;
        EXPECT_EQ(dialog.movementOn(kNorthbound, 3), c.pedestrianFlag);
        EXPECT_TRUE(dialog.movementOn(kNorthbound, 1));
        EXPECT_EQ(dialog.feedback.beeps, c.beeps);
        EXPECT_TRUE(dialog.feedback.warnings.empty());
        // Labels stay as the lanes left them.
        EXPECT_EQ(dialog.volumeLabel(kNorthbound, 0), "0");
    }
}

TEST(QuickEntryState, OkRefreshesOnlyTheCurrentApproach)
{
    Dialog dialog;
    dialog.build(kEastbound, true, {T});
    dialog.type(1, "70");
    // Leaving eastbound commits 70. The stored value is then overwritten with 5, and OK, made from
    // northbound, must leave it untouched.
    dialog.state.pressApproach(kNorthbound);
    dialog.state.volume_[kEastbound - 1][1] = 5;
    dialog.state.acceptEntries();
    EXPECT_EQ(dialog.volume(kEastbound, 1), 5);
    EXPECT_EQ(dialog.state.laneCount_[kEastbound - 1][2], 1);
}

TEST(QuickEntryState, CancelAndOkSetTheAcceptedFlag)
{
    Dialog dialog;
    dialog.add({T});
    // Cancel only clears the accepted flag and leaves the recorded lane of T in place.
    dialog.state.cancelEntries();
    EXPECT_FALSE(dialog.state.accepted_);
    EXPECT_EQ(dialog.state.laneCount_[0][2], 1);  // nothing recorded is undone
    dialog.state.acceptEntries();
    EXPECT_TRUE(dialog.state.accepted_);
    // prepareShowing clears the accepted flag, so each showing needs its own OK.
    dialog.state.prepareShowing();  // a new showing is not accepted until its own OK
    EXPECT_FALSE(dialog.state.accepted_);
}

TEST(QuickEntryState, ReadWholeNumber)
{
    // Only plain digits are read, with leading zeros allowed. Empty text, a blank or a minus sign
    // give no value, and a number too large for long long saturates at LLONG_MAX.
    EXPECT_EQ(readWholeNumber("0120"), 120);
    EXPECT_EQ(readWholeNumber(""), std::nullopt);
    EXPECT_EQ(readWholeNumber("1 2"), std::nullopt);
    EXPECT_EQ(readWholeNumber("-1"), std::nullopt);
    EXPECT_EQ(readWholeNumber("99999999999999999999999"), LLONG_MAX);
}

}  // namespace
