#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/DataFilePaths.h"
#include "core/pages/FourLegReport.h"
#include "core/texts/Language.h"
#include "core/models/Project.h"
#include "core/files/ProjectFile.h"
#include "core/texts/ReportTexts.h"
#include "core/pages/TJunctionReport.h"

// What the fuzz targets share: the input read as a row of choices and texts, and a
// broken property ending the run as a crash does, so that libFuzzer keeps the input.
namespace kvq::fuzz {

inline void check(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

// The input, taken from the front.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return rest_.empty(); }
    std::string_view rest() const { return rest_; }

    // A number from 0 to count - 1; 0 once the input is used up.
    int pick(int count)
    {
        if (rest_.empty() || count <= 0)
            return 0;
        const auto byte = static_cast<unsigned char>(rest_.front());
        rest_.remove_prefix(1);
        return byte % count;
    }

    // The text up to the next zero byte, which is used up too, or the rest.
    std::string text()
    {
        const auto end = rest_.find('\0');
        std::string taken(rest_.substr(0, end));
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return taken;
    }

  private:
    std::string_view rest_;
};

// Every "<...>" of a page, in order.
inline std::vector<std::string> pageTags(std::string_view page)
{
    std::vector<std::string> tags;
    for (std::size_t at = page.find('<'); at != std::string_view::npos; at = page.find('<', at + 1))
        tags.emplace_back(page.substr(at, page.find('>', at) - at));
    return tags;
}

// The text with "&", "<", ">" and the double quote made letters.
inline std::string withoutMarkup(std::string text)
{
    for (char& c : text)
        if (c == '&' || c == '<' || c == '>' || c == '"')
            c = 'x';
    return text;
}

// The project with every free text (title, basic data) without markup: its page has the
// same tags as the project's own exactly when no text of the project opens a tag there.
inline Project withoutMarkup(Project project)
{
    project.title = withoutMarkup(project.title);
    BasicData& b = project.basic;
    for (std::string* text : {&b.analyst, &b.agency, &b.client, &b.period, &b.location, &b.year, &b.abstract,
                              &b.majorStreet, &b.minorStreet})
        *text = withoutMarkup(*text);
    return project;
}

// The tables and pictures that ship with the program.
inline const DataFilePaths& shippedPaths()
{
    static const DataFilePaths paths = [] {
        DataFilePaths p;
        const std::string data = KVQ_DATA_DIR;
        p[DataFilePaths::PotentialCapacityTable] = data + "/KVQPcap.ini";
        p[DataFilePaths::ImpedanceTable] = data + "/KVQPfac.ini";
        p[DataFilePaths::PceTable] = data + "/KVQPcu.ini";
        p[DataFilePaths::DefaultPceTable] = data + "/KVQPcuDef.ini";
        p[DataFilePaths::ReportLogo] = data + "/qad_logo_s.gif";
        p[DataFilePaths::ReportBackground] = data + "/QAD.gif";
        return p;
    }();
    return paths;
}

// What a worksheet holds: saved, it reads back to the same file, and its report page
// has the program's tags only.
inline void checkWorksheetProject(const Project& project, const Language& language)
{
    const ProjectText saved = projectFileText(project);
    check(!saved.error, "a worksheet's project can be saved");
    const ProjectReading opened = parseProjectFile(saved.text);
    check(opened.project.has_value(), "a saved project opens");
    // The title is the worksheet's own, not the file's.
    Project reopened = *opened.project;
    reopened.title = project.title;
    check(projectFileText(reopened).text == saved.text, "a saved project opens with the values saved");

    const auto page = project.kind == WorksheetKind::FourLeg ? fourleg::reportPage : tjunction::reportPage;
    const ReportPictures pictures{shippedPaths()[DataFilePaths::ReportLogo],
                                  shippedPaths()[DataFilePaths::ReportBackground]};
    check(pageTags(page(project, pictures, *language.report)) ==
              pageTags(page(withoutMarkup(project), pictures, *language.report)),
          "no text of the project opens a tag on its page");
}

}  // namespace kvq::fuzz
