#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/texts/Notice.h"

// What the worksheet models of both kinds tell their windows after an input.
namespace kvq {

// The nine basic-data edits, in the order of BasicData.
enum class BasicField { Analyst, Agency, Client, Period, Location, Year, Abstract, MajorStreet, MinorStreet };

// The T-intersection has Right1 and Stop3 only.
enum class CheckBox { Right1, Right2, Stop3, Stop4 };

// An edit of the worksheet whose modified flag the close decision reads.
struct EditRef {
    enum Kind { Basic, Lanes, Grade, Speed, Angle, Volume, CarConflict, MotorcycleConflict, CriticalGap };
    Kind kind;
    // Basic: a BasicField; Lanes, Grade: the approach from 1; Volume: cell 0 to 47;
    // the conflict and gap edits: capacity column 0 to 7.
    int index = 0;
};

// What an input recomputed besides the report.
struct Recomputed {
    bool equivalents = false;      // the equivalents of every approach
    bool flowRates = false;        // the flow rates of every movement
    std::vector<int> movements;    // the vehicles and flow rate of these movements
    bool conflictVolumes = false;  // car and motorcycle conflicting volumes
    bool results = false;          // critical gaps and the result cells
    bool operator==(const Recomputed&) const = default;
};

// What the window does after an input, in this order: enables Save and Undo
// when markModified, shows the notices, shows fieldText in the field (and
// sketchText in its sketch label), refreshes what was recomputed from the
// model, and writes the report when rewriteReport.
struct InputResponse {
    bool markModified = false;
    Notices notices;
    // The field's new text after a reset or an up-down step; the speed and angle
    // up-downs take its number as their position.
    std::optional<std::string> fieldText;
    std::optional<std::string> sketchText;  // lanes and grades
    Recomputed recomputed;
    bool rewriteReport = false;
};

// What the window shows after a switch of the computation mode.
struct ModeSwitch {
    std::string message;  // a plain message box
    std::string statusText;
    bool automatic = true;  // Calculate is enabled in manual mode only
};

// Choices changed since the last load or save.
struct ChangeFlags {
    bool median = false;
    bool stop3 = false;
    bool stop4 = false;
    bool right1 = false;
    bool right2 = false;
    bool any() const { return median || stop3 || stop4 || right1 || right2; }
};

}  // namespace kvq
