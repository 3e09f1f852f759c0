// What a user of the four-leg worksheet waits for: from the chooser's OK to the first
// report shown, and from an accepted volume entry to the new report loaded, against a bare
// web view reloading the same page file in the same run. The loading
// indicator's deliberate fill (steps of 50 ms) is behaviour, not cost: it is timed apart
// and left out of the creation figure.
//   WorksheetBench [runs]
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include "FrameFixture.h"
#include "fourleg/FourLegWindow.h"
#include "frame/MainWindow.h"
#include "platform/WebBrowser.h"

using namespace kvq;
using namespace kvq::test;

namespace {

int runs = 9;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The bar's fill: from its first step to its reset to 0, the steps 50 ms apart or less.
class FillClock : public QObject {
  public:
    explicit FillClock(QProgressBar* bar)
    {
        connect(bar, &QProgressBar::valueChanged, this, [this](int value) {
            qint64 now = clock_.nsecsElapsed();
            if (value == 0 && !steps_.empty()) {
                // Walk back over the run of quick steps that ends here.
                std::size_t first = steps_.size() - 1;
                while (first > 0 && steps_[first] - steps_[first - 1] < 70'000'000)
                    --first;
                filled_ += now - steps_[first];
                steps_.clear();
                return;
            }
            steps_.push_back(now);
        });
        clock_.start();
    }
    double takeMs()
    {
        double ms = filled_ / 1e6;
        filled_ = 0;
        return ms;
    }

  private:
    QElapsedTimer clock_;
    std::vector<qint64> steps_;
    qint64 filled_ = 0;
};

// Runs the action and the event loop until the sender's signal; the time in between. The
// loop sleeps in the system until an event comes, as the program's own loop does (a test
// wait polls, and its pauses would be timed too).
template <class Sender, class Signal> double msUntil(Sender* sender, Signal signal, const std::function<void()>& action)
{
    QEventLoop loop;
    bool signalled = false;
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    auto connection = QObject::connect(sender, signal, &loop, [&] {
        signalled = true;
        loop.quit();
    });
    QElapsedTimer timer;
    timer.start();
    action();
    // A signal sent while the action ran needs no loop.
    if (!signalled)
        loop.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);
    // A wait that timed out is no measurement.
    if (!signalled)
        qFatal("no signal within 30 s: nothing to measure");
    return ms;
}

class WorksheetBench : public QObject {
    Q_OBJECT

    // A plain web view of the worksheet's size, beside it, that reloads the worksheet's page file:
    // the least a report update can cost.
    std::unique_ptr<QWebEngineView> bare_;

    double bareReload(FourLegWindow* ws)
    {
        const QUrl page = QUrl::fromLocalFile(ws->reportPath());
        if (!bare_) {
            bare_ = std::make_unique<QWebEngineView>();
            bare_->resize(ws->CppWeb->size());
            bare_->show();
        }
        if (bare_->url() != page)
            msUntil(bare_.get(), &QWebEngineView::loadFinished, [&] { bare_->setUrl(page); });
        settle();
        return msUntil(bare_.get(), &QWebEngineView::loadFinished, [&] { bare_->reload(); });
    }

    // Each timing starts with the engine idle, not painting what came before.
    static void settle() { QTest::qWait(100); }

