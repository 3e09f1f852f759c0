// A print on a printer under a file-size limit (ulimit -f): the toolkit spools the job to a file
// before it sends it, and a spool file cut at the limit would be sent cut. A job that cannot fit
// is not started, and says why; one that fits is printed whole.
#include <QDir>
#include <QtTest>

#include "../app/LoweredFileSizeLimit.h"
#include "RecordingPrinter.h"
#include "ReportPages.h"
#include "core/files/FileSizeLimit.h"
#include "core/files/PageError.h"
#include "platform/PrintPipeline.h"

namespace {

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
            printed = kvq::printPages(printer, kvq::test::picturedLayOut(2));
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
