#pragma once

#include <QPointer>
#include <QThread>

namespace kvq {

class TMainForm;

// The loading indicator: while a worksheet is being built it asks the user-interface
// thread every 100 ms, by a blocking queued call, to show the loading text and move
// the progress bar on by one. It frees itself when it ends.
class TMyThread : public QThread {
    Q_OBJECT
public:
    explicit TMyThread(TMainForm* mainForm);

    // The terminate request: returns at once; the thread ends within 100 ms.
    void stop();

    // Stops every indicator still running and waits for them: the end of the program.
    static void stopAll();

protected:
    void run() override;

private:
    void StepProgress();

    QPointer<TMainForm> mainForm_;
};

// The indicator of the most recently created worksheet of one kind.
class LoadingReference {
public:
    // Starts a new indicator and keeps it.
    void start(TMainForm* mainForm);
    // The first paint after the bar has moved: stops the indicator, fills the bar in
    // steps of 50 ms, resets it and clears the loading text.
    void completeOnPaint(TMainForm* mainForm);
    // A close, also a cancelled one: stops the indicator.
    void stop();
    bool running() const { return !thread_.isNull(); }

private:
    QPointer<TMyThread> thread_;
};

}  // namespace kvq
