/*
 * Derives the English T-intersection window texts from the four-leg set by replacing or adding
 * entries by control name.
 */
#include "core/texts/TJunctionWindowTexts.h"

namespace kvq {

// The four-leg window's texts, with what the T-intersection form words otherwise.
TJunctionWindowTexts englishTJunctionWindowTexts()
{
    TJunctionWindowTexts t = englishFourLegWindowTexts();
    t.controls["FilterComboBox1"] = {"", "Select File Format"};
    t.controls["lab_control"] = {"Lane Use and Control", ""};
    t.controls["lab_cp"] = {"Potential Capacity (Cp,pcph)", ""};
    t.controls["lab_p"] = {"Impedance Factor (P)", ""};
    t.controls["lab_cm"] = {"Actual Capacity (Cm,pcph)", ""};
    t.controls["btn_qkentry"] = {"車道/流量快速輸入介面", ""};
    t.controls["btn_openfile"] = {"Show", "Show Basic Data Form"};
    // Six service-level bands of reserve capacity Cr, each 100 wide from 400 down to 0, then one
    // for below 0; a Cr of 250 falls in the third row.
    t.losRows = {{{"400≦Cr", ""},
                  {"300≦Cr＜400", ""},
                  {"200≦Cr＜300", ""},
                  {"100≦Cr＜200", ""},
                  {"0≦Cr＜100", ""},
                  {"Cr＜0", ""}}};
    t.sketchLanes = {"No. of Lanes(N1):", "No. of Lanes(N2):", "No. of Lanes(N3):", ""};
    return t;
}

} // namespace kvq
