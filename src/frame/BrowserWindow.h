#pragma once

#include "frame/ChildWindow.h"

namespace kvq {

class MainWindow;
class WebBrowser;

// A file-browser window: the browser control alone, driven by the main window's web tool bar.
class BrowserWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit BrowserWindow(MainWindow* mainWindow);

    int tag() const override { return 1; }
    void formActivate() override;

    WebBrowser* CWebbrow = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CWebbrowNavigateComplete2(const QString& location);

    MainWindow* mainWindow_;
};

}  // namespace kvq
