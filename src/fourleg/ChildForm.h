#pragma once

#include <array>
#include <memory>

#include <QHash>

#include "core/FourLegModel.h"
#include "frame/ChildWindow.h"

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

class TFolderPanel;
class TMainForm;
class TUpDown;

// The analysis window of one four-leg project. It holds no rule of its own: every
// input goes through its FourLegModel, and the window shows what the model answers.
class TChiForm : public Worksheet {
    Q_OBJECT
  public:
    explicit TChiForm(TMainForm* mainForm);
    ~TChiForm() override;

    // The worksheet as the main window sees it.
    WorksheetKind kind() const override { return WorksheetKind::FourLeg; }
    void formActivate() override;
    QList<QMenu*> mergedMenus() const override;
    bool WriteProjectFile(const QString& path, QString* error) override;
    void WriteReport() override;
    WebBrowser* reportView() const override { return CppWeb; }
    QList<QLineEdit*> editableFields() const override;
    void clearChangeTracking() override;
    Notices loadProject(const Project& project) override;
    void commitPendingEdit() override;

    const FourLegModel& model() const { return *FModel; }
    QString reportPath() const { return FReportPath; }
    bool automatic() const { return FModel->automatic(); }

    // Section shortcuts, basic data, mode, commands and the folder panel.
    void ShortcutComboChange(int item);
    void btn_hideClick();
    void btn_openfileClick();
    void M_AutoClick();
    void btn_comClick();
    void btn_pcuClick();
    void HContentClick();
    void HIndexClick();
    void HAboutClick();
    void FileListBox1DblClick();

    // The controls, by the names of the form.
    QScrollArea* sbox_main = nullptr;
    QLabel* lab_fast = nullptr;
    QComboBox* FShortcutCombo = nullptr;
    TFolderPanel* pan_filelist = nullptr;
    QTabWidget* page_los = nullptr;
    QFrame* tab_los = nullptr;
    QScrollArea* sbox_data = nullptr;
    QWidget* FDataPane = nullptr; // the scrolled content of sbox_data
    QLabel* panel_title = nullptr;
    QPushButton* btn_openfile = nullptr;
    QFrame* panel_basdata = nullptr;
    std::array<QLineEdit*, 9> FBasicEdits{}; // in the order of BasicField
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
    std::array<QLabel*, 4> lab_N{};   // lab_N1..lab_N4
    std::array<QLabel*, 4> lab_gra{}; // lab_gra1..lab_gra4
    QGroupBox* gbox_road = nullptr;
    QLineEdit* edt_vph = nullptr;
    TUpDown* UD_vph = nullptr;
    QComboBox* cbo_median = nullptr;
    QLineEdit* edt_angle = nullptr;
    TUpDown* UD_angle = nullptr;
    QPushButton* btn_pcu = nullptr;
    QGroupBox* gbox_geo = nullptr;
    std::array<QLineEdit*, 4> edt_lannum{};
    std::array<TUpDown*, 4> UD_lannum{};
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
    std::array<QLabel*, 2> FStatusPanels{};
    QMenu* MMenu = nullptr;
    QAction* M_Manual = nullptr;
    QAction* M_Auto = nullptr;
    QMenu* HMenu = nullptr;
    QAction* HContent = nullptr;
    QAction* HIndex = nullptr;
    QAction* HAbout = nullptr;

    // The run-time cells: 0 to 47 volume edits, then labels (see core/Sheet.h).
    std::array<QWidget*, cell::count> FCells{};

  protected:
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
    void CreateVolumeGrid();
    void CreateResultLabels();
    void CreateShortcutCombo();
    void connectInputs();
    QLineEdit* addFieldEdit(QWidget* parent, const char* name, Field field, QRect geometry, int maxLength);
    QGroupBox* sectionGroup(const char* name, QRect geometry);
    void restackFrom(int top);
    void layOutPane();

    // Inputs.
    void commitField(QLineEdit* edit);
    void fieldTyped(QLineEdit* edit);
    void basicKey(QLineEdit* edit);
    void stepField(Field field, int step);
    void apply(const InputResponse& response, QLineEdit* field = nullptr, QLabel* sketch = nullptr);
    void MarkModified();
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
    void FormPaint();
    void showPageWriteFailure(const std::string& message);

    TMainForm* FMainForm;
    std::unique_ptr<FourLegModel> FModel;
    QString FHelpFilePath;
    QString FReportPath;
    QHash<QLineEdit*, Field> FFields;
    QLineEdit* FCommitting = nullptr; // the edit whose commit is being shown
    bool FShowing = false;            // texts set by the window, not typed
    bool FPageFailing = false;        // the last page could not be written (reported once)
    bool FKeepPaneAtEnd = false;      // until the user scrolls the pane
    bool FClosed = false;
};

} // namespace kvq
