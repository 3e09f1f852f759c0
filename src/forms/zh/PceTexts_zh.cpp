/*
 * Supplies the Chinese wording of the passenger car equivalent table window. It has the same
 * fields as the English set and is built once and shared by reference.
 */
#include "core/texts/PceTexts.h"

namespace kvq {

const PceTexts& chinesePceTexts()
{
    // The title box has a different position and size from the English one. It uses a regular
    // weight instead of bold and is not vertically centred. savedNoticeTitle stays in English.
    static const PceTexts texts{
        .caption = "小客車當量值設定",
        .title = "小客車當量值",
        .titleStyle = {.left = 64,
                       .top = 24,
                       .width = 225,
                       .height = 24,
                       .fontFamily = "標楷體",
                       .pixelSize = 19,
                       .bold = false,
                       .centredVertically = false},
        .headers = {"坡度", "小型車", "大型車", "聯結車", "機踏車"},
        .gridHint = "點選數值可修改",
        .defaultButton = "預設值",
        .saveButton = "儲存",
        .closeButton = "關閉",
        .savedNoticeTitle = "Attention",
        .savedNotice = "儲存完畢!需自下次開啟軟體時才會被讀取!",
        .valueOutOfRange = "表格未儲存：第 {row} 列的「{text}」超出可存入表格的數值範圍",
        .equivalentNotPositive = "表格未儲存：第 {row} 列{column}的當量值「{text}」須大於 0",
        .gradesNotAscending = "表格未儲存：坡度須由上而下遞增，第 {row} 列的坡度「{text}」不大於上一列",
        .cannotWrite = "表格未儲存：無法寫入檔案\n{path}\n{reason}\n原有的檔案沒有改變",
        .savedNotFlushed = "表格已儲存，需自下次開啟軟體時才會被讀取，但可能尚未安全寫入磁碟：\n{path}\n{reason}\n"
                           "檔案已是新的內容；若此時斷電，這次的儲存可能遺失",
    };
    return texts;
}

}  // namespace kvq
