/*
 * A dialog for the New command that offers two worksheet kinds as radio buttons in one group box,
 * with OK and Cancel buttons, and keeps the Frame it was made for.
 */
#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace kvq {

class Frame;

// The worksheet-kind chooser of the New command.
class KindChooser : public QDialog {
    Q_OBJECT
public:
    explicit KindChooser(Frame* frame);

    QGroupBox* radgro_anatype = nullptr;
    QRadioButton* radgro_anatypeFourLeg = nullptr;
    QRadioButton* radgro_anatypeT = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseKind();
    void acceptChoice();

    Frame* frame_;
};

}  // namespace kvq
