/*
 * Declares the New command's chooser dialog, which holds a raw pointer to the main window whose
 * analysis type it sets and whose worksheets it creates.
 */
#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace kvq {

class TMainForm;

// The worksheet-kind chooser of the New command.
class TChoForm : public QDialog {
    Q_OBJECT
public:
    explicit TChoForm(TMainForm* mainForm);

    QGroupBox* radgro_anatype = nullptr;
    QRadioButton* radgro_anatypeFourLeg = nullptr;
    QRadioButton* radgro_anatypeT = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void radgro_anatypeClick();
    void btn_okClick();

    TMainForm* mainForm_;
};

}  // namespace kvq
