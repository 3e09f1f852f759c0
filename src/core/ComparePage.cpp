/*
 * Builds the HTML page that sets up to three cases side by side, and decides when such a page is
 * refused or a browse is warned about. rowSet picks which approaches, movements and columns a
 * worksheet kind shows, and rowTable turns that choice into a flat list of rows, each holding an
 * accessor into a TCompareCase plus pointers into the page texts. comparisonPage builds that table
 * once and walks it twice, input groups then output groups, handing each ticked row to writeRow.
 * comparisonRefusal and mixedKindWarnings only inspect the slots and write no markup.
 */
#include "core/ComparePage.h"

#include <functional>
#include <vector>

namespace kvq {

namespace {

constexpr std::string_view kTenBlanks = "          ";

// One row of a page: a value of each present case, or a flag worded by two texts.
struct Row {
    // Index into CompareGroups and groupWords; comparing it with kFirstOutputGroup decides the
    // section the row is printed in.
    std::size_t group = 0;
    std::string label;
    std::function<const std::string&(const TCompareCase&)> value;
    std::function<int(const TCompareCase&)> flag;
    // A non-null words marks a coded row: writeRow then calls flag and never value.
    const std::array<std::string, 2>* words = nullptr;
    const std::string* unit = nullptr;  // none: the value is followed by "</td>" alone
    bool closes = false;                // case 3's cell ends the row with "</tr>"
};

// Which entries a kind's page shows, and under which label suffixes.
struct RowSet {
    std::vector<int> approaches;                               // 0 to 3
    std::vector<std::pair<int, int>> controls;                 // (approach label, flag 0 to 3)
    std::vector<int> movements;                                // 1 to 12
    std::vector<int> capacityColumns;                          // 0 to 7
    std::vector<std::pair<std::size_t, int>> approachColumns;  // (case index, label index)
    bool closesDesign = false;                                 // lanes, grade and speed rows end with case 3
};

// Four-leg pages show everything. The T-intersection set drops approach index 3, keeps only the
// control flags of approach indices 0 and 2, and puts its two approach-result entries, case
// indices 0 and 1, under labels 1 and 2.
RowSet rowSet(WorksheetKind kind)
{
    if (kind == WorksheetKind::FourLeg)
        return {{0, 1, 2, 3},
                {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                {0, 1, 2, 3, 4, 5, 6, 7},
                {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
                false};
    // A T-intersection's result columns are movement 4 and approach 3.
    return {{0, 1, 2}, {{0, 0}, {2, 2}}, {2, 3, 4, 5, 7, 9}, {1, 2, 4}, {{0, 1}, {1, 2}}, true};
}

std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}

// Rows come out in group order 0 to 21, which is also the print order. Each row keeps pointers to
// strings in t, so t must outlive the returned vector.
std::vector<Row> rowTable(WorksheetKind kind, const ComparePageTexts& t)
{
    const RowSet set = rowSet(kind);
    std::vector<Row> rows;
    auto label = [&](std::size_t group, const std::string& suffix) {
        return t.groupWords[group] + "(" + suffix + ")";
    };
    auto valueRow = [&](std::size_t group, std::string text, auto field, const std::string* unit, bool closes) {
        Row row;
        row.group = group;
        row.label = std::move(text);
        row.value = field;
        row.unit = unit;
        row.closes = closes;
        rows.push_back(std::move(row));
    };
    auto codedRow = [&](std::size_t group, std::string text, auto flag, const std::array<std::string, 2>& words) {
        Row row;
        row.group = group;
        row.label = std::move(text);
        row.flag = flag;
        row.words = &words;
        rows.push_back(std::move(row));
    };

    for (int a : set.approaches)
        valueRow(0, label(0, t.approaches[at(a)]), [a](const TCompareCase& c) -> auto& { return c.Lannum[at(a)]; },
                 nullptr, set.closesDesign);
    for (int a : set.approaches)
        valueRow(1, label(1, t.approaches[at(a)]), [a](const TCompareCase& c) -> auto& { return c.Gra[at(a)]; },
                 &t.gradeUnit, set.closesDesign);
    // Flags 0 and 1 select the right-lane members, worded by t.rightLane; flags 2 and 3 select the
    // STOP members, worded by t.stop.
    for (auto [approach, flag] : set.controls) {
        static constexpr int TCompareCase::*kFlags[] = {&TCompareCase::Right1, &TCompareCase::Right2,
                                                        &TCompareCase::Stop3, &TCompareCase::Stop4};
        auto member = kFlags[at(flag)];
        codedRow(2, label(2, t.approaches[at(approach)]), [member](const TCompareCase& c) { return c.*member; },
                 flag < 2 ? t.rightLane : t.stop);
    }
    // Speed, median and angle are single rows labelled by the group word alone.
    valueRow(3, t.groupWords[3], [](const TCompareCase& c) -> auto& { return c.Vph; }, &t.speedUnit,
             set.closesDesign);
    codedRow(4, t.groupWords[4], [](const TCompareCase& c) { return c.Median; }, t.median);
    valueRow(5, t.groupWords[5], [](const TCompareCase& c) -> auto& { return c.Angle; }, nullptr, false);
    // Groups 6 to 9 are the four volume classes; movement 4 of class 2 reads Volumes[2][3].
    for (int v = 0; v < 4; ++v) {
        const std::size_t group = 6 + at(v);
        for (int m : set.movements)
            valueRow(group, label(group, t.movements[at(m - 1)]),
                     [v, m](const TCompareCase& c) -> auto& { return c.Volumes[at(v)][at(m - 1)]; }, &t.volumeUnit,
                     false);
    }

    using Movements = std::array<std::string, 12> TCompareCase::*;
    const std::pair<Movements, const std::string*> byMovement[] = {{&TCompareCase::Volnum, &t.volumeUnit},
                                                                   {&TCompareCase::V, &t.flowUnit}};
    for (std::size_t i = 0; i < 2; ++i) {
        auto [member, unit] = byMovement[i];
        for (int m : set.movements)
            valueRow(10 + i, label(10 + i, t.movements[at(m - 1)]),
                     [member, m](const TCompareCase& c) -> auto& { return (c.*member)[at(m - 1)]; }, unit, false);
    }

    using Columns = std::array<std::string, 8> TCompareCase::*;
    // These seven results become groups 12 to 18 in this order; V/Cp and the impedance factor
    // carry no unit.
    const std::pair<Columns, const std::string*> byColumn[] = {
        {&TCompareCase::Con, &t.volumeUnit}, {&TCompareCase::Conm, &t.volumeUnit}, {&TCompareCase::Hw, &t.gapUnit},
        {&TCompareCase::Cp, &t.volumeUnit},  {&TCompareCase::VCp, nullptr},        {&TCompareCase::P, nullptr},
        {&TCompareCase::Cm, &t.capacityUnit}};
    for (std::size_t i = 0; i < 7; ++i) {
        auto [member, unit] = byColumn[i];
        for (int k : set.capacityColumns)
            valueRow(12 + i, label(12 + i, t.capacityColumns[at(k)]),
                     [member, k](const TCompareCase& c) -> auto& { return (c.*member)[at(k)]; }, unit, false);
    }

    using Approaches = std::array<std::string, 4> TCompareCase::*;
    // Groups 19 to 21 read each approachColumns case index and label it by its label index.
    const Approaches byApproach[] = {&TCompareCase::Csh, &TCompareCase::Cr, &TCompareCase::LOS};
    const std::string* approachUnits[] = {&t.capacityUnit, &t.capacityUnit, &t.levelUnit};
    for (std::size_t i = 0; i < 3; ++i) {
        Approaches member = byApproach[i];
        for (auto [index, suffix] : set.approachColumns)
            valueRow(19 + i, label(19 + i, t.approachColumns[at(suffix)]),
                     [member, index](const TCompareCase& c) -> auto& { return (c.*member)[index]; }, approachUnits[i],
                     false);
    }
    return rows;
}

// Null slots are skipped, so absent cases leave no empty cell. A coded row shows words[0] for flag
// 0 and words[1] for any other value.
void writeRow(PageText& page, const Row& row, const ComparedCases& cases)
{
    page.markup("<tr><td width=200 align=\"center\">").markup(row.label).markup("</td>").end();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCompareCase* c = cases[i];
        if (!c)
            continue;
        page.markup("<td width=100 align=\"center\">");
        if (row.words) {
            page.markup((*row.words)[row.flag(*c) == 0 ? 0 : 1]).markup("</td>").end();
            continue;
        }
        page.value(row.value(*c));
        if (row.unit)
            page.markup(kTenBlanks).markup(*row.unit);
        page.markup("</td>");
        if (row.closes && i == 2)
            page.markup("</tr>");
        page.end();
    }
}

void writeSectionRow(PageText& page, const std::string& heading)
{
    page.markup("<tr><th width=200 align=\"center\">").markup(heading).markup("</th></tr>").end();
}

}  // namespace

// Emptiness is checked first, so with no case at all noFiles wins. A case that is not Loaded is
// never compared, and the first mismatch ends the scan, so at most one notice comes back.
std::optional<Notice> comparisonRefusal(WorksheetKind rows, const ComparedCases& cases, const CompareTexts& texts)
{
    bool anyPresent = false;
    for (const TCompareCase* c : cases)
        anyPresent = anyPresent || c;
    if (!anyPresent)
        return Notice{NoticeKind::Warning, texts.noFiles, Beep::Exclamation};
    for (const TCompareCase* c : cases) {
        if (c && c->Loaded && c->kind() != rows)
            return Notice{NoticeKind::Warning, texts.mixedKinds, Beep::Exclamation};
    }
    return std::nullopt;
}

std::string comparisonPage(WorksheetKind rows, const ComparedCases& cases, const CompareGroups& groups,
                           const ReportPictures& pictures, const ComparePageTexts& texts)
{
    PageText page;
    writePageHead(page, {3, texts.title, 4}, pictures);

    // Headings are chosen by slot index, so a page with slot 2 alone is headed by caseHeadings[2].
    page.markup("<tr><td width=200 align=\"center\"></td>").end();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i])
            page.markup("<th width=100 align=\"center\">").markup(texts.caseHeadings[i]).markup("</td>").end();
    }
    page.markup("</tr>").end();

    const std::vector<Row> table = rowTable(rows, texts);
    // The section rows are written even when none of their groups is ticked.
    for (bool outputs : {false, true}) {
        writeSectionRow(page, outputs ? texts.outputSection : texts.inputSection);
        for (const Row& row : table) {
            if ((row.group >= kFirstOutputGroup) == outputs && groups[row.group])
                writeRow(page, row, cases);
        }
    }
    return page.text();
}

// slot indexes cases directly, so it must be 0 to 2. The reference kind is the browsed case's, not
// the requested rows. Example: slot 0 four-leg with slots 1 and 2 T-intersection returns two
// identical warnings.
Notices mixedKindWarnings(std::size_t slot, const ComparedCases& cases, const CompareTexts& texts)
{
    Notices warnings;
    const TCompareCase* browsed = cases[slot];
    if (!browsed || !browsed->Loaded)
        return warnings;
    for (std::size_t other = 0; other < cases.size(); ++other) {
        const TCompareCase* c = cases[other];
        if (other != slot && c && c->Loaded && c->kind() != browsed->kind())
            warnings.push_back({NoticeKind::Warning, texts.mixedKinds, Beep::Exclamation});
    }
    return warnings;
}

}  // namespace kvq
