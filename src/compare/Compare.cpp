/*
 * Constructs a parentless comparison dialog with only a title and close button, keeping the main
 * form.
 */
#include "compare/Compare.h"

namespace kvq {

TCompareForm::TCompareForm(TMainForm* mainForm)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , mainForm_(mainForm)
{
    setObjectName("CompareForm");
}

}  // namespace kvq
