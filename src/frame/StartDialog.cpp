/*
 * Builds and runs the start dialog, which offers a new project or a saved one. The buttons only
 * store a command in pending_ and close the dialog; showModal runs that command after the modal
 * run returns, and shows the dialog again while the command reports it is not done. The open
 * command's result is projectOpened_, set from outside through setProjectOpened. The file list
 * holds one browse item and is enabled only while the open choice is checked.
 */
#include "frame/StartDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/texts/Language.h"
#include "frame/Frame.h"
#include "platform/Platform.h"

namespace kvq {

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

StartDialog::StartDialog(Frame* frame)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , frame_(frame)
{
    setObjectName("StartForm");
    const FrameTexts& t = *buildLanguage().frame;
    setWindowTitle(qs(t.startCaption));

    radgro_open = new QGroupBox(this);
    radgro_open->setObjectName("radgro_open");
    radgro_openNew = new QRadioButton(qs(t.startNewProject), radgro_open);
    radgro_openNew->setObjectName("radgro_open_0");
    radgro_openOld = new QRadioButton(qs(t.startOpenProject), radgro_open);
    radgro_openOld->setObjectName("radgro_open_1");
    // The new-project choice starts checked, matching startChoice_'s initial 0.
    radgro_openNew->setChecked(true);
    auto* group = new QVBoxLayout(radgro_open);
    group->addWidget(radgro_openNew);
    group->addWidget(radgro_openOld);

    lit_files = new QListWidget(this);
    lit_files->setObjectName("lit_files");
    lit_files->addItem(qs(t.startBrowse));
    lit_files->setStyleSheet("color: maroon;");
    // Disabled until the open choice is picked; chooseStart enables it.
    lit_files->setEnabled(false);
    lit_files->setFixedHeight(60);

    bbtn_ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), qs(t.startOk), this);
    bbtn_ok->setObjectName("bbtn_ok");
    bbtn_ok->setDefault(true);
    bbtn_cancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), qs(t.startCancel), this);
    bbtn_cancel->setObjectName("bbtn_cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtn_ok);
    buttons->addWidget(bbtn_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(radgro_open);
    layout->addWidget(lit_files);
    layout->addLayout(buttons);
    setTabOrder(bbtn_ok, bbtn_cancel);

    connect(radgro_openNew, &QRadioButton::clicked, this, &StartDialog::chooseStart);
    connect(radgro_openOld, &QRadioButton::clicked, this, &StartDialog::chooseStart);
    connect(lit_files, &QListWidget::itemDoubleClicked, this, &StartDialog::openFromList);
    connect(bbtn_ok, &QPushButton::clicked, this, &StartDialog::acceptChoice);
    // Escape and the close box reject the dialog, as Cancel does.
    connect(bbtn_cancel, &QPushButton::clicked, this, &StartDialog::cancelStart);
}

void StartDialog::showModal()
{
    for (;;) {
        pending_ = nullptr;
        // pending_ is cleared each round, so an accepted close without a command ends the loop
        // instead of running the last round's command again.
        if (platform().runModal(*this) != QDialog::Accepted || !pending_)
            return;
        // Example: OK with the open choice, then openProject leaves projectOpened_ false; the
        // command returns false and the loop shows the dialog again.
        if (pending_())
            return;
    }
}

void StartDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    keepOnlyBrowseItem();
}

void StartDialog::keepOnlyBrowseItem()
{
    // Only the browse item: no recent projects reach this list.
    while (lit_files->count() > 1)
        delete lit_files->takeItem(1);
}

void StartDialog::chooseStart()
{
    if (radgro_openOld->isChecked()) {
        lit_files->setEnabled(true);
        // Selects the browse item, so a double click on it passes openFromList's row check.
        lit_files->setCurrentRow(0);
        lit_files->setFocus();
        startChoice_ = 1;
    } else {
        lit_files->setEnabled(false);
        startChoice_ = 0;
    }
}

void StartDialog::openFromList()
{
    // Ignores double clicks while the list is disabled or on any row other than the browse item at
    // row 0.
    if (!lit_files->isEnabled() || lit_files->currentRow() != 0)
        return;
    pending_ = [this] {
        frame_->openProject();
        return projectOpened_;
    };
    done(QDialog::Accepted);
}

void StartDialog::acceptChoice()
{
    if (startChoice_ == 0) {
        // Done also when the chooser is cancelled.
        pending_ = [this] {
            frame_->newProject();
            return true;
        };
    } else {
        pending_ = [this] {
            frame_->openProject();
            return projectOpened_;
        };
    }
    done(QDialog::Accepted);
}

void StartDialog::cancelStart()
{
    // Leaves pending_ empty, so showModal returns without running a command.
    done(QDialog::Rejected);
}

}  // namespace kvq
