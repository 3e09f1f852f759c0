#include "core/texts/WriteErrorTexts.h"

namespace kvq {

const WriteErrorTexts& englishWriteErrorTexts()
{
    static const WriteErrorTexts texts{
        .noSpace = "No space left on the disk",
        .noPermission = "No permission to write there",
        .readOnlyFileSystem = "The disk is read-only",
    };
    return texts;
}

}  // namespace kvq
