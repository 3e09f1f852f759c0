/*
 * Runs loading-indicator threads and tracks them. Each TMyThread adds itself to a process-wide set
 * and starts at once; when it finishes it removes itself and schedules its own deletion. Its loop
 * blocks on a queued call into the thread that created it to step the bar. LoadingReference keeps
 * a guarded pointer to the latest thread so it can stop it and complete the bar.
 */
#include "frame/ChildForm2.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QSet>

#include "frame/Main.h"

namespace kvq {

namespace {

// Indicators still running, so that the end of the program can stop them.
QSet<TMyThread*>& runningIndicators()
{
    static QSet<TMyThread*> set;
    return set;
}

}  // namespace

TMyThread::TMyThread(TMainForm* mainForm)
    : mainForm_(mainForm)
{
    runningIndicators().insert(this);
    connect(this, &QThread::finished, this, [this] {
        runningIndicators().remove(this);
        deleteLater();
    });
    start();
}

void TMyThread::stop()
{
    requestInterruption();
}

void TMyThread::stopAll()
{
    // A copy, because finished handlers run during processEvents and remove entries from the set.
    const auto threads = runningIndicators();
    for (TMyThread* thread : threads)
        thread->requestInterruption();
    for (TMyThread* thread : threads) {
        // A step waiting for the user-interface thread is served while we wait.
        while (!thread->wait(10))
            QCoreApplication::processEvents();
    }
}

void TMyThread::run()
{
    while (!isInterruptionRequested()) {
        // A blocking queued call runs the step in the thread that owns this object and waits for
        // it to end, so run never touches the widgets itself.
        QMetaObject::invokeMethod(this, [this] { StepProgress(); }, Qt::BlockingQueuedConnection);
        msleep(100);
    }
}

void TMyThread::StepProgress()
{
    // Checked again, since a stop or the main window's destruction can fall between posting the
    // step and running it.
    if (isInterruptionRequested() || mainForm_.isNull())
        return;
    mainForm_->setStatusText(1, mainForm_->texts().loading);
    QProgressBar* bar = mainForm_->FProgressBar;
    bar->setValue(std::min(bar->value() + 1, bar->maximum()));
}

void LoadingReference::start(TMainForm* mainForm)
{
    thread_ = new TMyThread(mainForm);
}

void LoadingReference::completeOnPaint(TMainForm* mainForm)
{
    if (thread_.isNull() || !mainForm || mainForm->FProgressBar->value() == 0)
        return;
    stop();
    QProgressBar* bar = mainForm->FProgressBar;
    // Without processEvents, the bar is repainted directly; from 40 to 100 that takes 60 steps,
    // about 3 seconds.
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + 1);
        bar->repaint();
        QThread::msleep(50);
    }
    bar->setValue(0);
    mainForm->setStatusText(1, {});
}

void LoadingReference::stop()
{
    if (!thread_.isNull())
        thread_->stop();
    thread_.clear();
}

}  // namespace kvq
