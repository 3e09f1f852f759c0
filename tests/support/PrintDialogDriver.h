#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace kvq::test {

// What a user met printing to a file through the toolkit's own print dialog.
struct PrintToFile {
    bool dialogShown = false;
    QString proposedFile;           // the file the print dialog proposed
    QStringList warnings;           // the texts of the message boxes the print dialog showed
    bool previewStillOpen = false;  // a preview did not close after its Print
};

// Runs `open`, which shows the toolkit's print dialog, or its print preview, whose Print shows it,
// and prints to the file the dialog proposes, as a user who chooses to print to a file and presses
// Print does. A dialog that refuses that file is cancelled after its warning, and so is a preview
// that stays open.
PrintToFile printToTheProposedFile(const std::function<void()>& open);

}  // namespace kvq::test
