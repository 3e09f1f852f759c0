#pragma once

#include <QObject>
#include <QTimer>

#include "platform/Platform.h"

class QPrintPreviewWidget;
class QPrinter;

namespace kvq {

// Keeps a print preview's pages as sharp as the preview shows them. Each painting is told the
// resolution the preview shows the paper at; when a zoom shows the pages finer than they were
// drawn, or at less than half of that, they are painted again for the new zoom, within the
// printer's own resolution. The pages at the zoom the preview opens with cost what they cost on
// the screen.
class PreviewResolution : public QObject {
public:
    PreviewResolution(QPrintPreviewWidget& preview, const QPrinter& printer, PreviewPaint paint);

    // The resolution the preview shows the paper at now.
    int shown() const;
    // What the pages on show were drawn at; 0 before the first.
    int drawn() const { return drawn_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool wantsRedrawing() const;
    void check();

    QPrintPreviewWidget& preview_;
    const QPrinter& printer_;
    PreviewPaint paint_;
    QTimer redraw_;  // a zoom's steps come in a row: the pages are drawn again once they end
    int drawn_ = 0;
};

}  // namespace kvq
