/*
 * Checks three things: how project files load into CompareCase, which warning notices mixed case
 * kinds give, and the HTML comparison page that comparisonPage builds. Cases come from the golden
 * folder beside this source. Each is loaded once into a function-local static, and the page tests
 * share them. Page output is split into pieces at each CRLF, and assertions find rows by their
 * exact markup. Whole pages are compared byte for byte against golden files, which are rewritten
 * instead when KVQ_UPDATE_GOLDEN is exactly "1". Damaged or altered files are written to
 * per-process scratch paths and removed after each load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include <unistd.h>

#include "TableFixtures.h"
#include "core/pages/CompareCase.h"
#include "core/pages/ComparePage.h"
#include "core/texts/CompareTexts.h"
#include "core/texts/Language.h"
#include "core/pages/ReportPage.h"

using namespace kvq;
using kvq::test::readBytes;
namespace fs = std::filesystem;

namespace {

// The folder comes from __FILE__, so it is wherever the compiler recorded this source to be.
// Golden pages are read from it, and in update mode written to it.
fs::path goldenFolder()
{
    return fs::path(__FILE__).parent_path() / "golden";
}

// A file of this process only: other builds may run the same tests at the same time.
fs::path scratchFile(const std::string& name)
{
    // With pid 4321 and "kind2.KVQ" the path is <temp>/kvq_compare_4321_kind2.KVQ. A name is
    // reused within one process, so each test removes its file once it has loaded it.
    return fs::temp_directory_path() / ("kvq_compare_" + std::to_string(::getpid()) + "_" + name);
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    // Binary mode keeps the CRLF bytes exactly as given, and trunc drops any earlier content. The
    // temporary stream is closed at the end of the statement, so the file is complete before the
    // next line reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Each piece is the text between line breaks, without the break itself. Any text after the last
// CRLF is dropped and fails the expectation below.
std::vector<std::string> pieces(const std::string& page)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    // Example: "a\r\nb\r\n" gives {"a","b"} and leaves start at 6, the page size. "a\r\nb" gives
    // {"a"} and leaves start at 3, not 4, so the EXPECT fails.
    for (std::size_t end; (end = page.find("\r\n", start)) != std::string::npos; start = end + 2)
        result.push_back(page.substr(start, end - start));
    EXPECT_EQ(start, page.size()) << "the page must end with a line break";
    return result;
}

const CompareTexts& zh()
{
    return chineseCompareTexts();
}

CompareCase loaded(const char* name)
{
    // On failure the EXPECT records the file name, and a default case is returned so later checks
    // fail instead of dereferencing an empty result.
    CaseLoading loading = loadCompareCase((goldenFolder() / name).string());
    EXPECT_TRUE(loading) << name;
    return loading ? *loading.loaded : CompareCase{};
}

const CompareCase& fourLeg()
{
    // Loaded on the first call only, so a load failure is reported by whichever test first asks
    // for this case.
    static const CompareCase c = loaded("fourleg.KVQ");
    return c;
}

const CompareCase& tJunction()
{
    static const CompareCase c = loaded("tjunction.KVQ");
    return c;
}

const ReportPictures kPictures{"/opt/kovertab/Img/qad_logo_s.gif", "/opt/kovertab/Img/QAD.gif"};

CompareGroups allGroups()
{
    // Turns on every group box; a value-initialised CompareGroups{} has every box off.
    CompareGroups groups;
    groups.fill(true);
    return groups;
}

// The rows between the header row and the end of the page, section rows included.
std::vector<std::string> bodyRows(const std::string& page)
{
    // Every piece from the first one holding the input section's label to the end of the page,
    // that label's own row included.
    auto all = pieces(page);
    std::vector<std::string> rows;
    bool inBody = false;
    for (const auto& piece : all) {
        if (piece.find("輸入條件") != std::string::npos)
            inBody = true;
        if (inBody)
            rows.push_back(piece);
    }
    return rows;
}

// The label texts of the data rows of a page, in page order.
std::vector<std::string> rowLabels(const std::string& page)
{
    // A data row's label cell opens with this exact prefix.
    const std::string open = "<tr><td width=200 align=\"center\">";
    std::vector<std::string> labels;
    for (const auto& piece : pieces(page)) {
        // The 5 is the length of "</td>". Requiring text between prefix and suffix skips the
        // header row's empty first cell, which has the same prefix.
        if (piece.rfind(open, 0) == 0 && piece.ends_with("</td>") && piece.size() > open.size() + 5)
            labels.push_back(piece.substr(open.size(), piece.size() - open.size() - 5));
    }
    return labels;
}

// ---- loading ----

TEST(CompareCase, FourLegFileKeepsEveryValueAsStored)
{
    const CompareCase& c = fourLeg();
    // File holds the path exactly as it was passed to loadCompareCase.
    EXPECT_EQ(c.File, (goldenFolder() / "fourleg.KVQ").string());
    EXPECT_EQ(c.Kind, 0);
    // Kind 0 is the four-leg worksheet.
    EXPECT_EQ(c.kind(), WorksheetKind::FourLeg);
    // Lines 13 to 16: STOP 4, STOP 3, right-turn lane 1, right-turn lane 2.
    EXPECT_EQ((std::array{c.Stop4, c.Stop3, c.Right1, c.Right2}), (std::array{0, 1, 1, 0}));
    EXPECT_EQ(c.Lannum, (std::array<std::string, 4>{"2", "2", "1", "1"}));
    EXPECT_EQ(c.Gra, (std::array<std::string, 4>{"0", "-2.5", "3", "0"}));
    EXPECT_EQ(c.Vph, "50");
    EXPECT_EQ(c.Angle, "75");
    EXPECT_EQ(c.Median, 1);
    EXPECT_EQ(c.Volumes[0][0], "60");    // car, movement 1
    EXPECT_EQ(c.Volumes[3][9], "2000");  // motorcycle, movement 10
    EXPECT_EQ(c.Volumes[2][11], "2");    // trailer, movement 12
    EXPECT_EQ(c.Volnum[0], "67");
    EXPECT_EQ(c.V[11], "122");
    EXPECT_EQ(c.Con, (std::array<std::string, 8>{"725", "795", "1128", "1631", "185", "1107", "1665", "192"}));
    EXPECT_EQ(c.Conm[7], "72");
    EXPECT_EQ(c.Hw[3], "5");
    // Result fields keep the file's text as stored, including the "-" and "Z" entries, with no
    // numeric conversion.
    EXPECT_EQ((std::array{c.Cp[3], c.VCp[3], c.P[3], c.Cm[3]}), (std::array<std::string, 4>{"-", "Z", "Z", "Z"}));
    EXPECT_EQ(c.VCp[5], "11.5");
    EXPECT_EQ(c.Csh, (std::array<std::string, 4>{"788", "738", "Z", "Z"}));
    EXPECT_EQ(c.Cr, (std::array<std::string, 4>{"676", "611", "-", "-"}));
    EXPECT_EQ(c.LOS, (std::array<std::string, 4>{"A", "A", "Z", "Z"}));
}

TEST(CompareCase, TJunctionFileFillsItsFieldsAndLeavesTheOthersEmpty)
{
    const CompareCase& c = tJunction();
    EXPECT_EQ(c.File, (goldenFolder() / "tjunction.KVQ").string());
    EXPECT_EQ(c.Kind, 1);
    EXPECT_EQ((std::array{c.Stop3, c.Right1, c.Stop4, c.Right2}), (std::array{0, 0, 0, 0}));
    // A T-junction file has no fourth approach, so that entry stays an empty string.
    EXPECT_EQ(c.Lannum, (std::array<std::string, 4>{"2", "2", "1", ""}));
    EXPECT_EQ(c.Gra, (std::array<std::string, 4>{"1.5", "0", "-3", ""}));
    EXPECT_EQ(c.Vph, "60");
    EXPECT_EQ(c.Angle, "90");
    EXPECT_EQ(c.Median, 0);
    EXPECT_EQ(c.Volumes[0][1], "800");  // car, movement 2
    EXPECT_EQ(c.Volumes[3][8], "95");   // motorcycle, movement 9
    EXPECT_EQ(c.Volnum[3], "131");
    EXPECT_EQ(c.V[8], "115");
    // Movements 4, 7 and 9 are capacity columns 1, 2 and 4.
    EXPECT_EQ(c.Con, (std::array<std::string, 8>{"", "937", "1230", "", "254", "", "", ""}));
    EXPECT_EQ(c.Conm, (std::array<std::string, 8>{"", "387", "501", "", "104", "", "", ""}));
    EXPECT_EQ(c.Hw, (std::array<std::string, 8>{"", "4.9", "6.2", "", "3.2", "", "", ""}));
    EXPECT_EQ((std::array{c.Cp[2], c.VCp[2], c.P[2], c.Cm[2]}),
              (std::array<std::string, 4>{"107", "0.832", "0.439", "62"}));
    // Its two result columns, movement 4 and approach 3, are approach columns 1 and 2.
    EXPECT_EQ(c.Csh, (std::array<std::string, 4>{"", "333", "133", ""}));
    EXPECT_EQ(c.Cr, (std::array<std::string, 4>{"", "120", "-71", ""}));
    EXPECT_EQ(c.LOS, (std::array<std::string, 4>{"", "D", "F", ""}));
}

TEST(CompareCase, AnyKindNumberButZeroIsATJunction)
{
    // Only the first byte, the kind number, is replaced. The rest of a valid T-junction file is
    // kept, so only the kind number can change the outcome.
    std::string text = readBytes(goldenFolder() / "tjunction.KVQ");
    fs::path path = scratchFile("kind2.KVQ");
    writeBytes(path, "2" + text.substr(1));
    CaseLoading loading = loadCompareCase(path.string());
    // Removed before the ASSERT so that a failed assertion still leaves no scratch file behind.
    fs::remove(path);
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading.loaded->Kind, 2);
    // kind() maps any nonzero Kind to TJunction, while Kind itself keeps the number 2.
    EXPECT_EQ(loading.loaded->kind(), WorksheetKind::TJunction);
    EXPECT_EQ(loading.loaded->LOS[2], "F");
}

// A file that fails anywhere yields no case at all, never a half-filled one.
TEST(CompareCase, DamagedFilesLoadNothing)
{
    const std::string good = readBytes(goldenFolder() / "fourleg.KVQ");
    // The 9 bytes are "\r\n50 75\r\n", the speed-and-angle line with its breaks. A letter O in
    // place of the zero keeps the line count and makes only the value bad.
    const std::string letter = [&] {
        std::string s = good;
        s.replace(s.find("\r\n50 75\r\n"), 9, "\r\n5O 75\r\n");
        return s;
    }();
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: no file at all
        ProjectFileProblem problem;
    };
    // Halving the file cuts lines, giving LineCount. A four-leg body under kind "1" also gives
    // LineCount, because a T-junction expects a different set of lines.
    const Case cases[] = {
        {"missing", std::nullopt, ProjectFileProblem::CannotOpen},
        {"empty", std::string(), ProjectFileProblem::NotProjectFile},
        {"foreign text", std::string("hello\r\nworld\r\n"), ProjectFileProblem::NotProjectFile},
        {"ends early", good.substr(0, good.size() / 2), ProjectFileProblem::LineCount},
        {"letter in the speed", letter, ProjectFileProblem::BadValue},
        {"four-leg lines under a T kind", "1" + good.substr(1), ProjectFileProblem::LineCount},
    };
    for (const Case& c : cases) {
        fs::path path = scratchFile("damaged.KVQ");
        // Clears any file left over from an earlier case, so that the "missing" case really finds
        // none.
        fs::remove(path);
        if (c.content)
            writeBytes(path, *c.content);
        CaseLoading loading = loadCompareCase(path.string());
        fs::remove(path);
        // Every damaged input must give a false loading, and error.problem must name its own
        // cause.
        EXPECT_FALSE(loading) << c.name;
        EXPECT_EQ(loading.error.problem, c.problem) << c.name;
    }
}

// ---- refusals and warnings ----

TEST(CompareRefusal, OnlyWhenNoEditNamesACase)
{
    // A default-constructed case stands for a slot whose edit holds text; the slot is non-null
    // even though nothing was loaded.
    const CompareCase never{};  // a slot whose edit was typed, never loaded
    // Only three null slots are refused. Any single non-null slot, even a never-loaded one, is
    // enough to go on.
    EXPECT_EQ(comparisonRefusal({nullptr, nullptr, nullptr}, zh()),
              (Notice{NoticeKind::Warning, "請選擇檔案", Beep::Exclamation}));
    EXPECT_FALSE(comparisonRefusal({nullptr, &never, nullptr}, zh()));
    EXPECT_FALSE(comparisonRefusal({&fourLeg(), nullptr, &tJunction()}, zh()));
}

// Before a page whose rows are of another kind than a present case: one warning, and the page follows.
TEST(CompareWarnings, ACaseOfAnotherKindThanThePage)
{
    const CompareCase never{};
    struct Case {
        const char* name;
        WorksheetKind rows;
        ComparedCases cases;
        bool warned;
    };
    // The rows argument is compared with each present slot's kind. A never-loaded slot has Kind 0
    // and so counts as four-leg.
    const Case cases[] = {
        {"four-leg cases, four-leg rows", WorksheetKind::FourLeg, {&fourLeg(), nullptr, &fourLeg()}, false},
        {"T cases, T rows", WorksheetKind::TJunction, {nullptr, &tJunction(), nullptr}, false},
        {"T case under four-leg rows", WorksheetKind::FourLeg, {&fourLeg(), &tJunction(), nullptr}, true},
        {"four-leg case under T rows", WorksheetKind::TJunction, {nullptr, nullptr, &fourLeg()}, true},
        {"a never-loaded slot reads as four-leg", WorksheetKind::TJunction, {&never, &tJunction(), nullptr}, true},
        {"a never-loaded slot under four-leg rows", WorksheetKind::FourLeg, {nullptr, &never, nullptr}, false},
    };
    for (const Case& c : cases) {
        // At most one notice, however many slots differ.
        auto warning = mixedKindWarning(c.rows, c.cases, zh());
        EXPECT_EQ(warning.has_value(), c.warned) << c.name;
        if (warning) {
            EXPECT_EQ(*warning, (Notice{NoticeKind::Warning, "請選擇相同分析型態", Beep::Exclamation})) << c.name;
        }
    }
}

// After a browse: one warning for each other present slot whose kind number differs.
TEST(CompareWarnings, OneForEachOtherPresentCaseOfAnotherKind)
{
    const CompareCase never{};
    CompareCase kind2 = tJunction();
    kind2.Kind = 2;
    struct Case {
        const char* name;
        std::size_t browsed;
        ComparedCases cases;
        std::size_t warnings;
    };
    // Each other non-null slot whose Kind number differs from the browsed slot's gives one notice.
    // For "a T among two four-legs", slot 0 is compared with slots 1 and 2 and gives 2. For "kind
    // 2 differs from kind 1", the numbers are compared even though both are T-junctions. A null
    // browsed slot gives none.
    const Case cases[] = {
        {"T then four-leg", 1, {&tJunction(), &fourLeg(), nullptr}, 1},
        {"and a third four-leg", 2, {&tJunction(), &fourLeg(), &fourLeg()}, 1},
        {"a T among two four-legs", 0, {&tJunction(), &fourLeg(), &fourLeg()}, 2},
        {"same kinds", 2, {&fourLeg(), nullptr, &fourLeg()}, 0},
        {"kind 2 differs from kind 1", 0, {&kind2, &tJunction(), nullptr}, 1},
        {"an empty edit does not count", 0, {&tJunction(), nullptr, nullptr}, 0},
        {"a never-loaded slot holds kind 0", 1, {&never, &tJunction(), nullptr}, 1},
        {"a never-loaded slot is a four-leg case", 0, {&never, nullptr, &fourLeg()}, 0},
        {"browsing a never-loaded slot", 0, {&never, &tJunction(), &fourLeg()}, 1},
        {"the browsed edit is empty", 1, {&tJunction(), nullptr, &fourLeg()}, 0},
    };
    for (const Case& c : cases) {
        Notices warnings = mixedKindWarnings(c.browsed, c.cases, zh());
        EXPECT_EQ(warnings.size(), c.warnings) << c.name;
        for (const Notice& w : warnings)
            EXPECT_EQ(w, (Notice{NoticeKind::Warning, "請選擇相同分析型態", Beep::Exclamation})) << c.name;
    }
}

// ---- pages ----

bool updatingGolden()
{
    // Only the exact value "1" switches golden files to update mode; any other value, or none,
    // compares.
    const char* update = std::getenv("KVQ_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

// Returns "" when page and golden file match piece for piece. Otherwise it gives the 1-based piece
// number and both texts, with "(end)" for the side that ran out.
std::string firstDifference(const std::string& page, const std::string& golden)
{
    auto a = pieces(page);
    std::istringstream b(golden);
    std::string line;
    for (std::size_t n = 0;; ++n) {
        // getline strips the '\n', and the '\r' is removed below, so golden lines match the
        // CRLF-split pieces of the page.
        bool moreB = static_cast<bool>(std::getline(b, line));
        if (moreB && !line.empty() && line.back() == '\r')
            line.pop_back();
        bool moreA = n < a.size();
        if (!moreA && !moreB)
            return "";
        // a[n] is read only when both sides still have lines, because a mismatch in moreA and
        // moreB is tested first.
        if (moreA != moreB || a[n] != line)
            return " at piece " + std::to_string(n + 1) + ":\n  page:   " + (moreA ? a[n] : "(end)") +
                   "\n  golden: " + (moreB ? line : "(end)");
    }
}

// One golden page: its file name, the kind of rows, the three slots, the checked boxes and the
// picture paths.
struct GoldenPage {
    const char* name;
    WorksheetKind rows;
    // The lambda defers the calls to fourLeg() and tJunction() until each page is built inside the
    // loop.
    std::function<ComparedCases()> cases;
    CompareGroups groups;
    ReportPictures pictures;
};

// One shared default case, used wherever a golden page needs a slot that was typed but never
// loaded.
const CompareCase kNeverLoaded{};

TEST(ComparePageGolden, WholePagesByteForByte)
{
    const GoldenPage pages[] = {
        // Case 2 absent, case 3 typed by hand and never loaded.
        {"compare_fourleg_all.htm", WorksheetKind::FourLeg,
         [] { return ComparedCases{&fourLeg(), nullptr, &kNeverLoaded}; }, allGroups(), kPictures},
        // Case 3 present: the lanes, grade and speed rows end with its cell.
        {"compare_tjunction_all.htm", WorksheetKind::TJunction,
         [] { return ComparedCases{&tJunction(), &kNeverLoaded, &tJunction()}; }, allGroups(), kPictures},
        {"compare_tjunction_case2.htm", WorksheetKind::TJunction,
         [] { return ComparedCases{nullptr, &tJunction(), nullptr}; }, allGroups(), {}},
        {"compare_fourleg_nogroups.htm", WorksheetKind::FourLeg,
         [] { return ComparedCases{&fourLeg(), &fourLeg(), nullptr}; }, CompareGroups{}, kPictures},
        // Both kinds on each kind's page: every value under the row of its meaning, and
        // the cells of what a T-intersection does not have left empty.
        {"compare_fourleg_mixed.htm", WorksheetKind::FourLeg,
         [] { return ComparedCases{&fourLeg(), &tJunction(), &kNeverLoaded}; }, allGroups(), kPictures},
        {"compare_tjunction_mixed.htm", WorksheetKind::TJunction,
         [] { return ComparedCases{&tJunction(), nullptr, &fourLeg()}; }, allGroups(), kPictures},
    };
    for (const GoldenPage& g : pages) {
        std::string page = comparisonPage(g.rows, g.cases(), g.groups, g.pictures, zh().page);
        fs::path path = goldenFolder() / g.name;
        // In update mode the page is written and not compared, so the test passes whatever it
        // produced.
        if (updatingGolden()) {
            writeBytes(path, page);
            continue;
        }
        // A missing golden file stops the test here, with the environment variable that creates
        // it.
        ASSERT_TRUE(fs::exists(path)) << g.name << " is missing; run with KVQ_UPDATE_GOLDEN=1";
        std::string golden = readBytes(path);
        // EXPECT_TRUE on == is used instead of EXPECT_EQ, so a failure prints only the first
        // differing piece instead of both whole pages.
        EXPECT_TRUE(page == golden) << g.name << " differs from its golden file" << firstDifference(page, golden);
    }
}

TEST(ComparePage, HeadIsTheReportHeadWithTheComparisonTitle)
{
    // This page has every box off and only case 1, so any difference at its start comes from the
    // head.
    std::string page = comparisonPage(WorksheetKind::TJunction, {&tJunction(), nullptr, nullptr}, {},
                                      {"/d/logo s.gif", "/d/Q&A.gif"}, zh().page);
    PageText head;
    writePageHead(head, {3, "QAD GULN 非號誌化路口案例比較分析", 4}, {"/d/logo s.gif", "/d/Q&A.gif"});
    // The page must begin with exactly the head that writePageHead writes for the comparison title
    // with 3 and 4 around it.
    ASSERT_TRUE(page.starts_with(head.text()));
    // The '&' in the picture path is written as %26 in the file URL.
    EXPECT_NE(head.text().find("src=\"file:///d/Q%26A.gif\""), std::string::npos);
    EXPECT_NE(head.text().find("colspan=3>\t\t\t\t\t\tQAD GULN 非號誌化路口案例比較分析</th>"), std::string::npos);
}

// Each box gates its own rows and nothing else; the two section rows are always there.
TEST(ComparePage, EachBoxGatesItsOwnRows)
{
    struct Kind {
        WorksheetKind rows;
        std::array<std::size_t, kCompareGroups> counts;
        std::size_t inputs;
        std::size_t outputs;
    };
    // Groups 0 to 9 are the input rows and groups 10 to 21 the output rows. Four-leg:
    // 4+4+4+1+1+1+12+12+12+12 = 63 and 12+12+8·7+4·3 = 92. T-junction: 3+3+2+1+1+1+6·4 = 35 and
    // 6+6+3·7+2·3 = 39.
    const Kind kinds[] = {
        {WorksheetKind::FourLeg, {4, 4, 4, 1, 1, 1, 12, 12, 12, 12, 12, 12, 8, 8, 8, 8, 8, 8, 8, 4, 4, 4}, 63, 92},
        {WorksheetKind::TJunction, {3, 3, 2, 1, 1, 1, 6, 6, 6, 6, 6, 6, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2}, 35, 39},
    };
    for (const Kind& k : kinds) {
        const CompareCase& c = k.rows == WorksheetKind::FourLeg ? fourLeg() : tJunction();
        const ComparedCases cases{&c, nullptr, nullptr};
        for (std::size_t g = 0; g < kCompareGroups; ++g) {
            CompareGroups groups{};
            groups[g] = true;
            auto labels = rowLabels(comparisonPage(k.rows, cases, groups, {}, zh().page));
            EXPECT_EQ(labels.size(), k.counts[g]) << "group " << g;
            for (const auto& label : labels)
                EXPECT_TRUE(label.starts_with(zh().page.groupWords[g])) << "group " << g << ": " << label;
        }
        std::string page = comparisonPage(k.rows, cases, allGroups(), {}, zh().page);
        auto rows = bodyRows(page);
        auto output = std::find(rows.begin(), rows.end(), "<tr><th width=200 align=\"center\">輸出結果</th></tr>");
        ASSERT_NE(output, rows.end());
        // One label and one value cell per row.
        EXPECT_EQ(static_cast<std::size_t>(output - rows.begin() - 1), 2 * k.inputs);
        EXPECT_EQ(static_cast<std::size_t>(rows.end() - output - 1), 2 * k.outputs);

        // With no box checked, only the two section rows remain.
        auto none = bodyRows(comparisonPage(k.rows, cases, {}, {}, zh().page));
        EXPECT_EQ(none, (std::vector<std::string>{"<tr><th width=200 align=\"center\">輸入條件</th></tr>",
                                                  "<tr><th width=200 align=\"center\">輸出結果</th></tr>"}));
    }
}

// The rows a reader compares: label, then the cells of the present cases in slot order.
TEST(ComparePage, RowsShowThePresentCasesInSlotOrder)
{
    CompareGroups speed{};
    // Group 3 alone shows the main-road speed row searched for below.
    speed[3] = true;
    CompareCase other = fourLeg();
    other.Vph = "40";
    CompareCase blank{};
    struct Case {
        const char* name;
        WorksheetKind rows;
        ComparedCases cases;
        std::vector<std::string> header;
        std::vector<std::string> speedRow;
    };
    // Header cells open with th but close with "</td>", and the expected strings keep that as the
    // page writes it.
    const std::string th = "<th width=100 align=\"center\">";
    const std::string td = "<td width=100 align=\"center\">";
    const Case cases[] = {
        {"cases 1 and 3 side by side", WorksheetKind::FourLeg, {&fourLeg(), nullptr, &other},
         {th + "案例一</td>", th + "案例三</td>"},
         {td + "50          kph</td>", td + "40          kph</td>"}},
        {"only case 2", WorksheetKind::TJunction, {nullptr, &tJunction(), nullptr}, {th + "案例二</td>"},
         {td + "60          kph</td>"}},
        // The T page ends the speed row with case 3's cell.
        {"T case 3 closes the row", WorksheetKind::TJunction, {nullptr, &tJunction(), &blank},
         {th + "案例二</td>", th + "案例三</td>"}, {td + "60          kph</td>", td + "          kph</td></tr>"}},
        {"four-leg rows stay open", WorksheetKind::FourLeg, {nullptr, nullptr, &other}, {th + "案例三</td>"},
         {td + "40          kph</td>"}},
    };
    for (const Case& c : cases) {
        auto all = pieces(comparisonPage(c.rows, c.cases, speed, {}, zh().page));
        std::vector<std::string> header;
        // The header row starts with an empty label cell. The case headers are the pieces after
        // it, up to the lone "</tr>" piece.
        auto at = std::find(all.begin(), all.end(), "<tr><td width=200 align=\"center\"></td>");
        ASSERT_NE(at, all.end()) << c.name;
        for (++at; *at != "</tr>"; ++at)
            header.push_back(*at);
        EXPECT_EQ(header, c.header) << c.name;

        auto label = std::find(all.begin(), all.end(), "<tr><td width=200 align=\"center\">幹道平均速率</td>");
        ASSERT_NE(label, all.end()) << c.name;
        // Only as many pieces as expected are compared. On the T page, case 3's cell also carries
        // the closing "</tr>".
        EXPECT_EQ(std::vector<std::string>(label + 1, label + 1 + static_cast<long>(c.speedRow.size())), c.speedRow)
            << c.name;
    }
}

TEST(ComparePage, CodedRowsWordTheFlags)
{
    struct Case {
        int right1;
        int stop3;
        int median;
        std::vector<std::string> cells;  // T rows: right-turn lane 1, control 3, median
    };
    const std::string td = "<td width=100 align=\"center\">";
    // Any nonzero flag reads like 1: -1 and 7 give the same words as 1. The median words run the
    // other way, with 0 giving the first word and any nonzero value the second.
    const Case cases[] = {
        {0, 0, 0, {td + "無右轉專用道</td>", td + "無停讓管制</td>", td + "有中央分隔</td>"}},
        {1, 1, 1, {td + "有右轉專用道</td>", td + "有停讓管制</td>", td + "無中央分隔</td>"}},
        {-1, 7, 2, {td + "有右轉專用道</td>", td + "有停讓管制</td>", td + "無中央分隔</td>"}},
    };
    CompareGroups groups{};
    // Group 2 gives the T page two lane-use rows, and group 4 gives one median row. With the two
    // section rows, that is the 8 pieces asserted.
    groups[2] = groups[4] = true;
    for (const Case& c : cases) {
        CompareCase data{};
        data.Right1 = c.right1;
        data.Stop3 = c.stop3;
        data.Median = c.median;
        auto rows =
            bodyRows(comparisonPage(WorksheetKind::TJunction, {nullptr, nullptr, &data}, groups, {}, zh().page));
        ASSERT_EQ(rows.size(), 8u);
        EXPECT_EQ(rows[1], "<tr><td width=200 align=\"center\">車道使用與管制(東向)</td>");
        EXPECT_EQ(rows[3], "<tr><td width=200 align=\"center\">車道使用與管制(北向)</td>");
        EXPECT_EQ(rows[5], "<tr><td width=200 align=\"center\">幹道分隔形式</td>");
        EXPECT_EQ((std::vector<std::string>{rows[2], rows[4], rows[6]}), c.cells) << c.right1;
    }
}

// Each approach's row of the four-leg page reads that approach's own box: a swap of two
// approaches shows in one of the two cases.
TEST(ComparePage, FourLegLaneUseRowsReadTheirOwnApproach)
{
    struct Case {
        int right1, right2, stop3, stop4;
        std::vector<std::string> words;  // east, west, north, south
    };
    // The two cases mirror each flag, so each approach's word changes between them. A row that
    // read another approach's field would fail in one of the two cases.
    const Case cases[] = {
        {1, 0, 1, 0, {"有右轉專用道", "無右轉專用道", "有停讓管制", "無停讓管制"}},
        {0, 1, 0, 1, {"無右轉專用道", "有右轉專用道", "無停讓管制", "有停讓管制"}},
    };
    CompareGroups groups{};
    groups[2] = true;
    for (const Case& c : cases) {
        CompareCase data{};
        data.Right1 = c.right1;
        data.Right2 = c.right2;
        data.Stop3 = c.stop3;
        data.Stop4 = c.stop4;
        auto rows = bodyRows(comparisonPage(WorksheetKind::FourLeg, {&data, nullptr, nullptr}, groups, {}, zh().page));
        // With only group 2 on, the page has the input row, four label-and-cell pairs in east,
        // west, north, south order, and the output row.
        std::vector<std::string> expected{"<tr><th width=200 align=\"center\">輸入條件</th></tr>"};
        const char* approaches[] = {"東向", "西向", "北向", "南向"};
        for (std::size_t a = 0; a < 4; ++a) {
            expected.push_back(std::string("<tr><td width=200 align=\"center\">車道使用與管制(") + approaches[a] +
                               ")</td>");
            expected.push_back("<td width=100 align=\"center\">" + c.words[a] + "</td>");
        }
        expected.push_back("<tr><th width=200 align=\"center\">輸出結果</th></tr>");
        EXPECT_EQ(rows, expected) << c.stop3 << c.stop4;
    }
}

// A case of the other kind on a page: each value under the row of its own meaning, and
// a quantity its kind does not have as an empty cell, without unit or coded word.
TEST(ComparePage, CasesOfBothKindsStandUnderTheRowsOfTheirMeaning)
{
    const std::string td = "<td width=100 align=\"center\">";
    const std::string empty = td + "</td>";
    struct Case {
        WorksheetKind rows;
        const char* label;
        std::vector<std::string> cells;  // the four-leg case's, then the T case's
    };
    // Slot 1 holds the four-leg case and slot 2 the T case, so the cells are four-leg, then T. A
    // quantity the T case lacks, such as the south approach or east left-turn volumes, gives an
    // empty cell with no unit.
    const Case cases[] = {
        {WorksheetKind::FourLeg, "車道數(北向)", {td + "1</td>", td + "1</td>"}},
        {WorksheetKind::FourLeg, "車道數(南向)", {td + "1</td>", empty}},
        {WorksheetKind::FourLeg, "坡度(南向)", {td + "0          %</td>", empty}},
        {WorksheetKind::FourLeg, "車道使用與管制(西向)", {td + "無右轉專用道</td>", empty}},
        {WorksheetKind::FourLeg, "車道使用與管制(北向)", {td + "有停讓管制</td>", td + "無停讓管制</td>"}},
        {WorksheetKind::FourLeg, "車道使用與管制(南向)", {td + "無停讓管制</td>", empty}},
        {WorksheetKind::FourLeg, "汽車流量(東向左轉)", {td + "60          vph</td>", empty}},
        {WorksheetKind::FourLeg, "汽車流量(東向直行)",
         {td + fourLeg().Volumes[0][1] + "          vph</td>", td + "800          vph</td>"}},
        {WorksheetKind::FourLeg, "汽車衝突量(東向左轉)", {td + "725          vph</td>", empty}},
        {WorksheetKind::FourLeg, "汽車衝突量(西向左轉)", {td + "795          vph</td>", td + "937          vph</td>"}},
        {WorksheetKind::FourLeg, "潛在流量(北向直行)", {td + "-          vph</td>", empty}},
        {WorksheetKind::FourLeg, "服務水準(方向一幹道)", {td + "A          級</td>", empty}},
        {WorksheetKind::FourLeg, "服務水準(方向二幹道)", {td + "A          級</td>", td + "D          級</td>"}},
        {WorksheetKind::FourLeg, "服務水準(方向三支道)", {td + "Z          級</td>", td + "F          級</td>"}},
        {WorksheetKind::FourLeg, "服務水準(方向四支道)", {td + "Z          級</td>", empty}},
        {WorksheetKind::TJunction, "保留容量(方向二幹道)", {td + "611          pcph</td>", td + "120          pcph</td>"}},
        {WorksheetKind::TJunction, "服務水準(方向三支道)", {td + "Z          級</td>", td + "F          級</td>"}},
        {WorksheetKind::TJunction, "汽車衝突量(北向右轉)", {td + "185          vph</td>", td + "254          vph</td>"}},
    };
    for (const Case& c : cases) {
        // Every case builds the whole page with all boxes on, so each label's row is checked on a
        // full page.
        auto all = pieces(comparisonPage(c.rows, {&fourLeg(), &tJunction(), nullptr}, allGroups(), {}, zh().page));
        auto label = std::find(all.begin(), all.end(), std::string("<tr><td width=200 align=\"center\">") + c.label +
                                                           "</td>");
        ASSERT_NE(label, all.end()) << c.label;
        // Ensures the label and its two cells are all inside the page before the slice below reads
        // them.
        ASSERT_GE(all.end() - label, 3) << c.label;
        EXPECT_EQ(std::vector<std::string>(label + 1, label + 3), c.cells) << c.label;
    }
}

// A value is text from a file: markup in it reaches the page as characters.
TEST(ComparePage, ValuesAreEscaped)
{
    CompareCase data{};
    // Vph carries <, >, " and &, and LOS[1] carries &. All four must come out as entities, and no
    // literal "<b>" may reach the page.
    data.Vph = "<b>\"&\"</b>";
    data.LOS[1] = "A&B";
    CompareGroups groups{};
    // Group 3 is the speed row and group 21 the level-of-service rows, where LOS[1] is the first
    // column on the T page.
    groups[3] = groups[21] = true;
    std::string page = comparisonPage(WorksheetKind::TJunction, {&data, nullptr, nullptr}, groups, {}, zh().page);
    EXPECT_NE(page.find("center\">&lt;b&gt;&quot;&amp;&quot;&lt;/b&gt;          kph</td>\r\n"), std::string::npos);
    EXPECT_NE(page.find("center\">A&amp;B          級</td>\r\n"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
}

// The T page's result columns are movement 4 and approach 3, labelled as such.
TEST(ComparePage, TJunctionResultColumnsAreLabelledByWhatTheyHold)
{
    CompareGroups groups{};
    groups[21] = true;
    // With only group 21 on, the T page shows its two level-of-service rows. Their values are
    // LOS[1] "D" and LOS[2] "F" from the T-junction file, while LOS[0] and LOS[3] are empty and
    // not shown.
    auto rows =
        bodyRows(comparisonPage(WorksheetKind::TJunction, {&tJunction(), nullptr, nullptr}, groups, {}, zh().page));
    const std::string td = "<td width=100 align=\"center\">";
    EXPECT_EQ(rows, (std::vector<std::string>{"<tr><th width=200 align=\"center\">輸入條件</th></tr>",
                                              "<tr><th width=200 align=\"center\">輸出結果</th></tr>",
                                              "<tr><td width=200 align=\"center\">服務水準(方向二幹道)</td>",
                                              td + "D          級</td>",
                                              "<tr><td width=200 align=\"center\">服務水準(方向三支道)</td>",
                                              td + "F          級</td>"}));
}

}  // namespace
