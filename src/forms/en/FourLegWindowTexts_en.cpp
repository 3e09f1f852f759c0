/*
 * Builds the English captions and hints of the four-leg worksheet window. TJunctionWindowTexts is
 * an alias of FourLegWindowTexts, so the same shape serves the T-intersection window. Unlike the
 * other text getters, this one returns a new object by value on each call, filled member by
 * member.
 */
#include "core/texts/FourLegWindowTexts.h"

namespace kvq {

FourLegWindowTexts englishFourLegWindowTexts()
{
    FourLegWindowTexts t;
    // Each entry pairs a control name with two texts, a caption first and a hint second, and
    // either may be empty. Labels and group boxes mostly carry only a caption. Edit fields and
    // drop-downs mostly carry only a hint, such as the ranges of speed, angle, lanes, grade and
    // volume.
    t.controls = {
        {"lab_fast", {"Shortcut", ""}},
        {"DriveComboBox1", {"", "Select Disk"}},
        {"DirectoryListBox1", {"", "Select Directory"}},
        {"FileListBox1", {"", "Select File"}},
        {"FilterComboBox1", {"", "Delect File Format"}},
        {"page_los", {"LOS Criteria", ""}},
        {"lab_los_header", {"LOS", "Level of Service"}},
        {"lab_cr_header", {"Reserved Capacity(Cr)", ""}},
        {"lab_los_unit", {"Unit：pcu/hr", ""}},
        {"btn_openfile", {"Show", ""}},
        {"btn_hide", {"Hide", "Hide Basic Data Form"}},
        {"lab_anaman", {"Analyst", ""}},
        {"lab_compan", {"Agency/Company", ""}},
        {"lab_jurisdict", {"Client", ""}},
        {"lab_anatime", {"Analysis Time Period", ""}},
        {"lab_intersection", {"Analysis Location", ""}},
        {"lab_DateTimePicker", {"Date Performed", ""}},
        {"lab_anayear", {"Analysis Year", ""}},
        {"lab_prodescript", {"Project Abstract", ""}},
        {"lab_EW", {"Major Street Name", ""}},
        {"lab_SN", {"Minor Street Name", ""}},
        {"gbox_graph", {"Roadway Sketch  and Design", ""}},
        {"gbox_road", {"Roadway Design", ""}},
        {"lab_vph", {"(Major)Avg. Speed", ""}},
        {"lab_vph_unit", {"kph", ""}},
        {"edt_vph", {"", "Major Street Average Speed Range:30~70vph"}},
        {"lab_median", {"(Major)Median Type", ""}},
        {"lab_angle", {"(Minor) RT Angle", ""}},
        {"edt_angle", {"", "Minor Street Right Turn Angle Range:20~150"}},
        {"btn_pcu", {"PCE Setup", ""}},
        {"gbox_geo", {"Geometric Design", ""}},
        {"lab_approach1", {"EB→", ""}},
        {"lab_approach2", {"WB←", ""}},
        {"lab_approach3", {"NB↑", ""}},
        {"lab_approach4", {"SB↓", ""}},
        {"lab_lannum", {"No. of Lanes(N)", ""}},
        {"lab_gra", {"Percent Grade(%)", ""}},
        {"lab_control", {"Lane Use and Control ", ""}},
        {"edt_lannum", {"", "Number of Lanes(N) Range:1~6"}},
        {"edt_gra", {"", "Grade Range:-6~6%"}},
        {"chk_right", {"Exclusive RT Lane", ""}},
        {"chk_stop", {"YIELD/STOP", ""}},
        {"gbox_volume", {"Movement Volume", ""}},
        {"lab_turn1", {"LT", ""}},
        {"lab_turn2", {"T", ""}},
        {"lab_turn3", {"RT", ""}},
        {"lab_car", {"Car(vph)", ""}},
        {"lab_bus", {"Bus(vph)", ""}},
        {"lab_trailer", {"Trailer(vph)", ""}},
        {"lab_motorcycle", {"Motorcycle(vph)", ""}},
        {"lab_vehicles", {"Vph(exclude motorcycle)", ""}},
        {"lab_flow", {"Flow Rate(V,pcu)", ""}},
        {"edt_volume", {"", "Volume Range:0~9999(vph)"}},
        {"gbox_conflict", {"Conflicting Volume and Critical Gaps", ""}},
        {"lab_con", {"Car Conflict Volume(vph)", ""}},
        {"lab_conm", {"Motorcycle Conflict Volume(vph)", ""}},
        {"lab_hw", {"Critical Gap(s)", ""}},
        {"btn_com", {"Calculate", ""}},
        {"gbox_result", {"RESULTS", ""}},
        {"lab_cp", {"Potential Capacity  (Cp,pcph)", ""}},
        {"lab_vcp", {"V/Cp ", ""}},
        {"lab_p", {"Impedance Factor(P)", ""}},
        {"lab_cm", {"Actual Capacity   (Cm,pcph)", ""}},
        {"lab_csh", {"Shared-Lane Capacity(Csh)", ""}},
        {"lab_cr", {"Reserved Capacity   (Cr)", ""}},
        {"lab_los", {"LOS", ""}},
        {"lab_note", {"P.S. minus value(\"-\") means it can't be corresponded to table.", ""}},
        {"MMenu", {"Manual/Automatic Change", ""}},
        {"M_Manual", {"Manual Mode", ""}},
        {"M_Auto", {"Automatic Mode", ""}},
        {"HMenu", {"Help(&H)", ""}},
        {"HContent", {"Contents(&H)...", ""}},
        {"HIndex", {"&Index...", ""}},
        {"HAbout", {"About(&A)...", ""}},
    };
    t.shortcutFirst = "Basic Data";
    t.shortcutLast = "Top";
    t.shortcutWidth = 185;
    // Index 0 is divided and 1 undivided, the same order as the median items of the report page.
    t.medianItems = {"Divided", "Undivided"};
    t.fileFilter = "Kovertab Intersection Files (*.KVQ)|*.kvq|All files (*.*)|*.*";
    // Six bands of reserve capacity, from 400 and above down to below 0, each 100 wide. For
    // example, a Cr of 250 falls in the third row and a Cr of -5 in the last. The leading and
    // trailing blanks pad the texts so the rows line up in their labels.
    t.losRows = {{{"400≦Cr           ", ""},
                  {"300≦Cr＜400", ""},
                  {"200≦Cr＜300", ""},
                  {"100≦Cr＜200", ""},
                  {"    0≦Cr＜100", ""},
                  {"      Cr＜0", ""}}};
    t.sketchMajorRoad = "Major Street";
    t.sketchMinorRoad = "Minor Street";
    // One lane label per approach, N1 to N4, in approach order.
    t.sketchLanes = {"Lanes N1:", "Lanes N2:", "Lanes N3:", "Lanes N4:"};
    t.sketchGrade = "Grade(%):";
    t.opensAtEnd = false;
    // Returned by value, so each caller gets its own copy to change.
    return t;
}

} // namespace kvq
