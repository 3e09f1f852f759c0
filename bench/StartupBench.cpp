// Whole-program timings of start-up:
//   - from process start to the start dialog shown (each run a fresh process);
//   - from the chooser's OK to the new child window shown.
//
//   build/bench/kvq_startup_bench [runs]
//
// Runs headless (offscreen) with the program's own start-up code and a scripted
// desktop, in a temporary working folder seeded with the shipped data.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRadioButton>

#include "FrameFixture.h"
#include "core/texts/Language.h"
#include "frame/MainWindow.h"
#include "frame/Worksheet.h"

using namespace kvq;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The child process: starts the program and reports when the start dialog shows.
int child(int argc, char** argv)
{
    test::isolateUserFolders();
    QApplication app(argc, argv);
    test::FrameRun::Options options;
    options.startScript = [](QDialog&) {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        std::_Exit(0);
    };
    test::FrameRun run(options);
    return 1;
}

double chooserToWindow(MainWindow* main, test::ScriptedPlatform& platform)
{
    QElapsedTimer timer;
    platform.modalScripts.push_back([](QDialog& chooser) { test::clickButton(chooser, "btn_ok"); });
    timer.start();
    main->newProject();
    ChildWindow* child = main->activeChild();
    while (!child || !child->isVisible())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    main->action("FileClose")->trigger();
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return child(argc, argv);
    int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    std::vector<double> startUp;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(QString::fromLocal8Bit(argv[0]), {"--child"});
        process.waitForReadyRead(60000);
        startUp.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        process.waitForFinished(10000);
    }

    test::isolateUserFolders();
    QApplication app(argc, argv);
    test::FrameRun run;
    std::vector<double> newWindow;
    for (int i = 0; i < runs; ++i)
        newWindow.push_back(chooserToWindow(run.main, run.platform));

    std::printf("process start to start dialog shown: median %.0f ms over %d runs\n", median(startUp), runs);
    std::printf("chooser OK to child window shown:    median %.1f ms over %d runs\n", median(newWindow), runs);
    return 0;
}
