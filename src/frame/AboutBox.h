#pragma once

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kvq {

// The about box: the program, its makers, their web site and the update record.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox();

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Comments = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Img_hide = nullptr;
    QGroupBox* gbox_update = nullptr;
    QLabel* Image1 = nullptr;
    QPlainTextEdit* Memo_update = nullptr;
    QPushButton* OKButton = nullptr;

    void openWebSite();
    void toggleHiddenPicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kvq
