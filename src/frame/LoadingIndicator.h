#pragma once

#include <QPointer>
#include <QThread>

namespace kvq {

class MainWindow;

// The loading indicator: while a worksheet is being built it asks the user-interface
// thread every 100 ms, by a blocking queued call, to show the loading text and move
// the progress bar on by one. It frees itself when it ends.
class LoadingIndicator : public QThread {
    Q_OBJECT
public:
    explicit LoadingIndicator(MainWindow* mainWindow);

    // The terminate request: returns at once; the thread ends within 100 ms.
    void stop();

    // Stops every indicator still running and waits for them: the end of the program.
    static void stopAll();

protected:
    void run() override;

private:
    void StepProgress();

    QPointer<MainWindow> mainWindow_;
};

// The indicator of the most recently created worksheet of one kind.
class LoadingReference {
public:
    // Starts a new indicator and keeps it.
    void start(MainWindow* mainWindow);
    // The first paint after the bar has moved: stops the indicator, fills the bar in
    // steps of 50 ms, resets it and clears the loading text.
    void completeOnPaint(MainWindow* mainWindow);
    // A close, also a cancelled one: stops the indicator.
    void stop();
    bool running() const { return !thread_.isNull(); }

private:
    QPointer<LoadingIndicator> thread_;
};

}  // namespace kvq
