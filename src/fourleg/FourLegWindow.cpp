/*
 * Builds the four-leg worksheet window on the shared worksheet base. A setup lists four
 * approaches, twelve movements, eight capacity columns, four check boxes and the sketch with its
 * caption rectangles, and is passed to the base constructor. The constructor then creates a
 * FourLegModel and finishes creation against it. Volume commits, the report page and the save
 * prompt are all answered by that model.
 */
#include "fourleg/FourLegWindow.h"

#include <QDate>
#include <QLineEdit>

#include "core/pages/FourLegReport.h"
#include "core/pages/ReportPage.h"
#include "fourleg/FourLegSketch.h"
#include "frame/Frame.h"
#include "frame/LoadingReference.h"
#include "platform/Platform.h"

namespace kvq {

namespace {

// The loading indicator of the most recently created four-leg worksheet.
LoadingReference& fourLegLoading()
{
    // A function-local static, built on first use, so every FourLegWindow is handed the same
    // indicator.
    static LoadingReference reference;
    return reference;
}

const FourLegTexts& fourLegTexts()
{
    return *buildLanguage().fourLeg;
}

WorksheetWindowSetup fourLegSetup()
{
    const FourLegTexts& t = fourLegTexts();
    WorksheetWindowSetup setup;
    setup.objectName = "ChiForm";
    setup.window = &t.window;
    setup.help = WorksheetHelp::of(t.help);
    setup.resolutionStatus = t.resolutionStatus;
    setup.savePromptTitle = t.savePromptTitle;
    setup.approaches = 4;
    // Only these four boxes are listed; connectInputs leaves unconnected any box for which
    // hasCheckBox is false.
    setup.checkBoxes = {CheckBox::Right1, CheckBox::Right2, CheckBox::Stop3, CheckBox::Stop4};
    // Movements 1 to 12 match the V1 to V12 labels of the sketch: each approach draws its first
    // movement and the next two (1, 4, 7 and 10 as first).
    for (int m = 1; m <= 12; ++m)
        setup.movements.push_back(m);
    // Columns 0 to 7 index edt_con, edt_conm and edt_hw in editableFields.
    for (int k = 0; k < 8; ++k)
        setup.capacityColumns.push_back(k);
    setup.approachColumnLefts = {116, 262, 453, 599};
    // The rectangles come from the same functions the picture used for its captions, so what the
    // worksheet lays over the picture lines up with it.
    setup.sketch.picture = sketch::picture();
    setup.sketch.majorRoad = sketch::majorRoadCaption();
    setup.sketch.minorRoad = sketch::minorRoadCaption();
    for (int a = 1; a <= 4; ++a)
        setup.sketch.approaches.push_back(
            {sketch::lanesCaption(a), sketch::gradeCaption(a), sketch::lanesValue(a), sketch::gradeValue(a)});
    return setup;
}

} // namespace

// fourLegSetup() runs before the base is built, but model_ exists only after the base constructor,
// so the base must not reach the model until completeCreation.
FourLegWindow::FourLegWindow(Frame* frame) : WorksheetWindow(frame, fourLegSetup(), fourLegLoading())
{
    const QDate today = platform().now().date();
    // A four-leg worksheet carries its own title whatever kind the frame chose last.
    model_ = std::make_unique<FourLegModel>(frame->dataFilePaths(), buildLanguage(), fourLegTexts(),
                                            Date{today.year(), today.month(), today.day()}, true);
    // completeCreation stores the model, builds and fills the controls and writes the first
    // report, so it must follow the model's creation.
    completeCreation(*model_);
}

FourLegWindow::~FourLegWindow()
{
    // Called here so the controls go while model_ still exists; the base destructor's second call
    // finds the splitter already null.
    destroyControls();
}

void FourLegWindow::commitVolume(QLineEdit* edit, int cellIndex)
{
    apply(model_->commitVolume(cellIndex, text(edit)), edit);
}

std::string FourLegWindow::reportPage() const
{
    return fourleg::reportPage(model_->project(), reportPictures(frame_->dataFilePaths()), *buildLanguage().report);
}

std::string FourLegWindow::savePrompt(const std::string& savedName) const
{
    return model_->savePrompt(savedName);
}

} // namespace kvq
