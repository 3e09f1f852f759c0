#pragma once

#include <QPointer>

#include "frame/LoadingIndicator.h"

namespace kvq {

class Frame;

// The indicator of the most recently created worksheet of one kind.
class LoadingReference {
public:
    // Starts a new indicator and keeps it.
    void start(Frame* frame);
    // The first paint after the bar has moved: stops the indicator, fills the bar in
    // steps of 50 ms, resets it and clears the loading text.
    void completeOnPaint(Frame* frame);
    // A close, also a cancelled one: stops the indicator.
    void stop();
    bool running() const { return !thread_.isNull(); }

private:
    QPointer<LoadingIndicator> thread_;
};

}  // namespace kvq
