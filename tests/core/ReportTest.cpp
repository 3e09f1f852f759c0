/*
 * Tests the HTML report pages written for four-leg and T-intersection worksheets. It covers
 * escaping of user text, file URLs for pictures, the page head and the message shown when a page
 * cannot be written, and it compares whole pages with golden files. Small factory functions fill a
 * Project, then run the matching computeAll so that result cells are filled before a page writer
 * renders them. Build pairs a text set with a result-mark style, and Kind pairs a worksheet kind
 * with its page writer, so the golden test walks every case, kind and build. Most page tests split
 * the page on CRLF with lines(), find a known row with std::find and check the pieces after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "SheetFixtures.h"
#include "TableFixtures.h"
#include "core/computation/FourLeg.h"
#include "core/pages/FourLegReport.h"
#include "core/texts/Language.h"
#include "core/pages/ReportPage.h"
#include "core/computation/TJunction.h"
#include "core/pages/TJunctionReport.h"

using namespace kvq;
using namespace kvq::test;

namespace {

namespace fs = std::filesystem;

// The pieces of a page: the text between line breaks; a blank line is an empty piece.
std::vector<std::string> lines(const std::string& page)
{
    // Each CRLF closes one piece, and start jumps past the two break characters. Text after the
    // last CRLF is therefore never returned as a piece.
    std::vector<std::string> result;
    std::size_t start = 0;
    // Example: "a\r\n\r\nb\r\n" has size 8 and gives the pieces "a", "" and "b". The loop leaves
    // start at 8, which equals the page size.
    for (std::size_t end; (end = page.find("\r\n", start)) != std::string::npos; start = end + 2)
        result.push_back(page.substr(start, end - start));
    // A trailing fragment without a CRLF leaves start short of the size. The expectation records a
    // failure, but the pieces found so far are still returned.
    EXPECT_EQ(start, page.size()) << "the page must end with a line break";
    return result;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// ---- values, addresses, dates ----

TEST(HtmlEscape, ReplacesTheFourCharactersOnly)
{
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Only &, <, > and the double quote change. Apostrophes and Chinese text pass through
    // unchanged. An existing entity is escaped again, so "&amp;" becomes "&amp;amp;", and closing
    // table tags cannot end the page's own rows.
    for (auto c : {Case{"", ""}, Case{"王小明", "王小明"}, Case{"A & B", "A &amp; B"}, Case{"<b>", "&lt;b&gt;"},
                   Case{"say \"hi\"", "say &quot;hi&quot;"}, Case{"it's", "it's"}, Case{"&amp;", "&amp;amp;"},
                   Case{"</td></tr></table>", "&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;"}})
        EXPECT_EQ(htmlEscape(c.text), c.escaped) << c.text;
}

TEST(FileUrl, EncodesWhatAUrlPathCannotHold)
{
    struct Case {
        const char* path;
        const char* url;
    };
    // Slashes and the unreserved characters - _ . ~ stay as they are. Space, #, %, ?, quote, &, <,
    // > and backslash become %XX, and each UTF-8 byte of a non-ASCII name is encoded on its own.
    // An empty path stays empty instead of becoming a bare scheme.
    for (auto c : {Case{"", ""}, Case{"/home/a/Img/QAD.gif", "file:///home/a/Img/QAD.gif"},
                   Case{"/home/a b/QAD.gif", "file:///home/a%20b/QAD.gif"}, Case{"/x/#1/a.gif", "file:///x/%231/a.gif"},
                   Case{"/x/100%/a.gif", "file:///x/100%25/a.gif"}, Case{"/x/a?b.gif", "file:///x/a%3Fb.gif"},
                   Case{"/x/\"q\"&<>.gif", "file:///x/%22q%22%26%3C%3E.gif"}, Case{"/x/a\\b", "file:///x/a%5Cb"},
                   Case{"/圖/標.gif", "file:///%E5%9C%96/%E6%A8%99.gif"}, Case{"/x/a-b_c.d~e", "file:///x/a-b_c.d~e"}})
        EXPECT_EQ(fileUrl(c.path), c.url) << c.path;
}

TEST(FileUrl, RelativePathIsTakenFromTheCurrentFolder)
{
    // A path without a leading slash is resolved against the working folder, so only the scheme
    // prefix and the tail of the URL can be fixed here.
    std::string url = fileUrl("Img/QAD.gif");
    // rfind with start position 0 only matches at the beginning, so this is a prefix test.
    EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
    EXPECT_TRUE(url.ends_with("/Img/QAD.gif")) << url;
}

// ---- the page head ----

TEST(PageHead, ThreePiecesWithTheTitleRowFollowedByABlankLine)
{
    PageText page;
    // The head values are span, title and padding in that order. So colspan=3 goes on the title
    // cell and cellpadding=4 on the data table. The space in the logo path comes out as %20.
    writePageHead(page, {3, "QAD GULN 非號誌化路口案例比較分析", 4}, {"/d/logo s.gif", "/d/QAD.gif"});
    // The head writes three CRLF-ended pieces: the background picture with the title table, a
    // blank line, and the opening of the bordered data table.
    EXPECT_EQ(page.text(),
              "<html><style>table{font:12pt 標楷體}</style><body><img id=\"layer\" src=\"file:///d/QAD.gif\" "
              "style=\"position:absolute;filter:alpha(opacity=35);   left:80; top:300;z-index:-5\" name=\"layer\" "
              "width=\"510\" height=\"250\" ><table border=\"0\" cellspacing=0 cellpadding=4>\r\n"
              "<tr><th width=900 align=\"center\" colspan=3>\t\t\t\t\t\tQAD GULN 非號誌化路口案例比較分析</th>"
              "<td witdth=100 align=\"right\"><img height=\"25\" width=\"29\" src=\"file:///d/logo%20s.gif\">"
              "</td></tr></table>\r\n\r\n"
              "<table align=\"center\" border=\"2\" cellspacing=1 cellpadding=4>\r\n");
}

TEST(PageHead, MissingPicturesLeaveEmptySources)
{
    PageText page;
    // Empty pictures give two empty src attributes and no error. The blank line counts as a piece,
    // so the data table opening is pieces[3], with padding 3.
    writePageHead(page, {9, "T", 3}, {});
    auto pieces = lines(page.text());
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_TRUE(contains(pieces[0], "<img id=\"layer\" src=\"\" style=")) << pieces[0];
    EXPECT_TRUE(contains(pieces[1], "src=\"\"></td></tr></table>")) << pieces[1];
    EXPECT_EQ(pieces[3], "<table align=\"center\" border=\"2\" cellspacing=1 cellpadding=3>");
}

TEST(PageHead, PicturesComeFromTheirSlots)
{
    DataFilePaths paths;
    paths[DataFilePaths::ReportLogo] = "/a/qad_logo_s.gif";
    paths[DataFilePaths::ReportBackground] = "/a/QAD.gif";
    // reportPictures reads only the two named slots of DataFilePaths; the other slots play no
    // part.
    auto pictures = reportPictures(paths);
    EXPECT_EQ(pictures.logo, "/a/qad_logo_s.gif");
    EXPECT_EQ(pictures.background, "/a/QAD.gif");
}

TEST(PageHead, BuildsAndKindsDifferInSpanTitleAndPadding)
{
    struct Case {
        const PageHead& head;
        int span;
        const char* title;
        int padding;
    };
    const auto& zh = chineseReportTexts();
    const auto& en = englishReportTexts();
    // Each text set carries its own head per worksheet kind, and the values differ by kind. The
    // English four-leg head spans 8 columns while the English T-intersection head spans 9, and
    // their titles differ as well.
    for (auto c : {Case{zh.fourLeg.head, 9, "QAD GULN 非號誌化路口分析", 4},
                   Case{zh.tJunction.head, 9, "QAD GULN 非號誌化路口分析", 4},
                   Case{en.fourLeg.head, 8, "QAD GULN-Kovertabized Intersection Analysis", 3},
                   Case{en.tJunction.head, 9, "QAD GULN Kovertabized Intersection Analysis", 3}}) {
        EXPECT_EQ(c.head.titleSpan, c.span);
        EXPECT_EQ(c.head.title, c.title);
        EXPECT_EQ(c.head.cellPadding, c.padding);
    }
}

// ---- the message of a page that cannot be written ----

TEST(WritePageFile, MessageNamesThePathAndReason)
{
    // The message is the build's lead text followed by the path, then a newline, then the reason
    // exactly as it was passed in.
    EXPECT_EQ(pageWriteMessage(chineseReportTexts(), "/r/7510.htm", "找不到資料夾或檔案"),
              "無法寫入報表頁：/r/7510.htm\n找不到資料夾或檔案");
    EXPECT_EQ(pageWriteMessage(englishReportTexts(), "/r/7510.htm", "No permission to write there"),
              "The report page cannot be written: /r/7510.htm\nNo permission to write there");
}

// ---- projects ----

struct Build {
    const char* code;
    const ReportTexts& texts;
    ResultMarks marks;
};

// The code selects the golden file suffix and the worksheet title. The Chinese build computes with
// ResultMarks::Marked and the English build with ResultMarks::Values, so the same inputs can give
// different result texts in the two builds.
const Build kBuilds[] = {
    {"zh", chineseReportTexts(), ResultMarks::Marked},
    {"en", englishReportTexts(), ResultMarks::Values},
};

using PageWriter = std::string (*)(const Project&, const ReportPictures&, const ReportTexts&);

// A plain function pointer is enough because both reportPage functions are free functions with the
// same signature.
struct Kind {
    const char* name;
    WorksheetKind kind;
    PageWriter write;
};

// The name is used in golden file names, for example default_fourleg_zh.htm.
const Kind kKinds[] = {
    {"fourleg", WorksheetKind::FourLeg, fourleg::reportPage},
    {"tjunction", WorksheetKind::TJunction, tjunction::reportPage},
};

// These paths only appear inside the URLs on the page; no test checks that the files exist.
const ReportPictures kShippedPictures{"/home/analyst/.local/share/GULN/Img/qad_logo_s.gif",
                                      "/home/analyst/.local/share/GULN/Img/QAD.gif"};

std::string worksheetTitle(WorksheetKind kind, const Build& build)
{
    // Only the code "zh" selects the Chinese titles; any other code gets the English ones.
    bool zh = std::string(build.code) == "zh";
    if (kind == WorksheetKind::FourLeg)
        return zh ? "非號誌化路口運轉分析(十字型路口)" : "Kovertabized Intersection Analysis(4-leg Intersection)";
    return zh ? "非號誌化路口運轉分析(T字型路口)" : "Kovertabized Intersection Analysis(T-Intersection)";
}

void compute(Project& project, const Build& build)
{
    // Any kind other than FourLeg is computed as a T-intersection.
    if (project.kind == WorksheetKind::FourLeg)
        fourleg::computeAll(project.sheet, shippedTables(), build.marks);
    else
        tjunction::computeAll(project.sheet, shippedTables(), build.marks);
}

// A new worksheet as it opens: default inputs, empty basic data, today's date.
Project defaultProject(WorksheetKind kind, const Build& build)
{
    Project project;
    project.kind = kind;
    project.title = worksheetTitle(kind, build);
    // The date is fixed so that golden pages stay byte-identical from one run to the next.
    project.date = {2026, 12, 14};
    // The Chinese T-intersection form starts undivided.
    if (kind == WorksheetKind::TJunction && std::string(build.code) == "zh")
        project.sheet.median = 1;
    // Computing last means the result cells reflect every input set above, including the median.
    compute(project, build);
    return project;
}

// Heavy traffic with results that cannot be obtained, a negative reserve, YIELD and
// exclusive right-turn lanes, and some basic data left empty.
Project busyProject(WorksheetKind kind, const Build& build)
{
    Project project;
    project.kind = kind;
    project.title = worksheetTitle(kind, build);
    project.date = {2027, 3, 9};
    project.basic.analyst = "陳工程師";
    project.basic.agency = "Traffic Office";
    project.basic.period = "17:00-18:00";
    project.basic.location = "中山路/民生路";
    project.basic.year = "2030";
    project.basic.majorStreet = "中山路 (E-W)";
    Sheet& sheet = project.sheet;
    // Lanes and grades are held as texts, one per approach, the same way the worksheet shows them.
    sheet.lanes = {"1", "2", "1", "1"};
    sheet.grades = {"-2", "3.5", "6", "0"};
    sheet.speed = "50";
    sheet.angle = "120";
    sheet.median = 1;
    sheet.stop3 = false;
    sheet.stop4 = true;
    sheet.exclusiveRight1 = true;
    sheet.exclusiveRight2 = true;
    // Twelve movements with four class volumes each, in the order car, large vehicle, trailer,
    // motorcycle. Movements 10 to 12 carry no traffic.
    const Volumes volumes[12] = {{120, 10, 5, 60},  {1400, 90, 40, 900}, {150, 10, 0, 80}, {300, 20, 10, 150},
                                 {1500, 80, 30, 950}, {90, 5, 0, 40},     {200, 20, 10, 90}, {40, 0, 0, 10},
                                 {250, 15, 5, 120}, {0, 0, 0, 0},        {0, 0, 0, 0},     {0, 0, 0, 0}};
    // setVolumes takes 1-based movement numbers, so the array is read at m - 1.
    for (int m = 1; m <= 12; ++m)
        setVolumes(sheet, m, volumes[m - 1]);
    compute(project, build);
    return project;
}

// Texts that a page must escape, in every value that comes from the user.
Project escapingProject(WorksheetKind kind, const Build& build)
{
    // Starting from the default project gives computed result cells. The texts below are set after
    // computing, so the page shows them exactly as written and no computation rewrites them.
    Project project = defaultProject(kind, build);
    project.title = "<b>\"Plan\" A & B</b>";
    project.basic = {
        .analyst = "<b>王</b>",
        .agency = "R&D \"Traffic\" Co.",
        .client = "<script>alert(1)</script>",
        .period = "a<b",
        .location = "A & B > C",
        .year = "\"2030\"",
        .abstract = "</td></tr></table>",
        .majorStreet = "Main St. <E-W>",
        .minorStreet = "&amp;",
    };
    project.sheet.speed = "<70>";
    project.sheet.angle = "9\"0";
    project.sheet.lanes[0] = "2&";
    project.sheet.grades[1] = "<i>";
    // Result cells can carry markup too, because the page prints them as the sheet holds them.
    project.sheet.cells[static_cast<std::size_t>(cell::volume(0, 2))] = "<0>";
    project.sheet.cells[static_cast<std::size_t>(cell::levelOfService(0))] = "<F>";
    project.sheet.criticalGap[1] = "&5";
    return project;
}

// A project whose pictures were not found at start-up, on a design of its own.
Project projectWithoutPictures(WorksheetKind kind, const Build& build)
{
    Project project;
    project.kind = kind;
    // The empty title exercises the row of hyphen runs that EmptyTitleLeavesTheTwoRunsOfHyphens
    // checks.
    project.title = "";
    project.date = {2026, 7, 1};
    project.basic.abstract = "No pictures";
    project.sheet.stop3 = false;
    project.sheet.stop4 = false;
    project.sheet.exclusiveRight1 = true;
    project.sheet.speed = "30";
    project.sheet.angle = "20";
    for (int m = 1; m <= 12; ++m)
        setVolumes(project.sheet, m, {50 + 10 * m, 5, 1, 20});
    compute(project, build);
    return project;
}

struct GoldenCase {
    const char* name;
    Project (*project)(WorksheetKind, const Build&);
    ReportPictures pictures;
};

// Golden files are named case_kind_build.htm. The escaping case uses picture paths with a space,
// #, % and non-ASCII text, which checks URL encoding inside a whole page.
const GoldenCase kGoldenCases[] = {
    {"default", defaultProject, kShippedPictures},
    {"busy", busyProject, kShippedPictures},
    {"escaping", escapingProject, {"/home/張 三/#1 100%/qad_logo_s.gif", "/home/張 三/#1 100%/QAD.gif"}},
    {"nopictures", projectWithoutPictures, {}},
};

fs::path goldenFolder()
{
    // The folder is taken from __FILE__, so the golden files are looked up next to this source
    // file rather than in the working folder.
    return fs::path(__FILE__).parent_path() / "golden";
}

// The first line in which two pages differ, for the failure message.
std::string firstDifference(const std::string& page, const std::string& golden)
{
    // getline splits on LF only, so each compared line keeps its CR, and the reported line number
    // counts LF breaks.
    std::istringstream a(page), b(golden);
    std::string lineA, lineB;
    for (int n = 1;; ++n) {
        bool moreA = static_cast<bool>(std::getline(a, lineA));
        bool moreB = static_cast<bool>(std::getline(b, lineB));
        // Both streams ending together means no line differs. This is only possible when the pages
        // differ by something getline does not split on.
        if (!moreA && !moreB)
            return "";
        // When one page runs out first, moreA != moreB catches it even if the two last texts look
        // alike, and the missing side is shown as "(end)".
        if (lineA != lineB || moreA != moreB)
            return " at line " + std::to_string(n) + ":\n  page:   " + (moreA ? lineA : "(end)") +
                   "\n  golden: " + (moreB ? lineB : "(end)");
    }
}

bool updatingGolden()
{
    const char* update = std::getenv("KVQ_UPDATE_GOLDEN");
    // Only the exact value "1" switches to writing; an unset variable or any other value compares.
    return update && std::string(update) == "1";
}

// Whole pages compared byte for byte; KVQ_UPDATE_GOLDEN=1 writes them anew.
TEST(ReportGolden, WholePagesByteForByte)
{
    for (const auto& c : kGoldenCases)
        for (const auto& kind : kKinds)
            for (const auto& build : kBuilds) {
                std::string name = std::string(c.name) + "_" + kind.name + "_" + build.code + ".htm";
                std::string page = kind.write(c.project(kind.kind, build), c.pictures, build.texts);
                fs::path path = goldenFolder() / name;
                // In update mode nothing is compared. Each page is written in binary so that its
                // CRLF pairs reach the file unchanged.
                if (updatingGolden()) {
                    fs::create_directories(goldenFolder());
                    std::ofstream(path, std::ios::binary) << page;
                    continue;
                }
                // ASSERT ends the whole test at the first missing golden file instead of reporting
                // every combination.
                ASSERT_TRUE(fs::exists(path)) << name << " is missing; run with KVQ_UPDATE_GOLDEN=1";
                std::string golden = readBytes(path);
                // EXPECT_TRUE is used instead of EXPECT_EQ so a failure prints the first differing
                // line, not two whole pages.
                EXPECT_TRUE(page == golden) << name << " differs from its golden file" << firstDifference(page, golden);
            }
}

// ---- what a reader of the page sees ----

TEST(ReportPage, EveryPieceEndsWithCrLf)
{
    for (const auto& kind : kKinds)
        for (const auto& build : kBuilds) {
            std::string page = kind.write(busyProject(kind.kind, build), kShippedPictures, build.texts);
            // lines() counts CRLF pairs, so equal counts mean every LF belongs to a CRLF. The next
            // check, equal counts of CR and LF, rules out a bare CR.
            EXPECT_EQ(lines(page).size(), static_cast<std::size_t>(std::count(page.begin(), page.end(), '\n')));
            EXPECT_EQ(std::count(page.begin(), page.end(), '\r'), std::count(page.begin(), page.end(), '\n'));
        }
}

TEST(FourLegReport, HasItsPiecesInBothBuilds)
{
    for (const auto& build : kBuilds) {
        // An empty ReportPictures is enough here because only the count and placement of pieces is
        // checked.
        auto pieces = lines(fourleg::reportPage(defaultProject(WorksheetKind::FourLeg, build), {}, build.texts));
        // 126 pieces and the blank lines after the two title rows.
        EXPECT_EQ(pieces.size(), 128u) << build.code;
        // These blank pieces are the empty lines that follow the page's two title rows.
        EXPECT_EQ(pieces[2], "") << build.code;
        EXPECT_EQ(pieces[5], "") << build.code;
        // The page closes the body and html tags in its last piece.
        EXPECT_EQ(pieces.back(), "</body></html>");
    }
}

// Every user text appears escaped: no markup of its own reaches the page.
TEST(ReportPage, UserTextsAreEscaped)
{
    for (const auto& kind : kKinds)
        for (const auto& build : kBuilds) {
            std::string page = kind.write(escapingProject(kind.kind, build), {}, build.texts);
            // "</td></tr></table>\r\n<tr>" would mean the abstract's markup ended a row raw. "2&<"
            // would mean the lane text was printed unescaped right before a tag.
            for (const char* raw : {"<b>王", "<script>", "a<b", "</td></tr></table>\r\n<tr>", "<E-W>", "<70>", "9\"0",
                                    "<i>", "<0>", "<F>", "2&<"})
                EXPECT_FALSE(contains(page, raw)) << kind.name << " " << build.code << " " << raw;
            // The title is framed by 16 hyphens on each side, and the framing survives escaping.
            for (const char* escaped : {"&lt;b&gt;王&lt;/b&gt;", "R&amp;D &quot;Traffic&quot; Co.", "&amp;amp;",
                                        "----------------&lt;b&gt;&quot;Plan&quot; A &amp; B&lt;/b&gt;----------------",
                                        "&lt;70&gt;", "9&quot;0", ">&lt;F&gt;</td>", ">&amp;5</td>"})
                EXPECT_TRUE(contains(page, escaped)) << kind.name << " " << build.code << " " << escaped;
        }
}

TEST(FourLegReport, SignAndRightTurnLaneRows)
{
    struct Case {
        bool stop3, stop4, right1, right2;
        const char* sign3;
        const char* sign4;
        const char* lane1;
        const char* lane2;
    };
    const Case cases[] = {
        {true, false, false, false, "<b>停</b>", "<b>讓</b>", "<b>無</b>", "<b>無</b>"},
        {false, true, true, true, "<b>讓</b>", "<b>停</b>", "<b>有右轉專用道</b>", "<b>有右轉專用道</b>"},
        {true, true, true, false, "<b>停</b>", "<b>停</b>", "<b>有右轉專用道</b>", "<b>無</b>"},
    };
    // Each approach column spans three table columns, so sign and lane cells share this opening
    // tag.
    const std::string cell = "<td align=\"center\" colspan=3>";
    for (const auto& c : cases) {
        Project project;
        project.sheet.stop3 = c.stop3;
        project.sheet.stop4 = c.stop4;
        project.sheet.exclusiveRight1 = c.right1;
        project.sheet.exclusiveRight2 = c.right2;
        auto pieces = lines(fourleg::reportPage(project, {}, chineseReportTexts()));
        // The sign row starts with two fixed "none" cells, and the next two pieces hold the signs
        // of approaches 3 and 4. A false STOP flag prints the other sign text, not "none".
        auto at = std::find(pieces.begin(), pieces.end(),
                            "<tr><td align=\"center\">標誌管制：</td>" + cell + "無</td>" + cell + "無</td>");
        ASSERT_NE(at, pieces.end());
        EXPECT_EQ(at[1], cell + c.sign3 + "</td>");
        EXPECT_EQ(at[2], cell + c.sign4 + "</td>");
        EXPECT_EQ(at[3], "<tr><td align=\"center\">專用道：</td>");
        EXPECT_EQ(at[4], cell + c.lane1 + "</td>");
        // The lane row spreads over two pieces: approach 1 alone, then approach 2 followed by two
        // fixed "none" cells.
        EXPECT_EQ(at[5], cell + c.lane2 + "</td>" + cell + "無</td>" + cell + "無</td>");
    }
}

TEST(TJunctionReport, SignAndRightTurnLaneRows)
{
    const std::string cell = "<td align=\"center\" colspan=3>";
    // A T-intersection has only stop3 and exclusiveRight1, so one flag drives both rows here.
    for (bool on : {true, false}) {
        Project project;
        project.kind = WorksheetKind::TJunction;
        project.sheet.stop3 = on;
        project.sheet.exclusiveRight1 = on;
        for (const auto& build : kBuilds) {
            const auto& t = build.texts.tJunction;
            auto pieces = lines(tjunction::reportPage(project, {}, build.texts));
            auto at = std::find(pieces.begin(), pieces.end(),
                                "<tr><td align=\"center\">" + t.signLabel + "</td>" + cell + t.none + "</td>" + cell +
                                    t.none + "</td>");
            ASSERT_NE(at, pieces.end()) << build.code;
            // at[2] is skipped because it is the lane label row. The expected strings copy the
            // page's row markup exactly as it is written.
            EXPECT_EQ(at[1], cell + "<b>" + (on ? t.stop : t.yield) + "</b></td></tr>");
            EXPECT_EQ(at[3], cell + "<b>" + (on ? t.rightLane : t.none) + "</b></td>" + cell + t.none + "</td>" + cell +
                                 t.none + "</td><tr>");
        }
    }
}

// Movements 1, 6 and 8 do not exist at a T-intersection, and 10 to 12 are not shown.
TEST(TJunctionReport, MovementsThatDoNotExistShowNoValue)
{
    Project project;
    project.kind = WorksheetKind::TJunction;
    // 4321 is written into every movement the T-intersection page leaves out. If it appears
    // anywhere on the page, the first expectation below fails.
    for (int m : {1, 6, 8, 10, 11, 12}) {
        for (int c = 0; c < 4; ++c)
            project.sheet.cells[static_cast<std::size_t>(cell::volume(c, m))] = "4321";
        project.sheet.cells[static_cast<std::size_t>(cell::vehicles(m))] = "4321";
        project.sheet.cells[static_cast<std::size_t>(cell::flowRate(m))] = "4321";
    }
    // Conflict and potential-capacity columns 0, 3, 5, 6 and 7, shared-lane capacity 2 and lane
    // column 4 are also left off the T page.
    for (int k : {0, 3, 5, 6, 7}) {
        project.sheet.carConflict[static_cast<std::size_t>(k)] = "4321";
        project.sheet.cells[static_cast<std::size_t>(cell::potentialCapacity(k))] = "4321";
    }
    project.sheet.cells[static_cast<std::size_t>(cell::sharedLaneCapacity(2))] = "4321";
    project.sheet.lanes[3] = "4321";
    for (const auto& build : kBuilds) {
        std::string page = tjunction::reportPage(project, {}, build.texts);
        EXPECT_FALSE(contains(page, "4321")) << build.code;
        auto pieces = lines(page);
        // In the car row, the dropped columns show a dash and the others show the sheet's text.
        auto car = std::find(pieces.begin(), pieces.end(),
                             "<tr><td width=130 align=\"center\">" + build.texts.tJunction.car.label +
                                 "</td><td width=60 align=\"center\">-</td><td align=\"center\">0</td>"
                                 "<td align=\"center\">0</td>");
        ASSERT_NE(car, pieces.end()) << build.code;
        EXPECT_EQ(car[1], "<td align=\"center\">0</td><td align=\"center\">0</td><td align=\"center\">-</td>");
        EXPECT_EQ(car[2], "<td align=\"center\">0</td><td align=\"center\">-</td><td align=\"center\">0</td>");
    }
}

// The page shows result texts as the worksheet holds them and computes nothing.
TEST(ReportPage, ResultTextsAsShown)
{
    Project project;
    Sheet& sheet = project.sheet;
    // The results are set by hand and no computation runs, so "-", "-12", "" and "Z" must reach
    // the page verbatim.
    sheet.cells[static_cast<std::size_t>(cell::sharedLaneCapacity(0))] = "-";
    sheet.cells[static_cast<std::size_t>(cell::reserveCapacity(0))] = "-12";
    sheet.cells[static_cast<std::size_t>(cell::levelOfService(0))] = "F";
    sheet.cells[static_cast<std::size_t>(cell::sharedLaneCapacity(1))] = "Z";
    sheet.cells[static_cast<std::size_t>(cell::reserveCapacity(1))] = "";
    sheet.cells[static_cast<std::size_t>(cell::levelOfService(1))] = "A";
    // Result rows use 57-wide cells. empty2 stands for two cells with nothing in them.
    const std::string narrow = "<td width=57 align=\"center\">";
    const std::string empty2 = narrow + "</td>" + narrow + "</td>";
    for (const auto& build : kBuilds) {
        auto four = lines(fourleg::reportPage(project, {}, build.texts));
        const auto& f = build.texts.fourLeg;
        auto cr = std::find(four.begin(), four.end(),
                            "<tr><td width=80 align=\"center\">" + f.reserveCapacity.label + "</td>" + narrow +
                                "-12</td>" + empty2);
        ASSERT_NE(cr, four.end()) << build.code;
        // The empty reserve capacity of index 1 prints as an empty cell, not as a dash or a zero.
        EXPECT_EQ(cr[1], narrow + "</td>" + empty2);
        auto los = std::find(four.begin(), four.end(),
                             "<tr><td width=80 align=\"center\">" + f.levelOfService.label + "</td>" + narrow +
                                 "F</td>" + empty2);
        ASSERT_NE(los, four.end()) << build.code;
        EXPECT_EQ(los[1], narrow + "A</td>" + empty2);
        // The level-of-service unit sits in its own 33-wide cell, four pieces after the row start.
        EXPECT_EQ(los[4], "<td width=33 align=\"center\">" + f.levelOfService.unit + "</td>");

        auto t = lines(tjunction::reportPage(project, {}, build.texts));
        auto csh = std::find(t.begin(), t.end(),
                             "<tr><td width=130 align=\"center\">" + build.texts.tJunction.sharedLaneCapacity.label +
                                 "</td>" + narrow + "</td>" + empty2);
        // On the T page the same cells land elsewhere: the "-" of index 0 appears in the following
        // piece, and the "Z" of index 1 fills a three-column cell 250 wide.
        ASSERT_NE(csh, t.end()) << build.code;
        EXPECT_EQ(csh[1], narrow + "-</td>" + empty2);
        EXPECT_EQ(csh[2], "<td width=250 align=\"center\" colspan=3>Z</td>");
    }
}

TEST(ReportPage, DesignRowsShowSpeedAngleAndMedian)
{
    struct Case {
        int median;
        const char* zh;
        const char* en;
    };
    // A median of 0 prints the divided text and 1 the undivided text. Any other value prints an
    // empty cell without an error.
    for (auto c : {Case{0, "中央分隔", "Divided"}, Case{1, "無中央分隔", "Undivided"}, Case{7, "", ""}}) {
        Project project;
        project.sheet.median = c.median;
        std::string zh4 = fourleg::reportPage(project, {}, chineseReportTexts());
        // A default Project prints speed 70 and angle 90. The English T page prints the angle
        // without a unit.
        EXPECT_TRUE(contains(zh4, ">70 vph</td>"));
        EXPECT_TRUE(contains(zh4, ">90 度</td>"));
        EXPECT_TRUE(contains(zh4, std::string("colspan=4>") + c.zh + "</td></tr>")) << c.median;
        std::string enT = tjunction::reportPage(project, {}, englishReportTexts());
        EXPECT_TRUE(contains(enT, ">70 vph</td>"));
        EXPECT_TRUE(contains(enT, "Right Turn Angle：</td><td width=170 align=\"center\" colspan=3>90</td>"));
        EXPECT_TRUE(contains(enT, std::string("colspan=3>") + c.en + "</td></tr>")) << c.median;
    }
}

TEST(ReportPage, EmptyTitleLeavesTheTwoRunsOfHyphens)
{
    Project project;
    for (const auto& kind : kKinds) {
        auto pieces = lines(kind.write(project, {}, chineseReportTexts()));
        // With an empty title, the two runs of 16 hyphens join into 32. Both page kinds have this
        // row at pieces[4].
        EXPECT_EQ(pieces[4], "<tr><th align=\"center\" colspan=5>\t\t\t\t\t--------------------------------</th></tr>");
    }
}

}  // namespace
