#pragma once

#include <array>

#include <QDialog>
#include <QIcon>

#include "quickentry/QuickEntryState.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kvq {

class QuickEntryPicture;

// The quick-entry dialog: lanes and volumes of four approaches on a picture of an
// intersection. It is created at start-up; no command shows it. An owner fills the
// presets of state(), shows the dialog, and reads accepted_ and the results there.
// OK ends a showing accepted; Cancel, Escape and the close box end it rejected, with
// accepted_ false. Its texts are Chinese in both builds.
class QuickEntryDialog : public QDialog, private QuickEntryFeedback {
    Q_OBJECT
public:
    QuickEntryDialog();
    ~QuickEntryDialog() override;

    QuickEntryState& state() { return state_; }
    const QuickEntryState& state() const { return state_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void initialize();
    void prepareShowing();

    void pressApproach(int approach);
    void chooseLaneType(int laneType);
    void pictureMouseDown(Qt::MouseButton button, int x, int y);
    void pictureMouseUp(Qt::MouseButton button, int x, int y);
    // A key in the volume edit of the movement, as the handlers know it: Enter 13 (also
    // leaving the edit), F1 112.
    void volumeKey(int movement, int key);
    void pressMajorRoad();
    void pressMinorRoad();
    void clearEntries();
    void acceptEntries();
    void cancelEntries();
    void help(int context);
    // Copies what the state's controls show onto the widgets and repaints the picture.
    void showState();

    void beep(Beep kind) override;
    void warning(const std::string& text) override;

    QuickEntryState state_;
    QString helpFilePath_;
    bool settingWidgets_ = false;  // widget signals then come from showState, not from the user

    QuickEntryPicture* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    std::array<QToolButton*, kLaneTypes> laneTypeButtons_{};   // sb1 .. sb7
    std::array<QToolButton*, kQuickApproaches> approachButtons_{};  // nsb, wsb, ssb, esb
    QButtonGroup* approachGroup_ = nullptr;
    QToolButton* sbtn_major = nullptr;
    QToolButton* sbtn_minor = nullptr;
    QButtonGroup* roadClassGroup_ = nullptr;
    std::array<QLineEdit*, kQuickMovements> volumeEdits_{};  // medt_ltu, medt_stu, medt_rtu, medt_ptu
    QPushButton* btn_clear = nullptr;
    QPushButton* bt_ok = nullptr;
    QPushButton* bt_cel = nullptr;
    std::array<std::array<QLabel*, kQuickMovements>, kQuickApproaches> volumeLabels_{};  // lab_n1 .. lab_e4
    std::array<std::array<QLabel*, kQuickMovements>, kQuickApproaches> nameLabels_{};    // lab_nl .. lab_ep
    std::array<std::array<QIcon, kLaneTypes>, kQuickApproaches> laneGlyphs_;  // the glyphs of each approach
};

}  // namespace kvq
