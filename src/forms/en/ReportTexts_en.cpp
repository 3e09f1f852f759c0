/*
 * Assembles the English labels for the printed analysis report. A helper in the unnamed namespace
 * fills the wording that both intersection kinds share. Two more helpers copy that wording and set
 * the head, the value width and the labels that differ between the four-leg page and the
 * T-intersection page. englishReportTexts keeps both pages, together with the basic-data labels,
 * in one static.
 */
#include "core/texts/ReportTexts.h"

namespace kvq {

namespace {

// Leaves head, basicValueWidth, the speed, median, angle, direction and sign labels, vehicles,
// flowRate and levelOfService unset. The two page builders below set every one of these.
ReportPageTexts englishPage()
{
    ReportPageTexts t;
    t.designHeading = "Roadway Sketch  and Design";
    t.volumeHeading = "Movement Volume";
    t.conflictHeading = "Conflict Volume and Critical Gap";
    t.resultHeading = "Result";
    t.speedUnit = " vph";
    t.medianItems = {"Divided", "Undivided"};
    t.angleUnit = "";
    t.inputApproaches = {"Direction(One)Major Street", "Direction(Second)Major Street", "Direction(Third)Minor Street",
                         "Direction(Fourth)Minor Street"};
    t.resultDirectionsLabel = "Direction/Street Name：";
    // Copied only after inputApproaches is filled, so both lists start with the same four names;
    // the four-leg page later replaces the fourth.
    t.resultApproaches = t.inputApproaches;
    t.none = "No";
    t.stop = "Stop";
    t.yield = "Yield";
    t.rightLaneLabel = "Right Turn Lane：";
    t.rightLane = "Right Turn Lane";
    t.lanesLabel = "No. of Lane：";
    t.gradeLabel = "Grade：";
    t.movementLabel = "Movement：";
    t.car = {"Car", "vph"};
    t.largeVehicle = {"Bus", "vph"};
    t.trailer = {"Trailer", "vph"};
    t.motorcycle = {"Motorcycle", "vph"};
    t.carConflict = {"Car Conflict Volume", "vph"};
    t.motorcycleConflict = {"Motorcycle Conflict Volume", "vph"};
    t.criticalGap = {"Critical Gap", "sec"};
    t.potentialCapacity = {"Potential Capacity(Cp)", "pcph"};
    t.volumeToCapacity = {"V/Cp", ""};
    t.impedance = {"Blockage(P)", ""};
    t.movementCapacity = {"Real Capacity(Cm)", "pcph"};
    t.sharedLaneCapacity = {"Shared Lane Capacity(Csh)", "pcph"};
    t.reserveCapacity = {"Reserve Capacity(Cr)", "pcph"};
    return t;
}

ReportPageTexts englishFourLegPage()
{
    // Starts from the shared wording and overrides it; any field left untouched here keeps the
    // value englishPage gave it.
    ReportPageTexts t = englishPage();
    t.head = {8, "QAD GULN-Kovertabized Intersection Analysis", 3};
    t.basicValueWidth = 215;
    t.designHeading = " Roadway Sketch  and Design";
    t.speedLabel = "Avg. Travel Speed：";
    t.medianLabel = "Median：";
    t.angleLabel = "Right Rurn Angle：";
    t.inputDirectionsLabel = "Direction/</br>Street Name：";
    t.resultApproaches[3] = "Direction(fourth)Minor Street";
    t.signLabel = "Sign Control：";
    t.vehicles = {"Vph(exclude motorcycle)", "vph"};
    t.flowRate = {"Flow Rate(PCE)", "pcu"};
    t.levelOfService = {"LOS", ""};
    return t;
}

ReportPageTexts englishTJunctionPage()
{
    ReportPageTexts t = englishPage();
    t.head = {9, "QAD GULN Kovertabized Intersection Analysis", 3};
    t.basicValueWidth = 195;
    t.speedLabel = "Avg.Travel Speed：";
    t.medianLabel = "(Major)Median Type：";
    t.angleLabel = "Right Turn Angle：";
    t.inputDirectionsLabel = "Direction/Street Name：";
    t.signLabel = "Sign Control:";
    // Here the </br> tags are part of the label text, unlike the single-line four-leg versions of
    // these two labels.
    t.vehicles = {"Vph</br>(exclude motorcycle)", "vph"};
    t.flowRate = {"Flow Rate</br>(pcu)", "pcu"};
    t.levelOfService = {"LOS(los)", ""};
    return t;
}

}  // namespace

const ReportTexts& englishReportTexts()
{
    // Both page builders run during the one-time initialisation of this static; later calls return
    // the stored object without rebuilding it.
    static const ReportTexts texts{
        .basic =
            {
                .analyst = "Analyst：",
                .location = "Analysis Location：",
                .agency = "Agency or Company：",
                .client = "Client：",
                .date = "Date Performed：",
                .period = "Analysis Time Period：",
                .year = "Analysis Target Year：",
                .abstract = "Project Abstract：",
                .majorStreet = "Major Street Name：",
                .minorStreet = "Minor Street Name：",
            },
        .fourLeg = englishFourLegPage(),
        .tJunction = englishTJunctionPage(),
        .pageWriteFailed = "The report page cannot be written: ",
    };
    return texts;
}

}  // namespace kvq
