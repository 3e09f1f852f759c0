#pragma once

#include <array>
#include <string>
#include <vector>

#include <QHash>
#include <QPointer>

#include "core/models/WorksheetModelBase.h"
#include "frame/Worksheet.h"
#include "worksheet/WorksheetWindowSetup.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTabWidget;

namespace kvq {

class FolderPanel;
class Frame;
class LoadingReference;
class UpDown;

// The analysis window of one project, shared by both worksheet kinds. It holds no rule
// of its own: every input goes through the kind's model, and the window shows what the
// model answers. A kind's window gives its setup and model, and commits the volumes.
class WorksheetWindow : public Worksheet {
    Q_OBJECT
  public:
    ~WorksheetWindow() override;

    // The worksheet as the main window sees it.
    void becameActive() override;
    QList<QMenu*> mergedMenus() const override;
    ProjectSaveResult writeProjectFile(const QString& path) override;
    void writeReport() override;
    WebBrowser* reportView() const override { return CppWeb; }
    QList<QLineEdit*> editableFields() const override;
    void clearChangeTracking() override;
    Notices loadProject(const Project& project) override;
    void commitPendingEdit() override;
    void commitFields(const QList<QLineEdit*>& fields) override;

    QString reportPath() const { return reportPath_; }
    bool automatic() const { return model_->automatic(); }
    // The loading indicator of this kind's most recently created worksheet.
    const LoadingReference& loadingIndicator() const { return loading_; }

    // Section shortcuts, basic data, mode, commands and the folder panel.
    void goToSection(int item);
    void hideBasicData();
    void showBasicData();
    void switchMode();
    void calculate();
    void openPceTable();
    void showHelpContents();
    void showHelpIndex();
    void showAbout();
    void openListedFile();

    // The controls, by the names of the form.
    QScrollArea* sbox_main = nullptr;
    QLabel* lab_fast = nullptr;
    QComboBox* shortcutCombo_ = nullptr;
    FolderPanel* pan_filelist = nullptr;
    QTabWidget* page_los = nullptr;
    QFrame* tab_los = nullptr;
    QScrollArea* sbox_data = nullptr;
    QWidget* dataPane_ = nullptr; // the scrolled content of sbox_data
    QLabel* panel_title = nullptr;
    QPushButton* btn_openfile = nullptr;
    QFrame* panel_basdata = nullptr;
    std::array<QLineEdit*, 9> basicEdits_{}; // in the order of BasicField
    QLineEdit* edt_anaman = nullptr;
    QLineEdit* edt_compan = nullptr;
    QLineEdit* edt_jurisdict = nullptr;
    QLineEdit* edt_anatime = nullptr;
    QLineEdit* edt_intersection = nullptr;
    QLineEdit* edt_anayear = nullptr;
    QLineEdit* edt_prodescript = nullptr;
    QLineEdit* edt_EW = nullptr;
    QLineEdit* edt_SN = nullptr;
    QDateEdit* DateTimePicker = nullptr;
    QPushButton* btn_hide = nullptr;
    QGroupBox* gbox_graph = nullptr;
    QFrame* gbox_geo2 = nullptr;
    QLabel* Img_ic = nullptr;
    std::array<QLabel*, 4> lab_N{};   // lab_N1..lab_N4, as far as the sketch has approaches
    std::array<QLabel*, 4> lab_gra{}; // lab_gra1..lab_gra4, likewise
    QGroupBox* gbox_road = nullptr;
    QLineEdit* edt_vph = nullptr;
    UpDown* UD_vph = nullptr;
    QComboBox* cbo_median = nullptr;
    QLineEdit* edt_angle = nullptr;
    UpDown* UD_angle = nullptr;
    QPushButton* btn_pcu = nullptr;
    QGroupBox* gbox_geo = nullptr;
    std::array<QLineEdit*, 4> edt_lannum{};
    std::array<UpDown*, 4> UD_lannum{};
    std::array<QLineEdit*, 4> edt_gra{};
    QCheckBox* chk_right1 = nullptr;
    QCheckBox* chk_right2 = nullptr;
    QCheckBox* chk_stop3 = nullptr;
    QCheckBox* chk_stop4 = nullptr;
    QGroupBox* gbox_volume = nullptr;
    QGroupBox* gbox_conflict = nullptr;
    std::array<QLineEdit*, 8> edt_con{};  // by capacity column
    std::array<QLineEdit*, 8> edt_conm{}; // by capacity column
    std::array<QLineEdit*, 8> edt_hw{};   // by capacity column
    QPushButton* btn_com = nullptr;
    QGroupBox* gbox_result = nullptr;
    QGroupBox* gbox_end2 = nullptr;
    QSplitter* split_main = nullptr;
    QFrame* sbox_show = nullptr;
    WebBrowser* CppWeb = nullptr;
    QStatusBar* child_SBar = nullptr;
    std::array<QLabel*, 2> statusPanels_{};
    QMenu* MMenu = nullptr;
    QAction* M_Manual = nullptr;
    QAction* M_Auto = nullptr;
    QMenu* HMenu = nullptr;
    QAction* HContent = nullptr;
    QAction* HIndex = nullptr;
    QAction* HAbout = nullptr;

