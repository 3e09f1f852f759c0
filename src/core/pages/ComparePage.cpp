/*
 * Renders the comparison window's HTML page and the notices that guard it. rowTable builds, for
 * the page's kind, one row per shown quantity, each with an accessor into CompareCase, its unit
 * and whether a T-intersection has it. comparisonPage writes the heading row, then an input
 * section and an output section, and keeps only the rows whose group the caller selected. writeRow
 * writes one cell per loaded slot. The refusal and warning functions report when no case is loaded
 * or when the loaded cases' kinds differ.
 */
#include "core/pages/ComparePage.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace kvq {

namespace {

// Separates a value from its unit inside the cell.
constexpr std::string_view kTenBlanks = "          ";

// One row of a page: a value of each present case, or a flag worded by two texts.
struct Row {
    // Indexes both t.groupWords and the caller's CompareGroups selection; groups from
    // kFirstOutputGroup on go in the output section.
    std::size_t group = 0;
    std::string label;
    std::function<const std::string&(const CompareCase&)> value;
    std::function<int(const CompareCase&)> flag;
    // When set, the row is a flag row that reads flag; otherwise it reads value.
    const std::array<std::string, 2>* words = nullptr;
    const std::string* unit = nullptr;  // none: the value is followed by "</td>" alone
    bool closes = false;                // case 3's cell ends the row with "</tr>"
    bool tJunctionHas = true;           // a T-intersection has the quantity; if not, its cell stays empty
};

// Which entries a kind's page shows; each stands under the label of its own meaning.
struct RowSet {
    std::vector<int> approaches;       // 0 to 3
    std::vector<int> controls;         // 0 to 3: the right-turn lanes of 1 and 2, the controls of 3 and 4
    std::vector<int> movements;        // 1 to 12
    std::vector<int> capacityColumns;  // 0 to 7
    std::vector<int> approachColumns;  // 0 to 3
    bool closesDesign = false;         // lanes, grade and speed rows end with case 3
};

// A T-intersection page shows approaches 1 to 3, the controls Right1 and Stop3, six movements,
// three capacity columns and two approach columns.
RowSet rowSet(WorksheetKind kind)
{
    if (kind == WorksheetKind::FourLeg)
        return {{0, 1, 2, 3}, {0, 1, 2, 3}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 1, 2, 3, 4, 5, 6, 7},
                {0, 1, 2, 3}, false};
    // A T-intersection's result columns are movement 4 and approach 3.
    return {{0, 1, 2}, {0, 2}, {2, 3, 4, 5, 7, 9}, {1, 2, 4}, {1, 2}, true};
}

bool contains(const std::vector<int>& entries, int entry)
{
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}

