#pragma once

#include <QIcon>
#include <QString>

namespace kvq {

// The picture of a tool button, by the button's object name ("sbtn_cut"): from the desktop's
// icon theme, or drawn here where a theme has none (tile, cascade, arrange) or no theme is
// installed. Null for a name that is no tool button.
QIcon toolBarPicture(const QString& button);

// When the desktop names no icon theme of its own, the freedesktop theme the program is
// installed with, if it is there; a desktop's own theme is left as it is.
void chooseIconTheme();

// The program's own icon, for its windows and dialogs.
QIcon programIcon();

}  // namespace kvq
