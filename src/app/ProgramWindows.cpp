/*
 * Creates, hands out and destroys the program's windows, and runs the program.
 * createProgramWindows fills one file-scope ProgramWindows, which programWindows() returns.
 * destroyProgramWindows deletes the windows in the reverse of their creation order and resets that
 * record. runProgram sets the process-wide language, locale, web-engine defaults, toolkit
 * translation and platform, creates the windows and runs the event loop. It destroys the windows
 * on every path, including after an exception.
 */
#include "app/ProgramWindows.h"

#include <QPointer>

#include "compare/CompareWindow.h"
#include "core/files/FileSizeLimit.h"
#include "core/texts/Language.h"
#include "fourleg/FourLegWindow.h"
#include "frame/AboutBox.h"
#include "frame/Application.h"
#include "frame/KindChooser.h"
#include "frame/LoadingIndicator.h"
#include "frame/MainWindow.h"
#include "frame/StartDialog.h"
#include "platform/BuildLocale.h"
#include "platform/Platform.h"
#include "platform/QtPlatform.h"
#include "platform/ToolkitTranslation.h"
#include "platform/WebEngineDefaults.h"
#include "quickentry/QuickEntryDialog.h"
#include "tjunction/TJunctionWindow.h"
#include "worksheet/PceTableDialog.h"

namespace kvq {

namespace {

ProgramWindows windows;

// This is the factory the main window is given. The FourLeg kind makes a FourLegWindow and any
// other kind a TJunctionWindow; the new worksheet is added to the main window before it is
// returned.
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
    return windows;
}

ProgramWindows& createProgramWindows()
{
    // Clearing the record first means no pointer from an earlier creation survives; each window
    // left uncreated stays null.
    windows = {};
    windows.mainWindow = new MainWindow;
    // Only mainWindow is set on this path; every other pointer stays null.
    if (windows.mainWindow->isSecondInstance())
        return windows;
    windows.mainWindow->setWorksheetFactory(&newWorksheet);
    windows.aboutBox = new AboutBox;
    windows.kindChooser = new KindChooser(windows.mainWindow);
    windows.quickEntry = new QuickEntryDialog;
    windows.startDialog = new StartDialog(windows.mainWindow);
    windows.pceTableDialog = new PceTableDialog(windows.mainWindow);
    // Without case comparison compareWindow stays null, and dialogs.comparison receives that null.
    if (buildLanguage().hasCaseComparison)
        windows.compareWindow = new CompareWindow(windows.mainWindow);
    MainWindow::Dialogs dialogs;
    dialogs.start = windows.startDialog;
    dialogs.kindChooser = windows.kindChooser;
    dialogs.aboutBox = windows.aboutBox;
    dialogs.comparison = windows.compareWindow;
    // The QPointer becomes null once the dialog is deleted, so a call after destroyProgramWindows
    // does nothing.
    dialogs.showPceTable = [dialog = QPointer<PceTableDialog>(windows.pceTableDialog)](WorksheetKind opener) {
        if (dialog)
            dialog->showFor(opener);
    };
    windows.mainWindow->setDialogs(std::move(dialogs));
    return windows;
}

void destroyProgramWindows()
{
    LoadingIndicator::stopAll();
    delete windows.compareWindow;
    delete windows.pceTableDialog;
    delete windows.startDialog;
    delete windows.quickEntry;
    delete windows.kindChooser;
    delete windows.aboutBox;
    delete windows.mainWindow;
    // After this, programWindows() holds only null pointers, and a second destroy deletes nothing.
    windows = {};
}

int runProgram(int argc, char** argv, const Language& language)
{
    // First, before anything is written: a write past a file-size limit then fails (EFBIG) and is
    // reported as any failed save, rather than ending the program.
    catchFileSizeSignal();
    // The web-engine preparation runs before the Application object exists; the other language
    // settings follow its construction.
    prepareWebEngineDefaults(language);
    Application app(argc, argv);
    setBuildLanguage(language);
    setBuildLocale(language);
    setWebEngineDefaults(language);
    installToolkitTranslation(language);
    // The platform object lives on this stack frame, so setPlatform(nullptr) at the end clears the
    // pointer before the object goes out of scope.
    QtPlatform desktop;
    setPlatform(&desktop);
    try {
        ProgramWindows& started = createProgramWindows();
        // A second instance creates no other windows, so it is torn down at once and ends with 0
        // without entering the event loop.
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
    destroyProgramWindows();
    setPlatform(nullptr);
    return 0;
}

}  // namespace kvq
