/*
 * Builds, runs and tears down the program's top-level windows. runProgram sets up the application,
 * language, toolkit translation and desktop platform, and createProgramWindows fills the
 * file-static record that programWindows hands out. A second instance stops once the main window
 * alone is built. destroyProgramWindows stops the loading indicators, then deletes the windows in
 * reverse order of creation, main window last.
 */
#include "frame/ProgramWindows.h"

#include <QPointer>

#include "compare/CompareWindow.h"
#include "core/texts/Language.h"
#include "fourleg/FourLegWindow.h"
#include "frame/AboutBox.h"
#include "frame/Application.h"
#include "frame/KindChooser.h"
#include "frame/LoadingIndicator.h"
#include "frame/MainWindow.h"
#include "frame/StartDialog.h"
#include "platform/Platform.h"
#include "platform/QtPlatform.h"
#include "platform/ToolkitTranslation.h"
#include "quickentry/QuickEntryDialog.h"
#include "tjunction/TJunctionWindow.h"
#include "worksheet/PceTableDialog.h"

namespace kvq {

namespace {

ProgramWindows forms;

// The factory the main window calls for a new worksheet: FourLeg gets a FourLegWindow and any
// other kind a TJunctionWindow, registered as the main window's child before it is returned.
Worksheet* newWorksheet(MainWindow* mainWindow, WorksheetKind kind)
{
    Worksheet* worksheet = kind == WorksheetKind::FourLeg ? static_cast<Worksheet*>(new FourLegWindow(mainWindow))
                                                          : new TJunctionWindow(mainWindow);
    mainWindow->addChild(worksheet);
    return worksheet;
}

}  // namespace

ProgramWindows& programWindows()
{
    return forms;
}

ProgramWindows& createProgramWindows()
{
    // Reset first, so no pointer from an earlier run survives into this one.
    forms = {};
    forms.mainWindow = new MainWindow;
    if (forms.mainWindow->isSecondInstance())
        return forms;
    forms.mainWindow->setWorksheetFactory(&newWorksheet);
    forms.aboutBox = new AboutBox;
    forms.kindChooser = new KindChooser(forms.mainWindow);
    forms.quickEntry = new QuickEntryDialog;
    forms.startDialog = new StartDialog(forms.mainWindow);
    forms.pceTableDialog = new PceTableDialog(forms.mainWindow);
    // Without case comparison in the build language, compareWindow stays null and is handed to the
    // main window as null.
    if (buildLanguage().hasCaseComparison)
        forms.compareWindow = new CompareWindow(forms.mainWindow);
    MainWindow::Dialogs dialogs;
    dialogs.start = forms.startDialog;
    dialogs.kindChooser = forms.kindChooser;
    dialogs.aboutBox = forms.aboutBox;
    dialogs.comparison = forms.compareWindow;
    // Captured through QPointer, so once the dialog is deleted the callback does nothing instead
    // of touching freed memory.
    dialogs.showPceTable = [dialog = QPointer<PceTableDialog>(forms.pceTableDialog)](WorksheetKind opener) {
        if (dialog)
            dialog->showFor(opener);
    };
    forms.mainWindow->setDialogs(std::move(dialogs));
    return forms;
}

void destroyProgramWindows()
{
    LoadingIndicator::stopAll();
    delete forms.compareWindow;
    delete forms.pceTableDialog;
    delete forms.startDialog;
    delete forms.quickEntry;
    delete forms.kindChooser;
    delete forms.aboutBox;
    delete forms.mainWindow;
    forms = {};
}

int runProgram(int argc, char** argv, const Language& language)
{
    Application app(argc, argv);
    setBuildLanguage(language);
    installToolkitTranslation(language);
    QtPlatform desktop;
    setPlatform(&desktop);
    try {
        ProgramWindows& started = createProgramWindows();
        if (started.mainWindow->isSecondInstance()) {
            destroyProgramWindows();
            return 0;
        }
        started.mainWindow->showMaximized();
        app.exec();
    } catch (const std::exception& error) {
        showException(error.what());
    } catch (...) {
        showException("");
    }
    // Reached after the loop ends or after an exception was shown, so the windows are destroyed
    // and 0 returned either way.
    destroyProgramWindows();
    setPlatform(nullptr);
    return 0;
}

}  // namespace kvq
