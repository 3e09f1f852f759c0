#pragma once

#include <QImage>
#include <QList>
#include <QMap>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QRectF>
#include <QVariant>

namespace kvq::test {

// A printer's engine that keeps what is drawn on it in place of paper, sheet by sheet: each picture
// with the place it was laid. It is both the printer's print engine and its paint engine. It paints
// a preview's pages when it says it is a picture engine, as a preview's is, and makes its copies
// itself when it says so, as many a real printer does.
class RecordingEngine : public QPaintEngine, public QPrintEngine {
public:
    struct Drawn {
        int sheet;
        QImage picture;
        QRectF target;  // in the painter's coordinates
    };

    explicit RecordingEngine(bool preview, bool makesCopies = false);

    QList<Drawn> drawn;
    int sheets = 0;

    // Paint engine.
    bool begin(QPaintDevice*) override;
    bool end() override;
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF&) override;
    void drawImage(const QRectF& rect, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override;
    QPaintEngine::Type type() const override { return preview_ ? QPaintEngine::Picture : QPaintEngine::User; }

    // Print engine.
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override;
    QVariant property(PrintEnginePropertyKey key) const override;
    bool newPage() override;
    bool abort() override { return false; }
    int metric(QPaintDevice::PaintDeviceMetric metric) const override;
    QPrinter::PrinterState printerState() const override { return active_ ? QPrinter::Active : QPrinter::Idle; }

private:
    bool preview_;
    bool makesCopies_;
    bool active_ = false;
    QMap<int, QVariant> properties_;
};

// A printer on a recording engine, set up as a new printer is: 300 dots an inch, A4 upright with
// margins of 10 mm, one copy in colour.
class RecordingPrinter : public QPrinter {
public:
    explicit RecordingPrinter(RecordingEngine& engine);
};

}  // namespace kvq::test
