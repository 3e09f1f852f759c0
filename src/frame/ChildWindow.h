#pragma once

#include <QList>
#include <QWidget>

class QMenu;

namespace kvq {

// A child window of the main window: a worksheet or a browser window. The main
// window's commands find the active child and ask it what it is.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The window's tag: a worksheet's kind, 1 for a browser window too.
    virtual int tag() const = 0;
    virtual bool isWorksheet() const { return false; }

    // Runs each time the window becomes the active child.
    virtual void becameActive() {}
    // Menus merged into the main window's menu bar while the window is active.
    virtual QList<QMenu*> mergedMenus() const { return {}; }
};

}  // namespace kvq
