#pragma once

#include "frame/ChildWindow.h"

namespace kvq {

class Frame;
class WebBrowser;

// A file-browser window: the browser control alone, driven by the main window's web tool bar.
class BrowserWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit BrowserWindow(Frame* frame);

    int tag() const override { return 1; }
    void becameActive() override;

    WebBrowser* CWebbrow = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void navigationCompleted(const QString& location);

    Frame* frame_;
};

}  // namespace kvq
