#pragma once

#include <QDialog>

namespace kvq {

class TMainForm;

// The passenger-car-equivalent table dialog, opened without blocking from either worksheet.
class TpcuForm : public QDialog {
    Q_OBJECT
public:
    explicit TpcuForm(TMainForm* mainForm);

    int FOpenerKind = 0;

private:
    TMainForm* mainForm_;
};

}  // namespace kvq
