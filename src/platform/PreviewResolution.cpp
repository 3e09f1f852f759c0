#include "platform/PreviewResolution.h"

#include <QEvent>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <cmath>

#include "platform/PrintPipeline.h"

namespace kvq {

namespace {

// Long enough for the steps of one zoom, short enough not to be seen waiting.
constexpr int settleMs = 150;

}  // namespace

PreviewResolution::PreviewResolution(QPrintPreviewWidget& preview, const QPrinter& printer, PreviewPaint paint)
    : preview_(preview)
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
        const int resolution = shown();
        if (paintsPreview(*printer))
            drawn_ = previewDrawingResolution(*printer, resolution);
        paint_(printer, resolution);
    });
    // A fit to the window says so; a zoom says nothing, but the view is painted again after it.
    connect(&preview_, &QPrintPreviewWidget::previewChanged, this, &PreviewResolution::check);
    if (auto* view = preview_.findChild<QGraphicsView*>())
        view->viewport()->installEventFilter(this);
}

int PreviewResolution::shown() const
{
    // A zoom of 1 shows the paper at its size on the screen.
    const qreal resolution = preview_.zoomFactor() * preview_.logicalDpiY() * preview_.devicePixelRatioF();
    return std::max(1, int(std::ceil(resolution - 0.01)));
}

bool PreviewResolution::wantsRedrawing() const
{
    if (drawn_ == 0)
        return false;
    const int wanted = previewDrawingResolution(printer_, shown());
    return wanted > drawn_ || 2 * wanted < drawn_;
}

void PreviewResolution::check()
{
    if (wantsRedrawing())
        redraw_.start();
}

bool PreviewResolution::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        check();
    return QObject::eventFilter(watched, event);
}

}  // namespace kvq
