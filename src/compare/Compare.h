#pragma once

#include <QDialog>

namespace kvq {

class TMainForm;

// The case comparison of up to three saved projects (Chinese build).
class TCompareForm : public QDialog {
    Q_OBJECT
public:
    explicit TCompareForm(TMainForm* mainForm);

private:
    TMainForm* mainForm_;
};

}  // namespace kvq
