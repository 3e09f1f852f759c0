/*
 * Builds the worksheet-kind chooser against the Frame interface rather than a concrete main
 * window. Clicking a radio button stores the choice through setAnalysisType. OK reads it back with
 * analysisType, asks createWorksheet for that kind and names the result from the language's
 * new-worksheet caption plus childCount. Cancel only rejects and leaves the stored type as it was.
 */
#include "frame/KindChooser.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/texts/Language.h"
#include "frame/Frame.h"
#include "frame/Worksheet.h"
#include "platform/Platform.h"

namespace kvq {

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

KindChooser::KindChooser(Frame* frame)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , frame_(frame)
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
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(radgro_anatypeFourLeg, &QRadioButton::clicked, this, &KindChooser::chooseKind);
    connect(radgro_anatypeT, &QRadioButton::clicked, this, &KindChooser::chooseKind);
    connect(btn_ok, &QPushButton::clicked, this, &KindChooser::acceptChoice);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void KindChooser::showEvent(QShowEvent* event)
{
    // Each time it opens, the four-leg kind comes first.
    radgro_anatypeFourLeg->setChecked(true);
    QDialog::showEvent(event);
}

void KindChooser::chooseKind()
{
    // T gives 1 and four-leg gives 0. Only user clicks emit clicked, so the reset in showEvent
    // does not change the stored type.
    frame_->setAnalysisType(radgro_anatypeT->isChecked() ? 1 : 0);
}

void KindChooser::acceptChoice()
{
    // Any nonzero type counts as a T-intersection.
    auto kind = frame_->analysisType() != 0 ? WorksheetKind::TJunction : WorksheetKind::FourLeg;
    // A null result skips the naming, but the dialog still closes.
    if (Worksheet* worksheet = frame_->createWorksheet(kind)) {
        QString caption = QString::fromStdString(buildLanguage().frame->newWorksheetCaption) +
                          QString::number(frame_->childCount());
        worksheet->setWindowTitle(caption);
        // The same caption is kept as the worksheet's saved name.
        worksheet->savedName_ = caption;
    }
    accept();
}

}  // namespace kvq
