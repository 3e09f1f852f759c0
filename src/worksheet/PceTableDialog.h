#pragma once

#include <QDialog>

#include "core/computation/LookupTable.h"
#include "core/computation/PceTable.h"
#include "core/models/Project.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace kvq {

class Frame;

// The passenger-car-equivalent table dialog, opened without blocking from either
// worksheet: they call show() and set openerKind_. Closing it only hides it.
class PceTableDialog : public QDialog {
    Q_OBJECT
public:
    explicit PceTableDialog(Frame* frame);
    ~PceTableDialog() override;

    // A newly read table of 7 rows of 5 values: 1 the current one (slot 5), 0 the
    // defaults (slot 6). A file that cannot be read is reported, and reading goes on.
    LookupTable readPceTable(int kind);

    // Shows the dialog for the worksheet of the kind that opens it.
    void showFor(WorksheetKind opener);
    // Showing an already visible dialog brings it to the front.
    void setVisible(bool visible) override;

    QLabel* Label1 = nullptr;
    QTableWidget* sgr = nullptr;
    QPushButton* btn_def = nullptr;
    QPushButton* btn_save = nullptr;
    QPushButton* btn_close = nullptr;

    int openerKind_ = 0;  // the WorksheetKind of the worksheet that opened it last

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillFromCurrentTable();
    void fillGrid();
    PceGrid gridTexts() const;
    void restoreDefaults();
    void saveTable();
    void closeTable();
    void gridKeyPressed(int key);
    QWidget* messageParent();

    LookupTable pceTable_;
    unsigned char edited_ = 0;
    Frame* frame_;
};

}  // namespace kvq
