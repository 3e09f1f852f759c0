#include "platform/PreviewRedrawer.h"

#include <QEvent>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <cmath>

#include "platform/PrintPipeline.h"

namespace kvq {

PreviewRedrawer::PreviewRedrawer(QPrintPreviewWidget& preview, const QPrinter& printer, PreviewPaint paint)
    : QObject(&preview)
    , preview_(preview)
    , printer_(printer)
    , paint_(std::move(paint))
{
    redraw_.setSingleShot(true);
    redraw_.setInterval(settleMs);
    connect(&redraw_, &QTimer::timeout, this, [this] {
        if (wantsRedrawing())
            preview_.updatePreview();
    });
    connect(&preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        const int shown = shownResolution();
        if (paintsPreview(*printer))
            drawn_ = previewDrawingResolution(*printer, shown);
        paint_(printer, shown);
    });
    // A fit to the window says so; a zoom says nothing, but the view is painted again after it.
    connect(&preview_, &QPrintPreviewWidget::previewChanged, this, &PreviewRedrawer::check);
    if (auto* view = preview_.findChild<QGraphicsView*>())
        view->viewport()->installEventFilter(this);
}

int PreviewRedrawer::shownResolution() const
{
    // A zoom of 1 shows the paper at its size on the screen, in the screen's own pixels.
    const qreal dots = preview_.zoomFactor() * preview_.logicalDpiY() * preview_.devicePixelRatioF();
    return std::max(1, int(std::ceil(dots - 0.01)));
}

bool PreviewRedrawer::wantsRedrawing() const
{
    if (drawn_ == 0)
        return false;
    const int wanted = previewDrawingResolution(printer_, shownResolution());
    return wanted > drawn_ || 2 * wanted < drawn_;
}

void PreviewRedrawer::check()
{
    if (wantsRedrawing())
        redraw_.start();
}

bool PreviewRedrawer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        check();
    return QObject::eventFilter(watched, event);
}

}  // namespace kvq
