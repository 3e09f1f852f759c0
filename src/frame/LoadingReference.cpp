/*
 * Holds the latest loading indicator through a guarded pointer, so a thread that has freed itself
 * reads as null. completeOnPaint stops it, fills the progress bar one visible step at a time, then
 * resets the bar and clears status panel 1.
 */
#include "frame/LoadingReference.h"

#include <QProgressBar>

#include "frame/Frame.h"

namespace kvq {

void LoadingReference::start(Frame* frame)
{
    thread_ = new LoadingIndicator(frame);
}

void LoadingReference::completeOnPaint(Frame* frame)
{
    if (thread_.isNull() || !frame || frame->progressBar()->value() == 0)
        return;
    stop();
    QProgressBar* bar = frame->progressBar();
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + 1);
        bar->repaint();
        QThread::msleep(50);
    }
    bar->setValue(0);
    frame->setStatusText(1, {});
}

void LoadingReference::stop()
{
    if (!thread_.isNull())
        thread_->stop();
    thread_.clear();
}

}  // namespace kvq
