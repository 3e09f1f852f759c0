#pragma once

#include <QRadioButton>

#include "../worksheet/WorksheetFixture.h"
#include "tjunction/TJunctionWindow.h"

namespace kvq::test {

// New, the T kind in the chooser and OK: a new T-intersection worksheet, active.
inline TJunctionWindow* newTJunction(FrameRun& run)
{
    run.platform.modalScripts.push_back([](QDialog& chooser) {
        chooser.findChild<QRadioButton*>("radgro_anatype_1")->click();
        clickButton(chooser, "btn_ok");
    });
    run.main->newProject();
    return qobject_cast<TJunctionWindow*>(run.main->activeWorksheet());
}

// The movements of the T-intersection, and the others, whose cells are disabled.
constexpr int kTMovements[] = {2, 3, 4, 5, 7, 9};
constexpr int kUnusedMovements[] = {1, 6, 8, 10, 11, 12};

} // namespace kvq::test
