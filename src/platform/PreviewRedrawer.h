#pragma once

#include <QObject>
#include <QTimer>

#include "platform/Platform.h"

class QPrintPreviewWidget;
class QPrinter;

namespace kvq {

// Draws a print preview's pages again as sharp as the preview shows them. Each painting is told the
// resolution the preview shows the paper at; when a zoom shows the pages finer than they were
// drawn, or at less than half of that, they are painted again for the new zoom, within the
// printer's own resolution. The pages at the zoom the preview opens with cost what they cost on
// the screen. It is the preview's child.
class PreviewRedrawer : public QObject {
    Q_OBJECT

public:
    // A zoom's steps come in a row: the pages are drawn again once the zoom has stayed this long,
    // long enough for the steps of one zoom, short enough not to be seen waiting.
    static constexpr int settleMs = 150;

    PreviewRedrawer(QPrintPreviewWidget& preview, const QPrinter& printer, PreviewPaint paint);

    // The resolution the preview shows the paper at now, in dots an inch of paper.
    int shownResolution() const;
    // What the pages on show were drawn at; 0 before the first.
    int drawnResolution() const { return drawn_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool wantsRedrawing() const;
    void check();

    QPrintPreviewWidget& preview_;
    const QPrinter& printer_;
    PreviewPaint paint_;
    QTimer redraw_;
    int drawn_ = 0;
};

}  // namespace kvq
