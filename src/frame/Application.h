#pragma once

#include <QApplication>

namespace kvq {

// The program's application object. An exception that escapes a command (a handler, a slot,
// an event) is shown in the standard error box and the program goes on: the event loop keeps
// running and every window keeps what it holds.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kvq
