#include "frame/LoadingIndicator.h"

#include <QCoreApplication>
#include <QList>
#include <QProgressBar>
#include <QSet>

#include "core/texts/FrameTexts.h"
#include "core/texts/Language.h"
#include "frame/Frame.h"
#include "platform/Platform.h"

namespace kvq {

namespace {

// Indicators still running, so that the end of the program can stop them.
QSet<LoadingIndicator*>& runningIndicators()
{
    static QSet<LoadingIndicator*> set;
    return set;
}

}  // namespace

LoadingIndicator::LoadingIndicator(Frame* frame)
    : frame_(frame)
    , window_(frame->widget())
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
    // One that ends while another is awaited frees itself in the events served meanwhile,
    // so each is followed by a guarded pointer.
    QList<QPointer<LoadingIndicator>> threads;
    for (LoadingIndicator* thread : runningIndicators()) {
        thread->requestInterruption();
        threads << thread;
    }
    for (const QPointer<LoadingIndicator>& thread : threads) {
        // A step waiting for the user-interface thread is served while we wait.
        while (thread && !thread->wait(10))
            QCoreApplication::processEvents();
    }
}

bool LoadingIndicator::anyRunning()
{
    return !runningIndicators().isEmpty();
}

void LoadingIndicator::run()
{
    while (!isInterruptionRequested()) {
        QMetaObject::invokeMethod(this, [this] { stepProgress(); }, Qt::BlockingQueuedConnection);
        msleep(100);
    }
}

void LoadingIndicator::stepProgress()
{
    if (isInterruptionRequested() || window_.isNull())
        return;
    frame_->setStatusText(1, buildLanguage().frame->loading);
    QProgressBar* bar = frame_->progressBar();
    bar->setValue(std::min(bar->value() + 1, bar->maximum()));
}

}  // namespace kvq
