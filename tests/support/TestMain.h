#pragma once

#include <QTest>

#include "FrameFixture.h"
#include "frame/Application.h"

namespace kvq::test {

// Whether an exception escaping an event goes to the program's error box. Off, it escapes
// as it would without the program's application object and fails the test at once, so a
// broken handler cannot hide behind a message box no test looks at.
inline bool exceptionsShownInErrorBox = false;

class TestApplication : public Application {
public:
    using Application::Application;

    bool notify(QObject* receiver, QEvent* event) override
    {
        return exceptionsShownInErrorBox ? Application::notify(receiver, event)
                                         : QApplication::notify(receiver, event);
    }
};

// Shows escaping exceptions in the error box while it lives.
struct ShowExceptionsInErrorBox {
    ShowExceptionsInErrorBox() { exceptionsShownInErrorBox = true; }
    ~ShowExceptionsInErrorBox() { exceptionsShownInErrorBox = false; }
};

}  // namespace kvq::test

// A test main that keeps the test process's per-user folders to itself, with the program's
// own application object.
#define KVQ_WINDOW_TEST_MAIN(TestClass)                                                                                \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        kvq::test::isolateUserFolders();                                                                               \
        kvq::test::TestApplication app(argc, argv);                                                                    \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