  private slots:
    void measure()
    {
        FrameRun run;
        MainWindow* m = run.main;
        FillClock fill(m->progressBar());
        std::vector<double> creation;
        std::vector<double> creationWall;
        std::vector<double> entry;
        std::vector<double> saves;
        std::vector<double> opens;
        std::vector<double> bareReloads;
        for (int i = 0; i <= runs; ++i) {
            QElapsedTimer timer;
            run.platform.modalScripts.push_back([&timer](QDialog& chooser) {
                timer.start();
                chooser.findChild<QAbstractButton*>("btn_ok")->click();
            });
            m->newProject();
            auto* ws = qobject_cast<FourLegWindow*>(m->activeWorksheet());
            QVERIFY(ws);
            double shown = -1;
            auto connection = connect(ws->CppWeb, &WebBrowser::navigateComplete, this, [&] {
                if (shown < 0)
                    shown = timer.nsecsElapsed() / 1e6;
            });
            QTRY_VERIFY_WITH_TIMEOUT(shown >= 0, 30000);
            disconnect(connection);
            // Let a pending fill end before the next measurement.
            QTRY_VERIFY_WITH_TIMEOUT(m->statusText(1).isEmpty() && m->progressBar()->value() == 0, 5000);
            double filled = fill.takeMs();
            if (i > 0) { // the first one also starts the web engine
                creationWall.push_back(shown);
                creation.push_back(shown - filled);
            } else {
                std::printf("first worksheet of the run (web engine start-up included): %.1f ms\n", shown);
            }

            QLineEdit* cell = ws->findChild<QLineEdit*>("FCells0");
            for (int k = 0; k < 3; ++k) {
                cell->selectAll();
                QTest::keyClicks(cell, QString::number(100 + 10 * i + k));
                settle();
                const double loaded = msUntil(ws->CppWeb, &WebBrowser::navigateComplete,
                                              [&] { QTest::keyClick(cell, Qt::Key_Return); });
                entry.push_back(loaded);
                bareReloads.push_back(bareReload(ws));
            }
            // Save As to a new file, then open it again in a new worksheet.
            QString path = QDir(run.workFolder()).filePath(QString("bench%1.KVQ").arg(i));
            run.platform.saveFileNames.push_back(path);
            QElapsedTimer saveTimer;
            saveTimer.start();
            QVERIFY(m->saveProject());
            double saved = saveTimer.nsecsElapsed() / 1e6;
            m->action("FileClose")->trigger();
            QTRY_VERIFY(m->childWindows().isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(m->statusText(1).isEmpty() && m->progressBar()->value() == 0, 5000);
            fill.takeMs();

            QElapsedTimer openTimer;
            openTimer.start();
            QCOMPARE(m->openProjectFile(path), 1);
            auto* opened = qobject_cast<FourLegWindow*>(m->activeWorksheet());
            QVERIFY(opened);
            QTRY_VERIFY_WITH_TIMEOUT(!opened->CppWeb->isLoading(), 30000);
            double openWall = openTimer.nsecsElapsed() / 1e6;
            QTRY_VERIFY_WITH_TIMEOUT(m->statusText(1).isEmpty() && m->progressBar()->value() == 0, 5000);
            double openFill = fill.takeMs();
            if (i > 0) {
                saves.push_back(saved);
                opens.push_back(openWall - openFill);
            }
            m->action("FileClose")->trigger();
            QTRY_VERIFY(m->childWindows().isEmpty());
        }
        std::printf(
            "chooser OK to first report shown: median %.1f ms over %zu runs (with the indicator's fill: %.1f ms)\n",
            median(creation), creation.size(), median(creationWall));
        std::printf("accepted volume entry to new report loaded: median %.1f ms over %zu entries\n", median(entry),
                    entry.size());
        const double bare = median(bareReloads);
        std::printf("bare web-engine reload of the same page: median %.1f ms over %zu reloads\n", bare,
                    bareReloads.size());
        std::printf("report update against the bare reload: %.2f\n", median(entry) / bare);
        std::printf("save of a project (Save As, file written): median %.1f ms over %zu runs\n", median(saves),
                    saves.size());
        std::printf("open of a project to its report shown: median %.1f ms over %zu runs\n", median(opens),
                    opens.size());
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Headless, as the tests run.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    if (argc > 1)
        runs = std::max(1, std::atoi(argv[1]));
    isolateUserFolders();
    QApplication app(argc, argv);
    WorksheetBench bench;
    char* args[] = {argv[0], const_cast<char*>("-silent")};
    return QTest::qExec(&bench, 2, args);
}

#include "WorksheetBench.moc"