// Rows come in group order: lanes (0), grades (1), controls (2), speed (3), median (4), angle (5),
// volumes by vehicle class (6 to 9), vehicles and flow rates (10, 11), capacity columns (12 to 18)
// and approach columns (19 to 21).
std::vector<Row> rowTable(WorksheetKind kind, const ComparePageTexts& t)
{
    const RowSet set = rowSet(kind);
    // The T-intersection set decides tJunctionHas. On a four-leg page, a T-intersection case then
    // gets empty cells where its kind lacks the quantity.
    const RowSet tee = rowSet(WorksheetKind::TJunction);
    std::vector<Row> rows;
    auto label = [&](std::size_t group, const std::string& suffix) {
        return t.groupWords[group] + "(" + suffix + ")";
    };
    auto valueRow = [&](std::size_t group, std::string text, auto field, const std::string* unit, bool closes,
                        bool tJunctionHas) {
        Row row;
        row.group = group;
        row.label = std::move(text);
        row.value = field;
        row.unit = unit;
        row.closes = closes;
        row.tJunctionHas = tJunctionHas;
        rows.push_back(std::move(row));
    };
    auto codedRow = [&](std::size_t group, std::string text, auto flag, const std::array<std::string, 2>& words,
                        bool tJunctionHas) {
        Row row;
        row.group = group;
        row.label = std::move(text);
        row.flag = flag;
        row.words = &words;
        row.tJunctionHas = tJunctionHas;
        rows.push_back(std::move(row));
    };

    for (int a : set.approaches)
        valueRow(0, label(0, t.approaches[at(a)]), [a](const CompareCase& c) -> auto& { return c.Lannum[at(a)]; },
                 nullptr, set.closesDesign, contains(tee.approaches, a));
    for (int a : set.approaches)
        valueRow(1, label(1, t.approaches[at(a)]), [a](const CompareCase& c) -> auto& { return c.Gra[at(a)]; },
                 &t.gradeUnit, set.closesDesign, contains(tee.approaches, a));
    for (int a : set.controls) {
        static constexpr int CompareCase::*kFlags[] = {&CompareCase::Right1, &CompareCase::Right2,
                                                        &CompareCase::Stop3, &CompareCase::Stop4};
        // Indices 0 and 1 are the right-turn lanes and use the right-lane words; 2 and 3 are the
        // stop controls and use the stop words.
        auto member = kFlags[at(a)];
        codedRow(2, label(2, t.approaches[at(a)]), [member](const CompareCase& c) { return c.*member; },
                 a < 2 ? t.rightLane : t.stop, contains(tee.controls, a));
    }
    // Speed, median and angle exist in both kinds, so their tJunctionHas is always true.
    valueRow(3, t.groupWords[3], [](const CompareCase& c) -> auto& { return c.Vph; }, &t.speedUnit,
             set.closesDesign, true);
    codedRow(4, t.groupWords[4], [](const CompareCase& c) { return c.Median; }, t.median, true);
    valueRow(5, t.groupWords[5], [](const CompareCase& c) -> auto& { return c.Angle; }, nullptr, false, true);
    for (int v = 0; v < 4; ++v) {
        const std::size_t group = 6 + at(v);
        for (int m : set.movements)
            valueRow(group, label(group, t.movements[at(m - 1)]),
                     [v, m](const CompareCase& c) -> auto& { return c.Volumes[at(v)][at(m - 1)]; }, &t.volumeUnit,
                     false, contains(tee.movements, m));
    }

    using Movements = std::array<std::string, 12> CompareCase::*;
    // Vehicles and flow rates fill groups 10 and 11, one row per shown movement.
    const std::pair<Movements, const std::string*> byMovement[] = {{&CompareCase::Volnum, &t.volumeUnit},
                                                                   {&CompareCase::V, &t.flowUnit}};
    for (std::size_t i = 0; i < 2; ++i) {
        auto [member, unit] = byMovement[i];
        for (int m : set.movements)
            valueRow(10 + i, label(10 + i, t.movements[at(m - 1)]),
                     [member, m](const CompareCase& c) -> auto& { return (c.*member)[at(m - 1)]; }, unit, false,
                     contains(tee.movements, m));
    }

    using Columns = std::array<std::string, 8> CompareCase::*;
    // The seven per-column quantities fill groups 12 to 18; the volume-to-capacity ratio and the
    // impedance have no unit.
    const std::pair<Columns, const std::string*> byColumn[] = {
        {&CompareCase::Con, &t.volumeUnit}, {&CompareCase::Conm, &t.volumeUnit}, {&CompareCase::Hw, &t.gapUnit},
        {&CompareCase::Cp, &t.volumeUnit},  {&CompareCase::VCp, nullptr},        {&CompareCase::P, nullptr},
        {&CompareCase::Cm, &t.capacityUnit}};
    for (std::size_t i = 0; i < 7; ++i) {
        auto [member, unit] = byColumn[i];
        for (int k : set.capacityColumns)
            valueRow(12 + i, label(12 + i, t.capacityColumns[at(k)]),
                     [member, k](const CompareCase& c) -> auto& { return (c.*member)[at(k)]; }, unit, false,
                     contains(tee.capacityColumns, k));
    }

    using Approaches = std::array<std::string, 4> CompareCase::*;
    // Shared-lane capacity, reserve capacity and level of service fill groups 19 to 21.
    const Approaches byApproach[] = {&CompareCase::Csh, &CompareCase::Cr, &CompareCase::LOS};
    const std::string* approachUnits[] = {&t.capacityUnit, &t.capacityUnit, &t.levelUnit};
    for (std::size_t i = 0; i < 3; ++i) {
        Approaches member = byApproach[i];
        for (int l : set.approachColumns)
            valueRow(19 + i, label(19 + i, t.approachColumns[at(l)]),
                     [member, l](const CompareCase& c) -> auto& { return (c.*member)[at(l)]; }, approachUnits[i],
                     false, contains(tee.approachColumns, l));
    }
    return rows;
}

