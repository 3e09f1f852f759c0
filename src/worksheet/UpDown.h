#pragma once

#include <QWidget>

class QToolButton;

namespace kvq {

// The small pair of arrows beside a numeric edit. It holds no value of its own: a
// click asks the worksheet to step the field, which knows the field's range.
class UpDown : public QWidget {
    Q_OBJECT
  public:
    explicit UpDown(QWidget* parent = nullptr);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

  signals:
    // +1 for the upper arrow, -1 for the lower one.
    void stepped(int step);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace kvq