    // The run-time cells: 0 to 47 volume edits, then labels (see core/models/Sheet.h); null
    // where the kind has no control.
    std::array<QWidget*, cell::count> cells_{};

  protected:
    // Starts this kind's loading indicator and switches the worksheet commands on.
    WorksheetWindow(Frame* frame, WorksheetWindowSetup setup, LoadingReference& loading);

    // The rest of the creation, once the kind's model exists: the form, the shown
    // values of the model, the report page.
    void completeCreation(WorksheetModelBase& model);
    // Deletes the controls before the kind's model goes; nothing is committed or written since.
    void destroyControls();

    // Enter in a volume cell, or leaving it.
    virtual void commitVolume(QLineEdit* edit, int cellIndex) = 0;
    // The report page of the project as it stands.
    virtual std::string reportPage() const = 0;
    virtual std::string savePrompt(const std::string& savedName) const = 0;

    // Shows what the model answered to an input, in the order the answer gives; the
    // cells listed in resetCells show the model's text again.
    void apply(const InputResponse& response, QLineEdit* field = nullptr, QLabel* sketch = nullptr,
               const std::vector<int>& resetCells = {});
    static std::string text(const QLineEdit* edit);

    Frame* frame_;

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What an input edit stands for.
    struct Field {
        enum Kind { Basic, Lanes, Grade, Speed, Angle, Volume } kind = Basic;
        int index = 0; // BasicField, approach 1 to 4, or volume cell 0 to 47
    };

    // Building the form.
    void buildForm();
    void buildLeftColumn(QWidget* content);
    void buildBasicData();
    void buildGraph();
    void buildGeometry();
    void buildVolumeGroup();
    void buildConflictGroup();
    void buildResultGroup();
    void buildMenus();
    void createVolumeGrid();
    void createResultLabels();
    void createShortcutCombo();
    void connectInputs();
    QLineEdit* addEdit(QWidget* parent, const char* name, QRect geometry, int maxLength);
    QLineEdit* addFieldEdit(QWidget* parent, const char* name, Field field, QRect geometry, int maxLength);
    QString caption(const char* name) const;
    QString hint(const char* name) const;
    QGroupBox* sectionGroup(const char* name, QRect geometry);
    void restackFrom(int top);
    void layOutPane();
    bool usesMovement(int movement) const;
    bool showsCapacityColumn(int column) const;
    bool hasCheckBox(CheckBox box) const;

    // Inputs.
    void commitField(QLineEdit* edit);
    void fieldLeft(QLineEdit* edit, Qt::FocusReason reason);
    void focusMoved(QWidget* now);
    void fieldTyped(QLineEdit* edit);
    void basicKey(QLineEdit* edit);
    void stepField(Field field, int step);
    void markModified();
    void updateClipboardCommands(QLineEdit* edit);
    void help(int context);
    int helpContext(QObject* control) const;

    // Showing the model.
    void showRecomputed(const Recomputed& recomputed);
    void showAll();
    void showVehicles(int movement);
    void showFlowRates();
    void showConflictVolumes();
    void showResults();
    void showCell(int index);
    static void setShownText(QWidget* control, const std::string& text);

    // Window events.
    void completeLoadingOnPaint();
    void showPageWriteFailure(const std::string& message);

    WorksheetWindowSetup setup_;
    LoadingReference& loading_;
    WorksheetModelBase* model_ = nullptr;
    QString helpFilePath_;
    QString reportPath_;
    QHash<QLineEdit*, Field> fields_;
    QLineEdit* committing_ = nullptr; // the edit whose commit is being shown
    QPointer<QLineEdit> heldField_;   // the menu bar has the keyboard, but this field is not left yet
    bool showing_ = false;            // texts set by the window, not typed
    bool pageFailing_ = false;        // the last page could not be written (reported once)
    bool keepPaneAtEnd_ = false;      // until the user scrolls the pane
    bool closed_ = false;
};

} // namespace kvq
