/*
 * Provides a printer whose paint engine and print engine are one recording object. Painting draws
 * nothing, but each pixmap or image drawn is kept with the sheet it fell on and its target
 * rectangle. Settings the printer writes are stored and read back. The page metrics a painter uses
 * come from the stored layout and resolution, so a test can print through the program and look at
 * what landed on each sheet.
 */
#include "RecordingPrinter.h"

#include <QPageLayout>

#include <climits>

namespace kvq::test {

RecordingEngine::RecordingEngine(bool preview, bool makesCopies)
    : QPaintEngine(QPaintEngine::AllFeatures)
    , preview_(preview)
    , makesCopies_(makesCopies)
{
}

bool RecordingEngine::begin(QPaintDevice*)
{
    // Each begin counts sheets again from 1, while what was drawn before is kept.
    active_ = true;
    sheets = 1;
    return true;
}

bool RecordingEngine::end()
{
    active_ = false;
    return true;
}

void RecordingEngine::drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF&)
{
    // Pixmaps are kept as images, so both drawing paths record alike.
    drawn << Drawn{sheets, pixmap.toImage(), rect};
}

void RecordingEngine::drawImage(const QRectF& rect, const QImage& image, const QRectF&, Qt::ImageConversionFlags)
{
    drawn << Drawn{sheets, image, rect};
}

void RecordingEngine::setProperty(PrintEnginePropertyKey key, const QVariant& value)
{
    // An orientation change is folded into the stored page layout too, because metric reads only
    // the layout.
    if (key == PPK_Orientation) {
        QPageLayout layout = properties_.value(PPK_QPageLayout).value<QPageLayout>();
        layout.setOrientation(QPageLayout::Orientation(value.toInt()));
        properties_[PPK_QPageLayout] = QVariant::fromValue(layout);
    }
    properties_[key] = value;
}

QVariant RecordingEngine::property(PrintEnginePropertyKey key) const
{
    // Whether copies are made is fixed at construction, not taken from the stored settings.
    if (key == PPK_SupportsMultipleCopies)
        return makesCopies_;
    return properties_.value(key);
}

bool RecordingEngine::newPage()
{
    ++sheets;
    return true;
}

int RecordingEngine::metric(QPaintDevice::PaintDeviceMetric metric) const
{
    const QPageLayout layout = property(PPK_QPageLayout).value<QPageLayout>();
    const int resolution = property(PPK_Resolution).toInt();
    // The paintable area in pixels at the stored resolution: A4 with 10 mm margins at 300 dpi is
    // 190 by 277 mm, about 2244 by 3272 pixels.
    const QRect area = layout.paintRectPixels(resolution);
    switch (metric) {
    case QPaintDevice::PdmWidth: return area.width();
    case QPaintDevice::PdmHeight: return area.height();
    case QPaintDevice::PdmWidthMM: return qRound(layout.paintRect(QPageLayout::Millimeter).width());
    case QPaintDevice::PdmHeightMM: return qRound(layout.paintRect(QPageLayout::Millimeter).height());
    case QPaintDevice::PdmDpiX:
    case QPaintDevice::PdmDpiY:
    case QPaintDevice::PdmPhysicalDpiX:
    case QPaintDevice::PdmPhysicalDpiY: return resolution;
    case QPaintDevice::PdmDepth: return 32;
    case QPaintDevice::PdmNumColors: return INT_MAX;
    case QPaintDevice::PdmDevicePixelRatio: return 1;
    case QPaintDevice::PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}

RecordingPrinter::RecordingPrinter(RecordingEngine& engine)
{
    // The engine serves as both paint and print engine and must stay alive as long as the printer.
    setEngines(&engine, &engine);
    // A new printer's settings, which the engine keeps.
    setResolution(300);
    setColorMode(QPrinter::Color);
    setCopyCount(1);
    setCollateCopies(true);
    setPageOrder(QPrinter::FirstPageFirst);
    // Set whole, so metric has a page and margins to measure from the start.
    setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                              QPageLayout::Millimeter));
}

}  // namespace kvq::test
