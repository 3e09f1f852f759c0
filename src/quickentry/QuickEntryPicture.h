#pragma once

#include <functional>

#include <QPixmap>
#include <QWidget>

namespace kvq {

class QuickEntryState;

// The intersection picture (Image1): drawn from the lane rows of the dialog's state, so it always
// shows the arrows the state holds. Presses and releases go to the dialog.
class QuickEntryPicture : public QWidget {
    Q_OBJECT
public:
    using MouseHandler = std::function<void(Qt::MouseButton button, int x, int y)>;

    QuickEntryPicture(const QuickEntryState& state, QWidget* parent);

    MouseHandler onMouseDown;
    MouseHandler onMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QuickEntryState& state_;
};

// The 16 x 16 glyph of a lane-type button for an approach: black arrows on a transparent ground.
QPixmap laneGlyph(int approach, int laneType);

// The 50 x 50 compass under the approach buttons.
QPixmap compassPicture();

}  // namespace kvq
