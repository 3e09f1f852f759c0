#include "core/texts/WriteErrorTexts.h"

namespace kvq {

const WriteErrorTexts& chineseWriteErrorTexts()
{
    static const WriteErrorTexts texts{
        .noSpace = "磁碟空間不足",
        .noPermission = "沒有寫入的權限",
        .readOnlyFileSystem = "磁碟為唯讀狀態",
    };
    return texts;
}

}  // namespace kvq
