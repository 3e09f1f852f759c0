#pragma once

#include <array>
#include <string>

namespace kvq {

// Labels, units and coded words of the comparison pages. Every text is markup
// written as it stands.
struct ComparePageTexts {
    std::string title;                        // the title cell, after the six tabs
    std::array<std::string, 3> caseHeadings;  // header cells of cases 1 to 3
    std::string inputSection;
    std::string outputSection;

    // Label words of the 22 row groups, in check-box order (groups 4, 5 and 6 are
    // whole labels; the others are followed by "(" suffix ")").
    std::array<std::string, 22> groupWords;

    std::array<std::string, 4> approaches;       // approaches 1 to 4
    std::array<std::string, 12> movements;       // movements 1 to 12
    std::array<std::string, 8> capacityColumns;  // movements 1, 4, 7, 8, 9, 10, 11, 12
    std::array<std::string, 4> approachColumns;  // four-leg result columns 0 to 3

    // Coded rows: the word of a flag of 0 and of any other value.
    std::array<std::string, 2> rightLane;  // no exclusive right-turn lane, one
    std::array<std::string, 2> stop;       // no STOP control, STOP
    std::array<std::string, 2> median;     // median index 0 (divided), any other

    // Units, written ten blanks behind the value.
    std::string gradeUnit;     // "%"
    std::string speedUnit;     // "kph"
    std::string volumeUnit;    // "vph": volumes, vehicles, conflicts, potential capacity
    std::string flowUnit;      // "pcu"
    std::string gapUnit;       // seconds
    std::string capacityUnit;  // "pcph"
    std::string levelUnit;     // level of service
};

// The texts of the case comparison in one build.
struct CompareTexts {
    std::string caption;
    std::string filesGroup;                  // GroupBox1
    std::array<std::string, 3> caseLabels;   // Label1 to Label3
    std::string browse;
    std::string parameterGroup;              // both parameter groups
    std::string resultGroup;                 // gbox_result
    std::array<std::string, 22> checkBoxes;  // captions in check-box order
    std::string selectAll;
    std::string selectNone;
    std::string compare;
    std::string print;

    // "Name (*.X)|*.X|..." pairs of the open dialog.
    std::string openFilter;

    std::string noFiles;     // warning: no file edit names a case
    std::string mixedKinds;  // warning: present cases of different kinds

    ComparePageTexts page;
};

const CompareTexts& chineseCompareTexts();
const CompareTexts& englishCompareTexts();

}  // namespace kvq
