#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/files/AtomicFile.h"
#include "core/models/Project.h"

// The project file (".KVQ"): line 1 the kind, line 2 the title, lines 3 to 12 the
// basic data, then the inputs, derived values and results as the worksheet shows
// them, separated by blanks. 59 lines for a four-leg project, 55 for a
// T-intersection, each ending with CR LF, in UTF-8.
namespace kvq {

// What a value from line 8 on must be; also names the value in messages.
enum class ProjectValue {
    Date,            // year/month/day
    Flag,            // "0" or "1"
    Median,          // "0" or "1"
    Lanes,           // whole number
    Grade,           // number
    Speed,           // whole number
    Angle,           // whole number
    Volume,          // whole number
    Result,          // a number, "-" or "Z"
    LevelOfService,  // "A" to "F", "-" or "Z"
};

enum class ProjectFileProblem {
    CannotOpen,      // missing, a folder, unreadable, a path the system refuses
    NotProjectFile,  // empty, binary, far too large, or no kind on line 1
    LineCount,       // not the number of lines of its kind
    ValueCount,      // a line from 13 on with another number of values than its kind puts there
    BadValue,        // a value that is not what its place needs
    UnsavableValue,  // saving: a value that would not read back
};

struct ProjectFileError {
    ProjectFileProblem problem = ProjectFileProblem::CannotOpen;
    WorksheetKind kind = WorksheetKind::FourLeg;  // LineCount
    int line = 0;                                 // ValueCount, BadValue, UnsavableValue
    int expected = 0;                             // LineCount, ValueCount
    int actual = 0;
    ProjectValue value = ProjectValue::Result;  // BadValue, UnsavableValue
    std::string text;                           // the value as found
    bool operator==(const ProjectFileError&) const = default;
};

struct ProjectReading {
    std::optional<Project> project;  // only when the whole file was read and checked
    ProjectFileError error;          // why there is no project
    int kindNumber = 0;              // the number on line 1: 0 four-leg, any other T-intersection

    explicit operator bool() const { return project.has_value(); }
};

struct ProjectText {
    std::string text;
    std::optional<ProjectFileError> error;  // UnsavableValue: nothing to write
};

// 59 or 55.
int projectFileLineCount(WorksheetKind kind);

// The project extension ".KVQ", compared exactly (".kvq" is another extension).
bool hasProjectExtension(std::string_view path);

// "2026/12/14": four-digit year, month and day without leading zeros.
std::string dateText(const Date& date);

// Year/month/day or month/day/year, with "/" or "-" between, the year of four
// digits; only a date of the calendar.
std::optional<Date> parseDateText(std::string_view text);

// The file's text. Line breaks and control characters are dropped from the title
// and the basic data (an empty basic text is written "???"); a value from line 13
// on, or a date, that would not read back gives an error and no text.
ProjectText projectFileText(const Project& project);

// Checks the whole text first; a project only when every line and value fits the
// kind on line 1. The title is passed over (the worksheet gives its own), "???"
// reads as an empty basic text. Lines may end with CR LF or LF.
ProjectReading parseProjectFile(std::string_view content);
ProjectReading readProjectFile(const std::string& path);

// How a project save ended: as the safe save says, or Failed before anything was written
// because a value would not read back (`unsavable`, with no system error).
struct ProjectSaveResult {
    SaveResult saved;
    std::optional<ProjectFileError> unsavable;
};

// Writes the project beside `path` and renames it over the file there. NotFlushed: saved,
// but perhaps not yet safe on disk; the project counts as saved, and the user is told.
// Failed: the file at `path` is as it was.
ProjectSaveResult saveProjectFile(const Project& project, const std::string& path);

}  // namespace kvq
