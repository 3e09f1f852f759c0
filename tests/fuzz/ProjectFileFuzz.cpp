#include "FuzzSupport.h"
#include "core/models/FourLegModel.h"
#include "core/texts/FourLegTexts.h"
#include "core/texts/ProjectFileTexts.h"
#include "core/models/TJunctionModel.h"
#include "core/texts/TJunctionTexts.h"

// The project file reader on any bytes. A refusal has its message; what it takes, the
// writer writes back and that reads back to the same values; the worksheet it opens
// in holds what it can save and shows no tag the file brought.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kvq;
    const ProjectReading reading = parseProjectFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reading) {
        for (const ProjectFileTexts* texts : {&chineseProjectFileTexts(), &englishProjectFileTexts()}) {
            const std::string message = texts->message(reading.error);
            fuzz::check(!message.empty(), "a refused file has its message");
            fuzz::check(message.size() < 512, "a refused file's message quotes its value short");
        }
        return 0;
    }
    const Project& project = *reading.project;
    const ProjectText written = projectFileText(project);
    fuzz::check(!written.error, "what the reader takes, the writer writes");
    const ProjectReading again = parseProjectFile(written.text);
    fuzz::check(again.project.has_value() && projectFileText(*again.project).text == written.text,
                "what the writer writes reads back to the same values");

    const Date today{2024, 5, 17};
    for (const Language* language : {&chineseLanguage(), &englishLanguage()}) {
        if (project.kind == WorksheetKind::FourLeg) {
            FourLegModel model(fuzz::shippedPaths(), *language, *language->fourLeg, today, true);
            model.load(project);
            fuzz::checkWorksheetProject(model.project(), *language);
        } else {
            TJunctionModel model(fuzz::shippedPaths(), *language, *language->tJunction, today, true);
            model.load(project);
            fuzz::checkWorksheetProject(model.project(), *language);
        }
    }
    return 0;
}
