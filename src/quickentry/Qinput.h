#pragma once

#include <QDialog>

namespace kvq {

// The quick-entry dialog: lanes and volumes of four approaches on a picture of an
// intersection. It is created at start-up; no command shows it.
class TQentry : public QDialog {
    Q_OBJECT
public:
    TQentry();
};

}  // namespace kvq
