#pragma once

namespace kvq {

struct Language;
class TMainForm;
class TAboutBox;
class TChoForm;
class TQentry;
class TStartForm;
class TpcuForm;
class TCompareForm;

// The forms the program creates at start-up, in this order; each lives until the end.
struct ApplicationForms {
    TMainForm* MainForm = nullptr;
    TAboutBox* AboutBox = nullptr;
    TChoForm* ChoForm = nullptr;
    TQentry* Qentry = nullptr;
    TStartForm* StartForm = nullptr;
    TpcuForm* pcuForm = nullptr;
    TCompareForm* CompareForm = nullptr;  // Chinese build only
};

ApplicationForms& appForms();

// Creates the forms in their order. When another instance runs, the main window
// hands over to it and no other form is created: the result's MainForm then says
// isSecondInstance() and the caller ends.
ApplicationForms& createForms();
// Destroys the forms (the end of a run, or of a test).
void destroyForms();

// The program: the application, its forms, the event loop.
int runProgram(int argc, char** argv, const Language& language);

}  // namespace kvq
