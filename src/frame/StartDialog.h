#pragma once

#include <functional>

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kvq {

class Frame;

// The start dialog: a new project or a saved one, once per run at the first paint.
class StartDialog : public QDialog {
    Q_OBJECT
public:
    explicit StartDialog(Frame* frame);

    // Shows the dialog modally through the platform, again after a command that
    // did not open a project, until it is done.
    void showModal();

    // 0 new project, 1 the open dialog.
    int startChoice() const { return startChoice_; }
    // Whether the main window's last Open opened a project; it writes it.
    bool projectOpened() const { return projectOpened_; }
    void setProjectOpened(bool opened) { projectOpened_ = opened; }

    QGroupBox* radgro_open = nullptr;
    QRadioButton* radgro_openNew = nullptr;
    QRadioButton* radgro_openOld = nullptr;
    QListWidget* lit_files = nullptr;
    QPushButton* bbtn_ok = nullptr;
    QPushButton* bbtn_cancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void keepOnlyBrowseItem();
    void chooseStart();
    void openFromList();
    void acceptChoice();
    void cancelStart();
    // The command OK or a double click asked for, run once the dialog is hidden;
    // true when the dialog is done, false when it shows again.
    std::function<bool()> pending_;

    Frame* frame_;
    int startChoice_ = 0;
    bool projectOpened_ = false;
};

}  // namespace kvq
