#pragma once

#include "frame/ChildWindow.h"

namespace kvq {

class TMainForm;

// A worksheet of a kind whose window is not built yet: it takes part in the main
// window's commands and closes without a question.
class MinimalWorksheet : public Worksheet {
    Q_OBJECT
public:
    MinimalWorksheet(TMainForm* mainForm, WorksheetKind kind);

    WorksheetKind kind() const override { return kind_; }
    void formActivate() override;
    bool WriteProjectFile(const QString& path, QString* error) override;
    void WriteReport() override {}
    WebBrowser* reportView() const override { return nullptr; }
    QList<QLineEdit*> editableFields() const override { return {}; }
    void clearChangeTracking() override {}
    Notices loadProject(const Project&) override { return {}; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TMainForm* mainForm_;
    WorksheetKind kind_;
};

}  // namespace kvq
