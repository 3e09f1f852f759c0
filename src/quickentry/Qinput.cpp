#include "quickentry/Qinput.h"

namespace kvq {

TQentry::TQentry()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("Qentry");
    // The same caption in both builds, the program's title.
    setWindowTitle(QStringLiteral("KOVERTAB"));
}

}  // namespace kvq
