/*
 * Reads up to three project files from the input and turns each accepted one into a comparison
 * case. Each case is also copied with its texts stripped of markup characters. The remaining input
 * bytes choose which comparison groups are ticked. For each row kind, the page built from the
 * loaded cases must have the same tag list as the page built from the stripped copies. Slots whose
 * file was refused stay null in both pointer arrays.
 */
#include "FuzzSupport.h"
#include "core/CompareCase.h"
#include "core/ComparePage.h"
#include "core/CompareTexts.h"

// The comparison's case loader on up to three files (the input's parts between zero
// bytes): a case holds nothing its project's kind lacks, and a comparison page of the
// cases, whichever groups are ticked, has no tag that a file brought.
namespace {

using namespace kvq;

// The result is true when every listed index holds an empty text. An empty index list gives true.
template <std::size_t N> bool allEmpty(const std::array<std::string, N>& texts, std::initializer_list<std::size_t> at)
{
    for (std::size_t i : at)
        if (!texts[i].empty())
            return false;
    return true;
}

// The case is taken by value, and the copy is returned with each listed text group, Vph and Angle
// passed through the markup filter. Fields not listed here keep their values.
TCompareCase withoutMarkup(TCompareCase c)
{
    auto clean = [](auto& texts) {
        for (auto& text : texts)
            text = fuzz::withoutMarkup(text);
    };
    for (auto* texts : {&c.Lannum, &c.Gra, &c.Csh, &c.Cr, &c.LOS})
        clean(*texts);
    for (auto* texts : {&c.Con, &c.Conm, &c.Hw, &c.Cp, &c.VCp, &c.P, &c.Cm})
        clean(*texts);
    for (auto* texts : {&c.Volnum, &c.V})
        clean(*texts);
    for (auto& texts : c.Volumes)
        clean(texts);
    c.Vph = fuzz::withoutMarkup(c.Vph);
    c.Angle = fuzz::withoutMarkup(c.Angle);
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    std::array<TCompareCase, 3> loaded;
    std::array<TCompareCase, 3> plain;
    ComparedCases cases{};
    ComparedCases plainCases{};
    // Each slot takes the next zero-terminated text. The loop stops early once the input runs out,
    // and a refused file leaves its slot null.
    for (std::size_t slot = 0; slot < 3 && !in.empty(); ++slot) {
        const ProjectReading reading = parseProjectFile(in.text());
        if (!reading)
            continue;
        loaded[slot] = compareCase(*reading.project, reading.kindNumber, "case.KVQ");
        const TCompareCase& c = loaded[slot];
        fuzz::check(!c.File.empty() && c.kind() == reading.project->kind, "a case has its file's kind");
        if (c.kind() == WorksheetKind::TJunction)
            fuzz::check(c.Stop4 == 0 && c.Right2 == 0 && allEmpty(c.Lannum, {3}) && allEmpty(c.Gra, {3}) &&
                            allEmpty(c.Con, {0, 3, 5, 6, 7}) && allEmpty(c.Hw, {0, 3, 5, 6, 7}) &&
                            allEmpty(c.Csh, {0, 3}) && allEmpty(c.LOS, {0, 3}),
                        "a T-intersection case holds nothing of a four-leg one");
        plain[slot] = withoutMarkup(c);
        // The pointers refer to the arrays declared above, so they stay valid through the page
        // checks below.
        cases[slot] = &loaded[slot];
        plainCases[slot] = &plain[slot];
    }
    CompareGroups groups{};
    // Each group takes one byte, so byte values 1 to 3 mod 4 tick it. Once the input is used up,
    // pick gives 0 and the group stays unticked.
    for (bool& ticked : groups)
        ticked = in.pick(4) != 0;
    const auto& texts = chineseCompareTexts();
    const ReportPictures pictures{fuzz::shippedPaths()[DataFilePaths::ReportLogo],
                                  fuzz::shippedPaths()[DataFilePaths::ReportBackground]};
    for (WorksheetKind rows : {WorksheetKind::FourLeg, WorksheetKind::TJunction}) {
        for (std::size_t slot = 0; slot < 3; ++slot)
            mixedKindWarnings(slot, cases, texts);
        mixedKindWarning(rows, cases, texts);
        // When the cases cannot be compared, no page is built and the tag check is skipped for
        // this row kind.
        if (comparisonRefusal(cases, texts))
            continue;
        fuzz::check(fuzz::pageTags(comparisonPage(rows, cases, groups, pictures, texts.page)) ==
                        fuzz::pageTags(comparisonPage(rows, plainCases, groups, pictures, texts.page)),
                    "no value of a case opens a tag on the comparison page");
    }
    return 0;
}
