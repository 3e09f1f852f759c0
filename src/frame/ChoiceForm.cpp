/*
 * Builds the New command's kind chooser: two radio buttons in a group box above OK and Cancel, at
 * the fixed size its layout gives. A click on a radio button writes the choice straight into the
 * main window's FAnalysisType. OK reads that value back, asks the main window for a worksheet of
 * that kind and names it from the new-worksheet caption plus the child window count. Cancel only
 * rejects, so FAnalysisType keeps the last clicked kind.
 */
#include "frame/ChoiceForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Language.h"
#include "frame/ChildWindow.h"
#include "frame/Main.h"
#include "platform/Platform.h"

namespace kvq {

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

TChoForm::TChoForm(TMainForm* mainForm)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , mainForm_(mainForm)
{
    setObjectName("ChoForm");
    const FrameTexts& t = *buildLanguage().frame;
    setWindowTitle(qs(t.chooserCaption));
    radgro_anatype = new QGroupBox(qs(t.chooserGroup), this);
    radgro_anatype->setObjectName("radgro_anatype");
    radgro_anatypeFourLeg = new QRadioButton(qs(t.chooserFourLeg), radgro_anatype);
    radgro_anatypeFourLeg->setObjectName("radgro_anatype_0");
    radgro_anatypeT = new QRadioButton(qs(t.chooserTJunction), radgro_anatype);
    radgro_anatypeT->setObjectName("radgro_anatype_1");
    auto* group = new QVBoxLayout(radgro_anatype);
    group->addWidget(radgro_anatypeFourLeg);
    group->addWidget(radgro_anatypeT);
    radgro_anatypeFourLeg->setChecked(true);

    btn_ok = new QPushButton(qs(t.chooserOk), this);
    btn_ok->setObjectName("btn_ok");
    btn_ok->setDefault(true);
    btn_cancel = new QPushButton(qs(t.chooserCancel), this);
    btn_cancel->setObjectName("btn_cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(radgro_anatype);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(radgro_anatypeFourLeg, &QRadioButton::clicked, this, &TChoForm::radgro_anatypeClick);
    connect(radgro_anatypeT, &QRadioButton::clicked, this, &TChoForm::radgro_anatypeClick);
    connect(btn_ok, &QPushButton::clicked, this, &TChoForm::btn_okClick);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TChoForm::showEvent(QShowEvent* event)
{
    // Each time it opens, the four-leg kind comes first.
    radgro_anatypeFourLeg->setChecked(true);
    QDialog::showEvent(event);
}

void TChoForm::radgro_anatypeClick()
{
    // T gives 1 and four-leg gives 0. The clicked signal comes only from user clicks, so the
    // setChecked in showEvent never writes here.
    mainForm_->FAnalysisType = radgro_anatypeT->isChecked() ? 1 : 0;
}

void TChoForm::btn_okClick()
{
    auto kind = mainForm_->FAnalysisType != 0 ? WorksheetKind::TJunction : WorksheetKind::FourLeg;
    // createWorksheet may return null; then no caption is set, but the dialog still closes.
    if (Worksheet* worksheet = mainForm_->createWorksheet(kind)) {
        // The suffix is the child window count read after createWorksheet returns.
        QString caption = QString::fromStdString(mainForm_->texts().newWorksheetCaption) +
                          QString::number(mainForm_->childWindows().size());
        worksheet->setWindowTitle(caption);
        worksheet->FSavedName = caption;
    }
    accept();
}

}  // namespace kvq
