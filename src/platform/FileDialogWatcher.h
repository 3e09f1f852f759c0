#pragma once

#include <QObject>

class QFileDialog;

namespace kvq {

// Sets a file dialog's list up to show sizes and dates in the build's locale, its columns fitted
// to their texts. Once per dialog: a dialog already set up is left as it is.
void setUpFileList(QFileDialog& dialog);

// Sets up the toolkit's file dialogs that the program does not make itself, such as the print
// dialog's browser for a file to print to, as it sets up its own. Such a dialog is made and shown
// deep inside the toolkit, so only the whole application's events see it before it shows: this
// watches them while it lives, for a file dialog's showing.
class FileDialogWatcher : public QObject {
public:
    explicit FileDialogWatcher(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kvq
