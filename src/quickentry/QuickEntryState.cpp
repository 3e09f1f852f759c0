/*
 * Holds the quick-entry dialog's lane and volume state for the four approaches and applies its
 * button rules from two tables. Adding a lane type looks up the counts already on the approach in
 * kAddRows, which gives the new layout and the buttons to disable. Removing a lane clears the
 * approach and replays the remaining lanes through the same add path, as kRemovalRows directs.
 * Values being edited live in the cur fields and controls_; recordApproach copies them into the
 * per-approach arrays, and approachClicked loads them back and commits the texts of the approach
 * being left. prepareShowing replays the presets through these same calls, and text checks report
 * through feedback_.
 */
#include "quickentry/QuickEntryState.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

#include "quickentry/QuickEntryWords.h"

namespace kvq {

namespace {

constexpr int L = kLaneL;
constexpr int LT = kLaneLT;
constexpr int T = kLaneT;
constexpr int LTR = kLaneLTR;
constexpr int LR = kLaneLR;
constexpr int TR = kLaneTR;
constexpr int R = kLaneR;

// Lane-type buttons as bits: sbn is bit n - 1.
constexpr unsigned sb(int n)
{
    // Here n runs from 1 to 7: sb(1) is 1, sb(3) is 4 and sb(7) is 64.
    return 1u << (n - 1);
}

constexpr unsigned sbRange(int from, int to)
{
    // Both ends are included: sbRange(4, 7) sets sb(4) through sb(7), which is 120.
    unsigned mask = 0;
    for (int n = from; n <= to; ++n)
        mask |= sb(n);
    return mask;
}

constexpr unsigned kAllButtons = sbRange(1, 7);

// One accepted add: the lanes present before (own type included), the layout after, the buttons it disables.
struct AddRow {
    int type;
    // Unused entries are 0 and countsOf skips them, so only the count of each type matters, not
    // the order.
    std::array<int, 3> present;
    // The layout is given by arrow position; slotRow maps it to the approach's strips.
    ArrowLayout result;
    unsigned disabled;
    // When set, button 3 (T) is also disabled while the road is minor.
    bool sb3IfMinor = false;
    // Reaching this four-lane layout locks the road-class buttons, provided some approach is
    // major.
    bool fourLaneLock = false;
};

// Every combination not listed is refused.
const AddRow kAddRows[] = {
    {L, {}, {0, 0, L, 0}, sb(1) | sb(2) | sb(4) | sb(5)},
    {L, {T}, {0, L, T, 0}, sb(1) | sb(2) | sb(4) | sb(5)},
    {L, {T, T}, {L, T, T, 0}, sb(1) | sb(2) | sb(4) | sb(5)},
    {L, {T, TR}, {0, L, T, TR}, kAllButtons},
    {L, {T, R}, {0, L, T, R}, sb(1) | sb(2) | sb(4) | sb(5)},
    {L, {T, T, R}, {L, T, T, R}, kAllButtons, false, true},
    {L, {TR}, {0, L, TR, 0}, sb(1) | sb(2) | sbRange(4, 7)},
    {L, {R}, {0, L, R, 0}, sb(1) | sb(2) | sbRange(4, 7)},

    {LT, {}, {0, 0, LT, 0}, sb(1) | sb(2) | sb(4) | sb(5)},
    {LT, {T}, {0, LT, T, 0}, sbRange(1, 6)},
    {LT, {T, R}, {0, LT, T, R}, kAllButtons},
    {LT, {TR}, {0, 0, LT, TR}, kAllButtons},
    {LT, {R}, {0, 0, LT, R}, sb(1) | sb(2) | sbRange(4, 7)},

    // A through lane beside a through lane (own count 1) needs the major road.
    {T, {}, {0, 0, T, 0}, sb(4) | sb(5), true},
    {T, {T}, {0, T, T, 0}, sbRange(2, 6)},
    {T, {L}, {0, L, T, 0}, sb(1) | sb(2) | sb(4) | sb(5), true},
    {T, {L, T}, {L, T, T, 0}, sbRange(1, 6)},
    {T, {L, TR}, {0, L, T, TR}, kAllButtons},
    {T, {L, R}, {0, L, T, R}, sb(1) | sb(2) | sbRange(4, 7), true},
    {T, {L, T, R}, {L, T, T, R}, kAllButtons, false, true},
    {T, {LT}, {0, LT, T, 0}, sbRange(1, 6)},
    {T, {LT, R}, {0, LT, T, R}, kAllButtons},
    {T, {TR}, {0, 0, T, TR}, sbRange(2, 7)},
    {T, {R}, {0, 0, T, R}, sbRange(4, 7), true},
    {T, {T, R}, {0, T, T, R}, sbRange(2, 7)},

    {LTR, {}, {0, 0, LTR, 0}, kAllButtons},
    {LR, {}, {0, 0, LR, 0}, kAllButtons},

    {TR, {}, {0, 0, TR, 0}, sbRange(4, 7)},
    {TR, {T}, {0, 0, T, TR}, sbRange(2, 7)},
    {TR, {LT}, {0, 0, LT, TR}, kAllButtons},
    {TR, {L}, {0, L, TR, 0}, sb(1) | sb(2) | sbRange(4, 7)},
    {TR, {L, T}, {0, L, T, TR}, kAllButtons},

    {R, {}, {0, 0, R, 0}, sbRange(4, 7)},
    {R, {T}, {0, 0, T, R}, sbRange(4, 7)},
    {R, {T, T}, {0, T, T, R}, sbRange(2, 7)},
    {R, {LT}, {0, 0, LT, R}, sb(1) | sb(2) | sbRange(4, 7)},
    {R, {LT, T}, {0, LT, T, R}, kAllButtons},
    {R, {L}, {0, L, R, 0}, sb(1) | sb(2) | sbRange(4, 7)},
    {R, {L, T}, {0, L, T, R}, sb(1) | sb(2) | sbRange(4, 7)},
    {R, {L, T, T}, {L, T, T, R}, kAllButtons, false, true},
};

// The rebuild after a lane was removed: the layout before the click, the lanes added again in the
// order of their positions, and the buttons enabled afterwards.
struct RemovalRow {
    int removed;
    // The layout is compared after mapping it to strips, against the strip row held before the
    // click.
    ArrowLayout before;
    // These lanes are added again through chooseLaneType in this order; 0 entries are skipped.
    std::array<int, 3> readd;
    // These bits are enabled after the re-adds; a button outside the mask keeps whatever state the
    // re-adds left it in.
    unsigned enabled;
};

// A removal whose type and prior layout match no row re-adds nothing, which leaves the approach
// empty. For example, removing L from {0, L, T, 0} re-adds T through the add row {T, {}}, giving
// {0, 0, T, 0}, and then enables buttons 1 to 3, 6 and 7.
const RemovalRow kRemovalRows[] = {
    {L, {0, 0, L, 0}, {}, kAllButtons},
    {L, {0, L, T, 0}, {T}, sbRange(1, 3) | sb(6) | sb(7)},
    {L, {L, T, T, 0}, {T, T}, sb(1) | sb(7)},
    {L, {0, L, T, TR}, {T, TR}, sb(1)},
    {L, {0, L, T, R}, {T, R}, sbRange(1, 3)},
    {L, {L, T, T, R}, {T, T, R}, sb(1)},
    {L, {0, L, TR, 0}, {TR}, sbRange(1, 3)},
    {L, {0, L, R, 0}, {R}, sbRange(1, 3)},

    {LT, {0, 0, LT, 0}, {}, kAllButtons},
    {LT, {0, LT, T, 0}, {T}, sbRange(1, 3) | sb(6) | sb(7)},
    {LT, {0, LT, T, R}, {T, R}, sbRange(1, 3)},
    {LT, {0, 0, LT, TR}, {TR}, sbRange(1, 3)},
    {LT, {0, 0, LT, R}, {R}, sbRange(1, 3)},

    {T, {0, 0, T, 0}, {}, kAllButtons},
    {T, {0, T, T, 0}, {T}, sbRange(1, 3) | sb(6) | sb(7)},
    {T, {0, L, T, 0}, {L}, sb(3) | sb(6) | sb(7)},
    {T, {L, T, T, 0}, {L, T}, sb(3) | sb(6) | sb(7)},
    {T, {0, L, T, TR}, {L, TR}, sb(3)},
    {T, {0, L, T, R}, {L, R}, sb(3)},
    {T, {L, T, T, R}, {L, T, R}, sb(3)},
    {T, {0, LT, T, 0}, {LT}, sb(3) | sb(6) | sb(7)},
    {T, {0, LT, T, R}, {LT, R}, sb(3)},
    {T, {0, 0, T, TR}, {TR}, sbRange(1, 3)},
    {T, {0, 0, T, R}, {R}, sbRange(1, 3)},
    {T, {0, T, T, R}, {T, R}, sbRange(1, 3)},

    {LTR, {0, 0, LTR, 0}, {}, kAllButtons},
    {LR, {0, 0, LR, 0}, {}, kAllButtons},

    {TR, {0, 0, TR, 0}, {}, kAllButtons},
    {TR, {0, L, TR, 0}, {L}, sb(3) | sb(6) | sb(7)},
    {TR, {0, L, T, TR}, {L, T}, sb(3) | sb(6) | sb(7)},
    {TR, {0, 0, LT, TR}, {LT}, sb(3) | sb(6) | sb(7)},
    {TR, {0, 0, T, TR}, {T}, sbRange(1, 3) | sb(6) | sb(7)},

    {R, {0, 0, R, 0}, {}, kAllButtons},
    {R, {0, L, R, 0}, {L}, sb(3) | sb(6) | sb(7)},
    {R, {0, L, T, R}, {L, T}, sb(3) | sb(6) | sb(7)},
    {R, {L, T, T, R}, {L, T, T}, sb(7)},
    {R, {0, 0, LT, R}, {LT}, sb(3) | sb(6) | sb(7)},
    {R, {0, LT, T, R}, {LT, T}, sb(7)},
    {R, {0, 0, T, R}, {T}, sbRange(1, 3) | sb(6) | sb(7)},
    {R, {0, T, T, R}, {T, T}, sb(1) | sb(7)},
};

LaneRow countsOf(const std::array<int, 3>& lanes)
{
    // Counts are indexed by type - 1: {T, T, R} gives 2 at index 2 and 1 at index 6.
    LaneRow counts{};
    for (int type : lanes)
        if (type != 0)
            ++counts[static_cast<std::size_t>(type - 1)];
    return counts;
}

const AddRow* findAddRow(int laneType, const LaneRow& counts, bool majorDown)
{
    // Only the first row whose type and counts match is considered.
    for (const AddRow& row : kAddRows) {
        if (row.type != laneType || countsOf(row.present) != counts)
            continue;
        // Adding T when one T is already counted is a second through lane. For example, adding T
        // to {L, T} matches the row {T, {L, T}}, but the add is refused unless majorDown is set.
        bool secondThrough = laneType == T && counts[T - 1] == 1;
        return secondThrough && !majorDown ? nullptr : &row;
    }
    return nullptr;
}

// The volume edits a lane type serves, in the order they are enabled and committed.
std::vector<int> servedMovements(int laneType, bool southbound)
{
    // On the southbound approach, indices 0 and 2 swap: L serves 0 elsewhere but 2 southbound. A
    // type outside 1 to 7 serves nothing.
    switch (laneType) {
    case L: return southbound ? std::vector<int>{2} : std::vector<int>{0};
    case LT: return southbound ? std::vector<int>{1, 2} : std::vector<int>{0, 1};
    case T: return {1};
    case LTR: return {0, 1, 2};
    case LR: return {0, 2};
    case TR: return southbound ? std::vector<int>{0, 1} : std::vector<int>{1, 2};
    case R: return southbound ? std::vector<int>{0} : std::vector<int>{2};
    default: return {};
    }
}

bool allDigits(const std::string& text)
{
    // This returns true for an empty text, so callers have to handle emptiness themselves.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::size_t index(int value)
{
    return static_cast<std::size_t>(value);
}

// The most lanes an approach holds: replaying a type more often than this changes nothing more.
constexpr int kMostLanes = 4;

}  // namespace

std::optional<long long> readWholeNumber(const std::string& text)
{
    // An empty text, or one with any non-digit, is not read; a leading sign counts as a non-digit.
    if (text.empty() || !allDigits(text))
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        int digit = c - '0';
        // value * 10 + digit exceeds LLONG_MAX exactly when value > (LLONG_MAX - digit) / 10 in
        // integer division, so the test runs before the multiply. The result saturates: twenty
        // nines read as LLONG_MAX, which is still positive.
        if (value > (LLONG_MAX - digit) / 10)
            return LLONG_MAX;
        value = value * 10 + digit;
    }
    return value;
}

QuickEntryState::QuickEntryState(QuickEntryFeedback& feedback)
    : feedback_(feedback)
{
}

void QuickEntryState::initialize()
{
    // Clears all four approaches, unlocks the road-class buttons and selects the eastbound glyphs.
    resetAllApproaches();
    majorMinorUnlocked_ = true;
    controls_.glyphSet = kEastbound;
}

void QuickEntryState::resetAllApproaches()
{
    // majorRoad_ and the name labels are not touched, so the road classes carry over. Only the
    // volume labels below kPedestrians are cleared.
    curLaneCount_ = {};
    curLaneSlot_ = {};
    laneCount_ = {};
    laneSlot_ = {};
    typeDisabled_ = {};
    movementOn_ = {};
    volume_ = {};
    controls_.typeEnabled.fill(true);
    resetVolumeEdits();
    for (auto& labels : controls_.volumeLabel)
        std::fill(labels.begin(), labels.begin() + kPedestrians, std::string());
}

void QuickEntryState::resetVolumeEdits()
{
    for (int m = 0; m < kPedestrians; ++m) {
        controls_.editText[index(m)].clear();
        controls_.editEnabled[index(m)] = false;
    }
    // The pedestrian edit stays enabled, showing "0", while the movement edits start out empty and
    // disabled.
    controls_.editText[kPedestrians] = "0";
    controls_.editEnabled[kPedestrians] = true;
}

void QuickEntryState::loadEdit(int movement, bool enabled, int value)
{
    controls_.editEnabled[index(movement)] = enabled;
    // A disabled edit is left empty, and every commit path treats an empty text as nothing to
    // commit.
    controls_.editText[index(movement)] = enabled ? std::to_string(value) : std::string();
}

void QuickEntryState::prepareShowing()
{
    // Only this showing's OK accepts it: a showing dismissed otherwise is never taken for an earlier OK.
    accepted_ = false;
    resetAllApproaches();
    // Approaches are pressed in the order east, west, south, north, so the dialog ends on
    // northbound. Each press commits the texts of the approach pressed before it.
    for (int q : {kEastbound, kWestbound, kSouthbound, kNorthbound}) {
        const std::size_t a = index(q - 1);
        pressApproach(q);
        // Types are replayed in button order. A preset of one L, two T and one R goes through the
        // add rows {L, {}}, {T, {L}}, {T, {L, T}} and {R, {L, T, T}}. The second T needs the
        // approach's stored major flag, which pressApproach has loaded into majorDown.
        for (int t = 1; t <= kLaneTypes; ++t) {
            // A count beyond the lanes an approach can hold only repeats refused calls; capping it keeps a
            // huge preset from hanging the showing.
            int times = std::min(presetLaneCount_[a][index(t - 1)], kMostLanes);
            for (int i = 0; i < times; ++i)
                chooseLaneType(t);
        }
        for (int m = 0; m < kPedestrians; ++m) {
            // Only edits enabled by the replayed lanes receive a preset volume; the others stay
            // empty.
            if (controls_.editEnabled[index(m)]) {
                controls_.editText[index(m)] = std::to_string(presetVolume_[a][index(m)]);
                commitVolume(m);
            }
        }
        controls_.editText[kPedestrians] = std::to_string(presetVolume_[a][kPedestrians]);
        commitVolume(kPedestrians);
    }
    // This reflects whether a four-lane add locked the road-class buttons during the replay.
    controls_.roadClassEnabled = majorMinorUnlocked_;
}

void QuickEntryState::pressApproach(int approach)
{
    // approachDown is set first, because approachClicked returns at once for any approach that is
    // not down.
    controls_.approachDown = approach;
    approachClicked(approach);
}

void QuickEntryState::approachClicked(int approach)
{
    if (controls_.approachDown != approach)
        return;
    const std::size_t a = index(approach - 1);
    controls_.glyphSet = approach;
    curLaneCount_ = laneCount_[a];
    curLaneSlot_ = laneSlot_[a];

    controls_.majorDown = majorRoad_[a];
    // With one through lane, the T button follows the road class: a minor road disables it, since
    // a second through lane needs the major road.
    if (laneCount_[a][T - 1] == 1)
        typeDisabled_[a][T - 1] = majorRoad_[a] ? 0 : 1;
    for (std::size_t i = 0; i < kLaneTypes; ++i)
        controls_.typeEnabled[i] = typeDisabled_[a][i] == 0;

    // This commit has to come before the loop below: editText still holds the texts of the
    // approach being left, and loadEdit overwrites them.
    if (curApproach_ != 0 && curApproach_ != approach)
        commitLeftApproach(curApproach_);

    for (int m = 0; m < kPedestrians; ++m)
        loadEdit(m, movementOn_[a][index(m)], volume_[a][index(m)]);
    // The pedestrian text is always loaded and its edit is never disabled here.
    controls_.editText[kPedestrians] = std::to_string(volume_[a][kPedestrians]);
    curApproach_ = approach;

    // Keeps copies of the arrow template and boundary lines for the approach now shown.
    ArrowTemplate arrows = arrowTemplate(approach);
    arrowX_ = arrows.x;
    arrowY_ = arrows.y;
    BoundaryLines lines = boundaryLines(approach);
    laneLineX1_ = lines.x1;
    laneLineX2_ = lines.x2;
    laneLineY1_ = lines.y1;
    laneLineY2_ = lines.y2;
}

std::optional<int> QuickEntryState::checkVolumeText(int movement, bool nonDigitCommitsZero, bool withMessages)
{
    // Returns the checked value, or nullopt after rewriting the text to "0". The text must not be
    // empty: it would pass allDigits and length, and std::stoi throws on it. For example, "1500"
    // for pedestrians, if it fits longestVolumeText, exceeds 1200: an exclamation beep, the text
    // becomes "0", and nothing is returned.
    const bool pedestrians = movement == kPedestrians;
    const std::size_t longest = longestVolumeText(movement);
    const int largest = pedestrians ? 1200 : 99999;
    const char* range = pedestrians ? quickwords::kPedestrianRange : quickwords::kVolumeRange;
    std::string& text = controls_.editText[index(movement)];

    // A non-digit gives a Stop beep and the text "0". With nonDigitCommitsZero set, that "0" goes
    // on and yields the value 0.
    if (!allDigits(text)) {
        feedback_.beep(Beep::Stop);
        text = "0";
        if (!nonDigitCommitsZero)
            return std::nullopt;
    }
    // Length is checked before std::stoi reads the text.
    if (text.size() > longest) {
        feedback_.beep(Beep::Stop);
        if (withMessages)
            feedback_.warning(range);
        text = "0";
        return std::nullopt;
    }
    int value = std::stoi(text);
    if (value > largest) {
        feedback_.beep(Beep::Exclamation);
        if (withMessages)
            feedback_.warning(range);
        text = "0";
        return std::nullopt;
    }
    return value;
}

void QuickEntryState::commitToLabels(int approach, int movement, int value)
{
    const std::size_t a = index(approach - 1);
    const std::size_t m = index(movement);
    // The label copies the edit text, so a non-digit entry committed as 0 shows "0".
    controls_.volumeLabel[a][m] = controls_.editText[m];
    controls_.nameLabel[a][m] = quickwords::kMovementWords[m];
    volume_[a][m] = value;
    // Committing pedestrians marks the flag on; readPedestrianFlag later sets it from the value.
    if (movement == kPedestrians)
        movementOn_[a][m] = true;
}

void QuickEntryState::commitLeftApproach(int leftApproach)
{
    for (int m = 0; m < kQuickMovements; ++m) {
        // Empty texts are skipped. A non-digit text commits 0, and messages are shown.
        if (controls_.editText[index(m)].empty())
            continue;
        if (auto value = checkVolumeText(m, true, true))
            commitToLabels(leftApproach, m, *value);
    }
}

void QuickEntryState::commitVolume(int movement)
{
    const std::size_t m = index(movement);
    // Disabled or empty edits are skipped. A non-digit text is reset to "0" but not committed.
    if (!controls_.editEnabled[m] || controls_.editText[m].empty())
        return;
    if (auto value = checkVolumeText(movement, false, true))
        commitToLabels(controls_.approachDown, movement, *value);
}

void QuickEntryState::setEditText(int movement, std::string text)
{
    controls_.editText[index(movement)] = std::move(text);
}

LaneRow QuickEntryState::slotRow(int approach, const ArrowLayout& layout) const
{
    // Positions map to strips through arrowStrip: {0, 0, L, 0} puts L in strip 3 on northbound but
    // in strip 4 on southbound.
    LaneRow row{};
    for (int p = 0; p < kArrowPositions; ++p)
        row[index(arrowStrip(approach, p))] = layout[index(p)];
    return row;
}

ArrowLayout QuickEntryState::drawnLayout(int approach) const
{
    ArrowLayout layout{};
    for (int p = 0; p < kArrowPositions; ++p)
        layout[index(p)] = laneSlot_[index(approach - 1)][index(arrowStrip(approach, p))];
    return layout;
}

void QuickEntryState::recordApproach(int approach)
{
    const std::size_t a = index(approach - 1);
    laneCount_[a] = curLaneCount_;
    laneSlot_[a] = curLaneSlot_;
    // typeDisabled_ stores 1 for a disabled button and 0 for an enabled one.
    for (std::size_t i = 0; i < kLaneTypes; ++i)
        typeDisabled_[a][i] = controls_.typeEnabled[i] ? 0 : 1;
}

void QuickEntryState::readPedestrianFlag(int approach)
{
    // An empty text, or one that is no whole number, is not read: the flag keeps its value.
    if (auto pedestrians = readWholeNumber(controls_.editText[kPedestrians]))
        movementOn_[index(approach - 1)][kPedestrians] = *pedestrians > 0;
}

void QuickEntryState::chooseLaneType(int laneType)
{
    const int approach = controls_.approachDown;
    const std::size_t a = index(approach - 1);
    if (const AddRow* row = findAddRow(laneType, curLaneCount_, controls_.majorDown)) {
        // The first T on a minor road matches {T, {}}: this disables buttons 4 and 5, plus button
        // 3 because sb3IfMinor is set.
        unsigned disabled = row->disabled | (row->sb3IfMinor && !controls_.majorDown ? sb(T) : 0u);
        // This only disables buttons; they are enabled again by removeLane, pressMajor,
        // clearEntries or approachClicked.
        for (int n = 1; n <= kLaneTypes; ++n)
            if (disabled & sb(n))
                controls_.typeEnabled[index(n - 1)] = false;
        // The count is raised after the lookup, so the next add matches the next row.
        ++curLaneCount_[index(laneType - 1)];
        curLaneSlot_ = slotRow(approach, row->result);
        bool anyMajor = std::find(majorRoad_.begin(), majorRoad_.end(), true) != majorRoad_.end();
        // The lock happens at most once while unlocked, and only if some approach is major.
        if (row->fourLaneLock && majorMinorUnlocked_ && anyMajor) {
            majorMinorUnlocked_ = false;
            controls_.roadClassEnabled = false;
        }
    }

    // Everything from here runs whether or not a row was found.
    recordApproach(approach);
    for (int m : servedMovements(laneType, approach == kSouthbound)) {
        // An edit that was just enabled shows the stored volume; an edit already enabled keeps the
        // typed text. Either way the text is then committed.
        if (!controls_.editEnabled[index(m)])
            loadEdit(m, true, volume_[a][index(m)]);
        commitVolume(m);
    }
    for (int m = 0; m < kPedestrians; ++m)
        movementOn_[a][index(m)] = controls_.editEnabled[index(m)];
    readPedestrianFlag(approach);
}

void QuickEntryState::pressMajor()
{
    if (!controls_.roadClassEnabled)
        return;
    controls_.majorDown = true;
    const int approach = controls_.approachDown;
    const std::size_t a = index(approach - 1);
    for (int q = 1; q <= kQuickApproaches; ++q)
        majorRoad_[index(q - 1)] = q == approach || q == oppositeApproach(approach);
    // With one through lane, the T button comes back on, because a second through lane is now
    // allowed.
    if (laneCount_[a][T - 1] == 1 && !controls_.typeEnabled[T - 1])
        controls_.typeEnabled[T - 1] = true;
}

void QuickEntryState::pressMinor()
{
    if (!controls_.roadClassEnabled)
        return;
    controls_.majorDown = false;
    const int approach = controls_.approachDown;
    const std::size_t a = index(approach - 1);
    for (int q = 1; q <= kQuickApproaches; ++q)
        majorRoad_[index(q - 1)] = q != approach && q != oppositeApproach(approach);
    // With one through lane, T is turned off and the stored disabled flag is set to match.
    if (laneCount_[a][T - 1] == 1 && controls_.typeEnabled[T - 1]) {
        controls_.typeEnabled[T - 1] = false;
        typeDisabled_[a][T - 1] = 1;
    }
}

void QuickEntryState::pictureMouseDown(bool leftButton, int x, int y)
{
    if (!leftButton)
        return;
    const int approach = controls_.approachDown;
    bool inside = false;
    // The search stops at the first hit area of the current approach that contains the press.
    for (int p = 0; p < kArrowPositions && !inside; ++p)
        inside = hitArea(approach, p).contains({x, y});
    if (inside) {
        downX_ = x;
        downY_ = y;
    }
    // A press outside every hit area clears any earlier record, so its release does nothing.
    downRecorded_ = inside;
}

void QuickEntryState::pictureMouseUp(bool leftButton, int x, int y)
{
    // Only the release of a left press that began in a hit area counts.
    if (!leftButton || !downRecorded_)
        return;
    downRecorded_ = false;
    const int approach = controls_.approachDown;
    const std::size_t a = index(approach - 1);

    int position = -1;
    // Both the press and the release must lie in the same position's hit area.
    for (int p = 0; p < kArrowPositions && position < 0; ++p) {
        PictureRect area = hitArea(approach, p);
        if (area.contains({downX_, downY_}) && area.contains({x, y}))
            position = p;
    }
    if (position >= 0) {
        int laneType = curLaneSlot_[index(arrowStrip(approach, position))];
        if (laneType != 0) {
            LaneRow slotsBefore = curLaneSlot_;
            // The approach is emptied first, so the re-adds in removeLane match add rows starting
            // from nothing present.
            curLaneCount_ = {};
            for (int m = 0; m < kPedestrians; ++m) {
                movementOn_[a][index(m)] = false;
                controls_.editText[index(m)].clear();
                controls_.editEnabled[index(m)] = false;
                controls_.volumeLabel[a][index(m)].clear();
                controls_.nameLabel[a][index(m)].clear();
            }
            // The entry area is erased: a strip whose lane is not drawn again holds no lane.
            curLaneSlot_ = {};
            removeLane(laneType, slotsBefore);
        }
        const LaneRow& opposite = laneCount_[index(oppositeApproach(approach) - 1)];
        // This runs even when the position held no lane. A major approach unlocks the road class
        // only if the opposite approach has fewer than four lanes; an opposite L, T, T, R sums to
        // 4 and stays locked.
        if (majorRoad_[a] && !majorMinorUnlocked_ && std::accumulate(opposite.begin(), opposite.end(), 0) < 4) {
            majorMinorUnlocked_ = true;
            controls_.roadClassEnabled = true;
        }
    }
    // The approach is recorded even when the release fell outside the pressed area.
    recordApproach(approach);
}

void QuickEntryState::removeLane(int laneType, const LaneRow& slotsBefore)
{
    const int approach = controls_.approachDown;
    for (const RemovalRow& row : kRemovalRows) {
        // Each row's layout is mapped to this approach's strips before it is compared.
        if (row.removed != laneType || slotRow(approach, row.before) != slotsBefore)
            continue;
        for (int type : row.readd)
            if (type != 0)
                chooseLaneType(type);
        for (int n = 1; n <= kLaneTypes; ++n)
            if (row.enabled & sb(n))
                controls_.typeEnabled[index(n - 1)] = true;
        return;
    }
}

void QuickEntryState::clearEntries()
{
    // This affects only the approach that is down. majorRoad_, the road-class lock and the
    // pedestrian label are left as they are.
    const std::size_t a = index(controls_.approachDown - 1);
    controls_.typeEnabled.fill(true);
    curLaneCount_ = {};
    curLaneSlot_ = {};
    laneCount_[a] = {};
    laneSlot_[a] = {};
    typeDisabled_[a] = {};
    movementOn_[a] = {};
    volume_[a] = {};
    resetVolumeEdits();
    std::fill(controls_.volumeLabel[a].begin(), controls_.volumeLabel[a].begin() + kPedestrians, std::string());
}

void QuickEntryState::cancelEntries()
{
    // Marks this showing as not accepted; the state of the approaches is left as it is.
    accepted_ = false;
}

void QuickEntryState::acceptEntries()
{
    accepted_ = true;
    const int approach = controls_.approachDown;
    const std::size_t a = index(approach - 1);
    // Stores the counts, movement flags and volumes of the approach that is down; the other
    // approaches keep what was recorded when they were left.
    laneCount_[a] = curLaneCount_;
    for (int m = 0; m < kPedestrians; ++m)
        movementOn_[a][index(m)] = controls_.editEnabled[index(m)];
    readPedestrianFlag(approach);
    // Beeps only, no labels; a text that is no number commits 0.
    for (int m = 0; m < kQuickMovements; ++m) {
        if (!controls_.editEnabled[index(m)] || controls_.editText[index(m)].empty())
            continue;
        if (auto value = checkVolumeText(m, true, false))
            volume_[a][index(m)] = *value;
    }
}

}  // namespace kvq
