/*
 * Creates the parentless PCE dialog and keeps its main form.
 */
#include "tjunction/pcu.h"

namespace kvq {

TpcuForm::TpcuForm(TMainForm* mainForm)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , mainForm_(mainForm)
{
    setObjectName("pcuForm");
}

}  // namespace kvq
