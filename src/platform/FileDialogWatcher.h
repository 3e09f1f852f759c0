#pragma once

#include <QObject>

namespace kvq {

// Sets up the toolkit's file dialogs that the program does not make itself, such as the print
// dialog's browser for a file to print to, as it sets up its own: their list in the build's
// locale, its columns fitted to their texts. Watches the whole application while it lives.
class FileDialogWatcher : public QObject {
public:
    explicit FileDialogWatcher(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kvq
