/*
 * Creates the TMainForm-based forms, runs the event loop and destroys the forms, keeping them in
 * the file-static record that appForms returns. createForms stops after the main form on a second
 * instance; otherwise it installs the worksheet factory, creates the dialogs and hands the start
 * form to the main form. destroyForms calls TMyThread::stopAll first, then deletes the forms in
 * reverse order of creation.
 */
#include "frame/WinMain.h"


#include "compare/Compare.h"
#include "core/Language.h"
#include "fourleg/ChildForm.h"
#include "frame/AboutForm.h"
#include "frame/Application.h"
#include "frame/ChildForm2.h"
#include "frame/ChoiceForm.h"
#include "frame/Main.h"
#include "frame/SttForm.h"
#include "platform/Platform.h"
#include "platform/QtPlatform.h"
#include "platform/ToolkitTranslation.h"
#include "quickentry/Qinput.h"
#include "tjunction/ChildForm1.h"
#include "tjunction/pcu.h"

namespace kvq {

namespace {

ApplicationForms forms;

// FourLeg gives a TChiForm, any other kind a TChiForm1, registered as a child before it is
// returned.
Worksheet* newWorksheet(TMainForm* mainForm, WorksheetKind kind)
{
    Worksheet* worksheet = kind == WorksheetKind::FourLeg ? static_cast<Worksheet*>(new TChiForm(mainForm))
                                                          : new TChiForm1(mainForm);
    mainForm->addChild(worksheet);
    return worksheet;
}

}  // namespace

ApplicationForms& appForms()
{
    return forms;
}

ApplicationForms& createForms()
{
    forms = {};
    forms.MainForm = new TMainForm;
    if (forms.MainForm->isSecondInstance())
        return forms;
    forms.MainForm->setWorksheetFactory(&newWorksheet);
    forms.AboutBox = new TAboutBox;
    forms.ChoForm = new TChoForm(forms.MainForm);
    forms.Qentry = new TQentry;
    forms.StartForm = new TStartForm(forms.MainForm);
    forms.MainForm->setStartForm(forms.StartForm);
    forms.pcuForm = new TpcuForm(forms.MainForm);
    if (buildLanguage().hasCaseComparison)
        forms.CompareForm = new TCompareForm(forms.MainForm);
    return forms;
}

void destroyForms()
{
    TMyThread::stopAll();
    delete forms.CompareForm;
    delete forms.pcuForm;
    delete forms.StartForm;
    delete forms.Qentry;
    delete forms.ChoForm;
    delete forms.AboutBox;
    delete forms.MainForm;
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
        ApplicationForms& started = createForms();
        // On a second instance the forms are destroyed at once and 0 is returned without showing
        // any window.
        if (started.MainForm->isSecondInstance()) {
            destroyForms();
            return 0;
        }
        started.MainForm->showMaximized();
        app.exec();
    } catch (const std::exception& error) {
        showException(error.what());
    } catch (...) {
        showException("");
    }
    // Reached after the loop ends or after an exception was shown, so the forms are destroyed
    // either way.
    destroyForms();
    setPlatform(nullptr);
    return 0;
}

}  // namespace kvq