void writeRow(PageText& page, const Row& row, const ComparedCases& cases)
{
    page.markup("<tr><td width=200 align=\"center\">").markup(row.label).markup("</td>").end();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const CompareCase* c = cases[i];
        // An empty slot writes no cell. The heading row also skips empty slots, so the columns
        // stay aligned.
        if (!c)
            continue;
        page.markup("<td width=100 align=\"center\">");
        // A quantity that the case's kind does not have gets neither value nor unit.
        if (row.tJunctionHas || c->kind() == WorksheetKind::FourLeg) {
            if (row.words) {
                // A flag of 0 picks the first word and any other value picks the second; Median 1
                // shows the undivided word.
                page.markup((*row.words)[row.flag(*c) == 0 ? 0 : 1]);
            } else {
                page.value(row.value(*c));
                if (row.unit)
                    page.markup(kTenBlanks).markup(*row.unit);
            }
        }
        page.markup("</td>");
        // Only the cell of the third slot closes the row, and only when that slot is loaded.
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

std::optional<Notice> comparisonRefusal(const ComparedCases& cases, const CompareTexts& texts)
{
    // The comparison is refused only when every slot is empty.
    for (const CompareCase* c : cases) {
        if (c)
            return std::nullopt;
    }
    return Notice{NoticeKind::Warning, texts.noFiles, Beep::Exclamation};
}

std::optional<Notice> mixedKindWarning(WorksheetKind rows, const ComparedCases& cases, const CompareTexts& texts)
{
    // One warning is enough: the first loaded case whose kind differs from the page's rows returns
    // it.
    for (const CompareCase* c : cases) {
        if (c && c->kind() != rows)
            return Notice{NoticeKind::Warning, texts.mixedKinds, Beep::Exclamation};
    }
    return std::nullopt;
}

std::string comparisonPage(WorksheetKind rows, const ComparedCases& cases, const CompareGroups& groups,
                           const ReportPictures& pictures, const ComparePageTexts& texts)
{
    PageText page;
    writePageHead(page, {3, texts.title, 4}, pictures);

    page.markup("<tr><td width=200 align=\"center\"></td>").end();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i])
            page.markup("<th width=100 align=\"center\">").markup(texts.caseHeadings[i]).markup("</td>").end();
    }
    page.markup("</tr>").end();

    const std::vector<Row> table = rowTable(rows, texts);
    // The first pass writes the input section and the second the output section, each under its
    // own heading row.
    for (bool outputs : {false, true}) {
        writeSectionRow(page, outputs ? texts.outputSection : texts.inputSection);
        for (const Row& row : table) {
            // A row is written when its group belongs to the current section and is selected in
            // groups.
            if ((row.group >= kFirstOutputGroup) == outputs && groups[row.group])
                writeRow(page, row, cases);
        }
    }
    return page.text();
}

Notices mixedKindWarnings(std::size_t slot, const ComparedCases& cases, const CompareTexts& texts)
{
    Notices warnings;
    const CompareCase* browsed = cases[slot];
    // With the browsed slot empty there is nothing to compare against, so the list stays empty.
    if (!browsed)
        return warnings;
    // The kind numbers themselves: a 2 differs from a 1, a slot never loaded holds 0.
    for (std::size_t other = 0; other < cases.size(); ++other) {
        const CompareCase* c = cases[other];
        // The raw kind numbers are compared, so two T-intersection cases numbered 1 and 2 also
        // warn. Each differing slot adds its own warning.
        if (other != slot && c && c->Kind != browsed->Kind)
            warnings.push_back({NoticeKind::Warning, texts.mixedKinds, Beep::Exclamation});
    }
    return warnings;
}

}  // namespace kvq
