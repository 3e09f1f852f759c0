#pragma once

#include <array>
#include <string>

#include <QDialog>

#include "core/pages/CompareCase.h"
#include "core/pages/ComparePage.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kvq {

class Frame;
class WebBrowser;
struct CompareTexts;

// The case comparison of up to three saved projects (Chinese build): three file
// slots, a parameter group of check boxes for each intersection kind, and the page
// that sets the chosen values of the present cases side by side. Closing only hides
// it: files, cases, boxes and the page stay until the program ends.
class CompareWindow : public QDialog {
    Q_OBJECT
public:
    explicit CompareWindow(Frame* frame);
    ~CompareWindow() override;

    // A browse button: the file dialog, then the case loaded into the slot (0 to 2).
    void browse(std::size_t slot);
    // Reads a case file into a slot (0 to 2); a file that fails to read leaves the
    // slot as it was and is reported. Either way the slot's edit then names the file
    // of the case the slot holds. True when loaded.
    bool loadCaseFile(std::size_t slot, const QString& path);

    void selectAllFourLeg();
    void selectNoneFourLeg();
    void selectAllTJunction();
    void selectNoneTJunction();
    // The four-leg page, and the T-intersection page.
    void compareFourLeg();
    void compareTJunction();
    // Either print button: the page shown, asking for the printer.
    void printShownPage();

    // The path of the page shown; empty until the first comparison.
    const std::string& reportPath() const { return reportPath_; }
    const CompareCase& caseSlot(std::size_t slot) const { return cases_.at(slot); }

private:
    using Boxes = std::array<QCheckBox*, kCompareGroups>;

    QGroupBox* makeParameterGroup(const char* suffix, Boxes& boxes, QPushButton*& selectAll,
                                  QPushButton*& selectNone, QPushButton*& compare, QPushButton*& print);
    QPushButton* makeButton(const std::string& caption, const QString& name, QWidget* parent);
    void refuseCaseFile(std::size_t slot, const std::string& message);
    void showParameterGroup(WorksheetKind kind);
    ComparedCases presentCases() const;
    void writeComparisonPage(WorksheetKind rows, const Boxes& boxes);
    static void setAll(const Boxes& boxes, bool checked);

    Frame* frame_;
    const CompareTexts& texts_;

    QGroupBox* GroupBox1 = nullptr;
    std::array<QLineEdit*, 3> fileEdits_{};        // edt_File1 to edt_File3
    std::array<QPushButton*, 3> browseButtons_{};  // btn_browser1 to btn_browser3

    QGroupBox* gbox_select_parameter = nullptr;  // four-leg
    Boxes fourLegBoxes_{};                       // chk_lannum ... chk_LOS
    QPushButton* btn_selectall = nullptr;
    QPushButton* btn_selectnone = nullptr;
    QPushButton* btn_compare = nullptr;
    QPushButton* btn_Print = nullptr;

    QGroupBox* gbox_select_parameter1 = nullptr;  // T-intersection
    Boxes tBoxes_{};                              // chk_lannum1 ... chk_LOS1
    QPushButton* btn_selectall1 = nullptr;
    QPushButton* btn_selectnone1 = nullptr;
    QPushButton* btn_compare1 = nullptr;
    QPushButton* btn_Print1 = nullptr;

    QGroupBox* gbox_result = nullptr;
    WebBrowser* CppWeb = nullptr;

    std::string reportPath_;
    std::array<CompareCase, 3> cases_;
};

}  // namespace kvq
