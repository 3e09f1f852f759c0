#include "core/texts/TJunctionWindowTexts.h"

namespace kvq {

// The four-leg window's texts, with what the T-intersection form words otherwise.
TJunctionWindowTexts chineseTJunctionWindowTexts()
{
    TJunctionWindowTexts t = chineseFourLegWindowTexts();
    t.controls["lab_intersection"] = {"交叉路口", ""};
    t.controls["lab_note"] = {"- 代表無法對應於圖表中", ""};
    t.controls["btn_qkentry"] = {"車道/流量快速輸入介面", ""};
    t.losRows = {{{"400≦Cr", "支道之預期延滯：幾乎無"},
                  {"300≦Cr＜400", "支道之預期延滯：短"},
                  {"200≦Cr＜300", "支道之預期延滯：適中"},
                  {"100≦Cr＜200", "支道之預期延滯：長"},
                  {"0≦Cr＜100", "支道之預期延滯：非常長"},
                  {"Cr＜0", ""}}};
    return t;
}

} // namespace kvq
