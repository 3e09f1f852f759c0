#pragma once

#include <string>

#include "core/files/ProjectFile.h"
#include "core/texts/WriteErrorTexts.h"

namespace kvq {

// Messages about project files in one build. Placeholders in braces ({line},
// {expected}, {actual}, {kind}, {what}, {text}, {path}, {reason}) are filled by message()
// and saveMessage(); {text} is cut short by quotedText, {path} is whole.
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

    const std::string& name(ProjectValue value) const;
    const std::string& name(WorksheetKind kind) const;

    // The one message of a refused reading, or of a value that cannot be saved.
    std::string message(const ProjectFileError& error) const;
    // The one message of a save of `path` that did not end Saved (empty for Saved): not
    // saved and why, in the words of `reasons`, or saved but perhaps not yet safe on disk.
    std::string saveMessage(const ProjectSaveResult& result, const std::string& path,
                            const WriteErrorTexts& reasons) const;
};

const ProjectFileTexts& chineseProjectFileTexts();
const ProjectFileTexts& englishProjectFileTexts();

}  // namespace kvq
