#pragma once

#include <array>
#include <string>

namespace kvq {

// What a page gives the shared page head: the span and text of the title cell and
// the cell padding of the data table that the head opens.
struct PageHead {
    int titleSpan = 9;
    std::string title;
    int cellPadding = 4;
};

// Label cell and unit cell of one grid row.
struct ReportRowTexts {
    std::string label;
    std::string unit;
};

// The labels of the basic-data rows, the same on both worksheet pages.
struct BasicDataLabels {
    std::string analyst;
    std::string location;
    std::string agency;
    std::string client;
    std::string date;
    std::string period;
    std::string year;
    std::string abstract;
    std::string majorStreet;
    std::string minorStreet;
};

// The texts and the few layout values of one worksheet's report page in one build.
// Every text is markup written as it stands (some labels hold "</br>").
struct ReportPageTexts {
    PageHead head;
    int basicValueWidth = 270;

    std::string designHeading;
    std::string volumeHeading;
    std::string conflictHeading;
    std::string resultHeading;

    std::string speedLabel;
    std::string speedUnit;  // follows the speed directly, blank included
    std::string medianLabel;
    std::array<std::string, 2> medianItems;  // by median index: divided, undivided
    std::string angleLabel;
    std::string angleUnit;  // follows the angle directly; may be empty

    // Directions row of the input table and of the result table; approaches 1 to 4
    // (the T-intersection page uses three).
    std::string inputDirectionsLabel;
    std::array<std::string, 4> inputApproaches;
    std::string resultDirectionsLabel;
    std::array<std::string, 4> resultApproaches;

    std::string signLabel;
    std::string none;  // an approach without sign or without right-turn lane
    std::string stop;
    std::string yield;
    std::string rightLaneLabel;
    std::string rightLane;
    std::string lanesLabel;
    std::string gradeLabel;
    std::string movementLabel;

    ReportRowTexts car;
    ReportRowTexts largeVehicle;
    ReportRowTexts trailer;
    ReportRowTexts motorcycle;
    ReportRowTexts vehicles;
    ReportRowTexts flowRate;
    ReportRowTexts carConflict;
    ReportRowTexts motorcycleConflict;
    ReportRowTexts criticalGap;
    ReportRowTexts potentialCapacity;
    ReportRowTexts volumeToCapacity;
    ReportRowTexts impedance;
    ReportRowTexts movementCapacity;
    ReportRowTexts sharedLaneCapacity;
    ReportRowTexts reserveCapacity;
    ReportRowTexts levelOfService;
};

// Everything in which the report pages of the two builds differ.
struct ReportTexts {
    BasicDataLabels basic;
    ReportPageTexts fourLeg;
    ReportPageTexts tJunction;

    // Message of a page file that cannot be written: the text, the path, then the reason.
    std::string pageWriteFailed;
};

const ReportTexts& chineseReportTexts();
const ReportTexts& englishReportTexts();

}  // namespace kvq
