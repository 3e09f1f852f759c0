#pragma once

#include <array>
#include <string>
#include <vector>

#include <QPixmap>
#include <QRect>

#include "core/models/WorksheetModelBase.h"
#include "core/texts/FourLegWindowTexts.h"

namespace kvq {

// The sketch of a worksheet and where the values (and the English captions) go on it,
// in picture coordinates.
struct SketchLayout {
    struct Approach {
        QRect lanesCaption;
        QRect gradeCaption;
        QRect lanesValue;
        QRect gradeValue;
    };
    QPixmap picture;
    QRect majorRoad;
    QRect minorRoad;
    std::vector<Approach> approaches; // from approach 1
};

// F1 help context numbers of a worksheet's fields; 0 where the build gives none.
struct WorksheetHelp {
    std::array<int, 9> basicData{}; // in the order of BasicField
    int date = 0;
    int geometry = 0; // lanes, grades, angle, median and the check boxes
    int speed = 0;
    int volume = 0;

    template <class Numbers> static WorksheetHelp of(const Numbers& n)
    {
        return {n.basicData, n.date, n.geometry, n.speed, n.volume};
    }
};

// What sets the window of one worksheet kind apart. The T-intersection keeps the
// four-leg layout, with the controls it does not use disabled or hidden.
struct WorksheetWindowSetup {
    const char* objectName = "";
    const FourLegWindowTexts* window = nullptr;
    WorksheetHelp help;
    std::string resolutionStatus; // status panel 0
    std::string savePromptTitle;
    int approaches = 4;                   // approaches with inputs; the others' column is disabled
    std::vector<CheckBox> checkBoxes;     // the enabled boxes
    std::vector<int> movements;           // movements whose volume cells are enabled
    std::vector<int> capacityColumns;     // capacity columns shown (results, conflict edits)
    std::vector<int> approachColumnLefts; // the approach columns of gbox_end2, by their left edge
    SketchLayout sketch;
};

} // namespace kvq
