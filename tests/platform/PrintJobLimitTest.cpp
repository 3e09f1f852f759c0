// A print on a printer under a file-size limit (ulimit -f): the toolkit spools the job to a file
// before it sends it, and a spool file cut at the limit would be sent cut. A job that cannot fit
// is not started, and says why; one that fits is printed whole.
#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QtTest>

#include "../app/LoweredFileSizeLimit.h"
#include "RecordingPrinter.h"
#include "core/files/FileSizeLimit.h"
#include "core/files/PageError.h"
#include "platform/PrintPipeline.h"

namespace {

// Pages as a report's pictures and shading make them, which no file holds in a few bytes: drawn
// at 300 dots an inch, two of them take some hundreds of kilobytes.
kvq::PageLayOut picturedLayOut(int count)
{
    return [count](const QPageLayout& layout, const QPageRanges&) {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        writer.setResolution(72);
        QPainter painter(&writer);
        QRandomGenerator random(7);
        for (int page = 1; page <= count; ++page) {
            if (page > 1)
                writer.newPage();
            QImage picture(300, 300, QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, random.generate() | 0xff000000u);
            painter.drawImage(QRect(QPoint(0, 0), layout.paintRectPixels(72).size()), picture);
        }
        painter.end();
        return pdf;
    };
}

QStringList spoolFilesLeft()
{
    return QDir::temp().entryList({"kvq-print-*"}, QDir::Files | QDir::Hidden);
}

}  // namespace

class PrintJobLimitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { kvq::catchFileSizeSignal(); }

    void aJobThatCannotFitIsNotSent_data()
    {
        QTest::addColumn<qint64>("limit");  // 0: none
        QTest::addColumn<bool>("sent");
        QTest::newRow("no limit") << qint64(0) << true;
        QTest::newRow("far above the job") << qint64(1'000'000'000) << true;
        QTest::newRow("the least the web engine needs, below the job")
            << qint64(kvq::webEngineLeastFileSizeLimit) << false;
        QTest::newRow("far below the job") << qint64(64 * 1024) << false;
    }

    void aJobThatCannotFitIsNotSent()
    {
        QFETCH(qint64, limit);
        QFETCH(bool, sent);
        const QStringList before = spoolFilesLeft();
        kvq::test::RecordingEngine engine(false);
        kvq::test::RecordingPrinter printer(engine);
        kvq::PrintResult printed;
        {
            std::optional<kvq::test::LoweredFileSizeLimit> lowered;
            if (limit > 0) {
                lowered.emplace(static_cast<rlim_t>(limit));
                QVERIFY(lowered->lowered());
            }
            printed = kvq::printPages(printer, picturedLayOut(2));
        }
        if (sent) {
            QCOMPARE(int(printed.ending), int(kvq::PrintResult::Ending::Printed));
            QCOMPARE(engine.sheets, 2);
            QCOMPARE(engine.drawn.size(), 2);
        } else {
            QCOMPARE(int(printed.ending), int(kvq::PrintResult::Ending::PagesNotMade));
            QCOMPARE(printed.notMadeBecause, std::error_code(kvq::PageError::jobOverFileSizeLimit));
            QVERIFY(engine.drawn.isEmpty());
        }
        QCOMPARE(spoolFilesLeft(), before);
    }
};

QTEST_MAIN(PrintJobLimitTest)
#include "PrintJobLimitTest.moc"
