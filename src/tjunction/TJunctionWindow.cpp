/*
 * Builds the T-intersection worksheet window. tJunctionSetup gathers the texts, the three
 * approaches, the movements the model uses and the sketch's caption places into a
 * WorksheetWindowSetup. The base class receives that setup together with one loading indicator
 * that every T worksheet shares. The constructor then makes the TJunctionModel and hands it to
 * completeCreation. From then on, volume commits, the report page and the save prompt are all
 * answered by that model.
 */
#include "tjunction/TJunctionWindow.h"

#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/pages/ReportPage.h"
#include "core/pages/TJunctionReport.h"
#include "frame/Frame.h"
#include "frame/LoadingReference.h"
#include "platform/Platform.h"
#include "tjunction/TJunctionSketch.h"

namespace kvq {

namespace {

// The loading indicator of the most recently created T-intersection worksheet, kept
// apart from the four-leg one.
LoadingReference& tJunctionLoading()
{
    // Created on its first call and shared by every TJunctionWindow, since each constructor passes
    // this same object to its base class.
    static LoadingReference reference;
    return reference;
}

const TJunctionTexts& tJunctionTexts()
{
    return *buildLanguage().tJunction;
}

WorksheetWindowSetup tJunctionSetup()
{
    const TJunctionTexts& t = tJunctionTexts();
    WorksheetWindowSetup setup;
    setup.objectName = "ChiForm1";
    setup.window = &t.window;
    setup.help = WorksheetHelp::of(t.help);
    setup.resolutionStatus = t.resolutionStatus;
    setup.savePromptTitle = t.savePromptTitle;
    setup.approaches = 3;
    setup.checkBoxes = {CheckBox::Right1, CheckBox::Stop3};
    // Movements 1 to 12 are tried in order, and only those the model says it uses become grid
    // columns, so the columns follow the movement numbers.
    for (int m = 1; m <= 12; ++m)
        if (TJunctionModel::usesMovement(m))
            setup.movements.push_back(m);
    setup.capacityColumns = {1, 2, 4}; // movements 4, 7 and 9
    // Movement 4, then approach 3 under movements 7 to 9.
    setup.approachColumnLefts = {262, 453};
    setup.sketch.picture = tsketch::picture();
    setup.sketch.majorRoad = tsketch::majorRoadCaption();
    setup.sketch.minorRoad = tsketch::minorRoadCaption();
    for (int a = 1; a <= 3; ++a)
        setup.sketch.approaches.push_back(
            {tsketch::lanesCaption(a), tsketch::gradeCaption(a), tsketch::lanesValue(a), tsketch::gradeValue(a)});
    return setup;
}

} // namespace

// tJunctionSetup runs in the base-class initializer, before any member of this window exists, so
// it may rely only on the build language.
TJunctionWindow::TJunctionWindow(Frame* frame) : WorksheetWindow(frame, tJunctionSetup(), tJunctionLoading())
{
    const QDate today = platform().now().date();
    // A T worksheet carries its own title whatever kind the frame chose last.
    model_ = std::make_unique<TJunctionModel>(frame->dataFilePaths(), buildLanguage(), tJunctionTexts(),
                                              Date{today.year(), today.month(), today.day()}, true);
    // completeCreation must come after model_ is made, because the base class is handed the new
    // model here.
    completeCreation(*model_);

    // Placed on gbox_graph with its caption taken from the build's texts, then hidden straight
    // away.
    btn_qkentry =
        new QPushButton(QString::fromStdString(tJunctionTexts().window.control("btn_qkentry").caption), gbox_graph);
    btn_qkentry->setObjectName("btn_qkentry");
    btn_qkentry->setGeometry(476, 340, 220, 27);
    btn_qkentry->hide();
}

TJunctionWindow::~TJunctionWindow()
{
    destroyControls();
}

void TJunctionWindow::commitVolume(QLineEdit*, int)
{
    // Every cell is read back as text, whichever cell was the one committed.
    VolumeTexts shown;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = text(static_cast<QLineEdit*>(cells_[i]));
    // The model checks all shown texts at once and answers with what the grid should show,
    // including the cells to reset, which apply receives.
    VolumeGridResponse response = model_->commitVolumes(shown);
    apply(response, nullptr, nullptr, response.resetCells);
}

std::string TJunctionWindow::reportPage() const
{
    // Built from the model's project, the pictures found through the frame's data file paths, and
    // the report texts of the build language.
    return tjunction::reportPage(model_->project(), reportPictures(frame_->dataFilePaths()), *buildLanguage().report);
}

std::string TJunctionWindow::savePrompt(const std::string& savedName) const
{
    return model_->savePrompt(savedName);
}

} // namespace kvq
