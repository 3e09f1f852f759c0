#pragma once

#include <QList>

#include "core/files/ProjectFile.h"
#include "core/models/Project.h"
#include "core/texts/Notice.h"
#include "frame/ChildWindow.h"

class QLineEdit;

namespace kvq {

class WebBrowser;

// What the main window needs of a worksheet of either kind.
class Worksheet : public ChildWindow {
    Q_OBJECT
public:
    using ChildWindow::ChildWindow;

    bool isWorksheet() const override { return true; }
    virtual WorksheetKind kind() const = 0;
    int tag() const override { return static_cast<int>(kind()); }

    QString projectPath_;  // empty until the project has a file
    QString savedName_;    // the name the close prompt uses
    bool dirty_ = false;   // an input was accepted since the last load or save

    // Writes the project file.
    virtual ProjectSaveResult writeProjectFile(const QString& path) = 0;
    // Writes the report page and shows it.
    virtual void writeReport() = 0;
    // The browser control that shows the report page.
    virtual WebBrowser* reportView() const = 0;
    // The edits the edit commands walk, in their order.
    virtual QList<QLineEdit*> editableFields() const = 0;
    // Clears the modified flags of the edits and the change flags (after a load or save).
    virtual void clearChangeTracking() = 0;
    // Fills the worksheet from a project file's contents (checked for layout), writes
    // its report, and returns what it has to report about the values.
    virtual Notices loadProject(const Project& project) = 0;
    // Commits the field being edited, as leaving it would, before the project is written or
    // its report printed or exported.
    virtual void commitPendingEdit() {}
    // Commits fields whose text changed without an entry (Undo), as leaving them would,
    // so that the inputs shown are the inputs computed and saved.
    virtual void commitFields(const QList<QLineEdit*>& fields) { Q_UNUSED(fields); }
};

}  // namespace kvq
