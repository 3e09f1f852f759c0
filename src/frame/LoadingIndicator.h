#pragma once

#include <QPointer>
#include <QThread>
#include <QWidget>

namespace kvq {

class Frame;

// The loading indicator: while a worksheet is being built it asks the user-interface
// thread every 100 ms, by a blocking queued call, to show the loading text and move
// the progress bar on by one. It frees itself when it ends.
class LoadingIndicator : public QThread {
    Q_OBJECT
public:
    explicit LoadingIndicator(Frame* frame);

    // The terminate request: returns at once; the thread ends within 100 ms.
    void stop();

    // Stops every indicator still running and waits for them: the end of the program.
    static void stopAll();

    // Whether an indicator is still running; one that ended counts until the
    // user-interface thread has seen it end. For the tests, which wait on it; the
    // program itself never asks.
    static bool anyRunning();

protected:
    void run() override;

private:
    void stepProgress();

    Frame* frame_;
    QPointer<QWidget> window_;  // the frame's window, gone at the end of the program
};

}  // namespace kvq
