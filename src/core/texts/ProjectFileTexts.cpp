/*
 * Builds the user-facing messages about project files. It names worksheet kinds and value kinds,
 * and fills a refused reading's placeholders from a ProjectFileError. It also words a save's
 * outcome. message() prepares every placeholder value up front and picks the pattern by problem.
 * saveMessage() reports an unsavable value ahead of the write outcome.
 */
#include "core/texts/ProjectFileTexts.h"

#include "core/pages/TextTemplate.h"
#include "core/texts/QuotedText.h"

namespace kvq {

namespace {

// A value quoted in a message: a damaged file may hold anything, so its control
// characters show as "?".
std::string quoted(const std::string& text)
{
    // The text is cut first, so the count uses the original characters. The replacement then swaps
    // bytes in place, and UTF-8 bytes of 0x80 or above are left alone, the ellipsis included.
    std::string shown = quotedText(text);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    return shown;
}

}  // namespace

const std::string& ProjectFileTexts::name(ProjectValue value) const
{
    switch (value) {
    case ProjectValue::Date: return dateName;
    case ProjectValue::Flag: return flagName;
    case ProjectValue::Median: return medianName;
    case ProjectValue::Lanes: return lanesName;
    case ProjectValue::Grade: return gradeName;
    case ProjectValue::Speed: return speedName;
    case ProjectValue::Angle: return angleName;
    case ProjectValue::Volume: return volumeName;
    case ProjectValue::Result: return resultName;
    case ProjectValue::LevelOfService: return levelOfServiceName;
    }
    // Reached only by a value outside the listed cases, which falls back to the result name.
    return resultName;
}

const std::string& ProjectFileTexts::name(WorksheetKind kind) const
{
    // Any kind other than FourLeg takes the T-junction name.
    return kind == WorksheetKind::FourLeg ? fourLegName : tJunctionName;
}

std::string ProjectFileTexts::message(const ProjectFileError& error) const
{
    // Every value is built for each error, though CannotOpen and NotProjectFile use none. A
    // pattern fills only the names it holds and leaves unknown braces as written.
    const std::map<std::string, std::string> values{
        {"line", std::to_string(error.line)},
        {"expected", std::to_string(error.expected)},
        {"actual", std::to_string(error.actual)},
        {"kind", name(error.kind)},
        {"what", name(error.value)},
        {"text", quoted(error.text)},
    };
    switch (error.problem) {
    case ProjectFileProblem::CannotOpen: return cannotOpen;
    case ProjectFileProblem::NotProjectFile: return notProjectFile;
    case ProjectFileProblem::LineCount: return fillPlaceholders(lineCount, values);
    case ProjectFileProblem::ValueCount: return fillPlaceholders(valueCount, values);
    case ProjectFileProblem::BadValue: return fillPlaceholders(badValue, values);
    case ProjectFileProblem::UnsavableValue: return fillPlaceholders(unsavableValue, values);
    }
    // Reached only by a problem outside the listed cases, which is worded as a file that cannot be
    // opened.
    return cannotOpen;
}

std::string ProjectFileTexts::saveMessage(const ProjectSaveResult& result, const std::string& path,
                                          const WriteErrorTexts& reasons) const
{
    // An unsavable value is reported in place of the write outcome, through the same message() as
    // a refused reading.
    if (result.unsavable)
        return message(*result.unsavable);
    return saveOutcomeMessage(result.saved, path, reasons, cannotWrite, savedNotFlushed);
}

}  // namespace kvq
