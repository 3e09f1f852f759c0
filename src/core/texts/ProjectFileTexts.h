#pragma once

#include <string>

#include "core/files/ProjectFile.h"
#include "core/texts/WriteErrorTexts.h"

namespace kvq {

// Messages about project files in one build. Placeholders in braces ({line},
// {expected}, {actual}, {kind}, {what}, {text}, {path}) are filled by message(); {text}
// is cut short by quotedText, {path} is whole.
struct ProjectFileTexts {
    std::string cannotOpen;            // the reader cannot open the file
    std::string alreadyOpen;           // the project is open in a worksheet
    std::string wrongExtension;        // File > Open of a name without ".KVQ"
    std::string recentWrongExtension;  // a recent-list item without ".KVQ"
    std::string notProjectFile;        // empty, binary or foreign
    std::string lineCount;             // {kind} {expected} {actual}
    std::string valueCount;            // {line} {expected} {actual}
    std::string badValue;              // {line} {text} {what}
    std::string unsavableValue;        // {line} {text} {what}
    std::string cannotWrite;           // {path} {reason}
    std::string savedNotFlushed;       // {path} {reason}: saved, but perhaps not yet safe on disk

    std::string fourLegName;  // fills {kind}
    std::string tJunctionName;

    // Fill {what}.
    std::string dateName;
    std::string flagName;
    std::string medianName;
    std::string lanesName;
    std::string gradeName;
    std::string speedName;
    std::string angleName;
    std::string volumeName;
    std::string resultName;
    std::string levelOfServiceName;

    const WriteErrorTexts* writeErrors;  // fill {reason}: why a save failed or was not flushed

    const std::string& name(ProjectValue value) const;
    const std::string& name(WorksheetKind kind) const;

    // The one message of a failed reading or saving.
    std::string message(const ProjectFileError& error) const;
};

const ProjectFileTexts& chineseProjectFileTexts();
const ProjectFileTexts& englishProjectFileTexts();

}  // namespace kvq
