#pragma once

namespace kvq {

struct Language;
class MainWindow;
class AboutBox;
class KindChooser;
class QuickEntryDialog;
class StartDialog;
class PceTableDialog;
class CompareWindow;

// The windows and dialogs the program creates at start-up, in this order; each lives until the end.
struct ProgramWindows {
    MainWindow* mainWindow = nullptr;
    AboutBox* aboutBox = nullptr;
    KindChooser* kindChooser = nullptr;
    QuickEntryDialog* quickEntry = nullptr;
    StartDialog* startDialog = nullptr;
    PceTableDialog* pceTableDialog = nullptr;
    CompareWindow* compareWindow = nullptr;  // Chinese build only
};

ProgramWindows& programWindows();

// Creates the windows in their order. When another instance runs, the main window
// hands over to it and no other window is created: the result's mainWindow then says
// isSecondInstance() and the caller ends.
ProgramWindows& createProgramWindows();
// Destroys the windows (the end of a run, or of a test).
void destroyProgramWindows();

// The program: the application, its windows, the event loop.
int runProgram(int argc, char** argv, const Language& language);

}  // namespace kvq
