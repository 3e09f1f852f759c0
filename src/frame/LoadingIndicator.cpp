#include "frame/LoadingIndicator.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QSet>

#include "frame/MainWindow.h"

namespace kvq {

namespace {

// Indicators still running, so that the end of the program can stop them.
QSet<LoadingIndicator*>& runningIndicators()
{
    static QSet<LoadingIndicator*> set;
    return set;
}

}  // namespace

LoadingIndicator::LoadingIndicator(MainWindow* mainWindow)
    : mainWindow_(mainWindow)
{
    runningIndicators().insert(this);
    connect(this, &QThread::finished, this, [this] {
        runningIndicators().remove(this);
        deleteLater();
    });
    start();
}

void LoadingIndicator::stop()
{
    requestInterruption();
}

void LoadingIndicator::stopAll()
{
    const auto threads = runningIndicators();
    for (LoadingIndicator* thread : threads)
        thread->requestInterruption();
    for (LoadingIndicator* thread : threads) {
        // A step waiting for the user-interface thread is served while we wait.
        while (!thread->wait(10))
            QCoreApplication::processEvents();
    }
}

void LoadingIndicator::run()
{
    while (!isInterruptionRequested()) {
        QMetaObject::invokeMethod(this, [this] { StepProgress(); }, Qt::BlockingQueuedConnection);
        msleep(100);
    }
}

void LoadingIndicator::StepProgress()
{
    if (isInterruptionRequested() || mainWindow_.isNull())
        return;
    mainWindow_->setStatusText(1, mainWindow_->texts().loading);
    QProgressBar* bar = mainWindow_->FProgressBar;
    bar->setValue(std::min(bar->value() + 1, bar->maximum()));
}

void LoadingReference::start(MainWindow* mainWindow)
{
    thread_ = new LoadingIndicator(mainWindow);
}

void LoadingReference::completeOnPaint(MainWindow* mainWindow)
{
    if (thread_.isNull() || !mainWindow || mainWindow->FProgressBar->value() == 0)
        return;
    stop();
    QProgressBar* bar = mainWindow->FProgressBar;
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + 1);
        bar->repaint();
        QThread::msleep(50);
    }
    bar->setValue(0);
    mainWindow->setStatusText(1, {});
}

void LoadingReference::stop()
{
    if (!thread_.isNull())
        thread_->stop();
    thread_.clear();
}

}  // namespace kvq
