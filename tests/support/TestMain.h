#pragma once

#include <QTest>

#include "FrameFixture.h"
#include "frame/Application.h"

// A test main that keeps the test process's per-user folders to itself, with the program's
// own application object.
#define KVQ_WINDOW_TEST_MAIN(TestClass)                                                                                \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        kvq::test::isolateUserFolders();                                                                               \
        kvq::Application app(argc, argv);                                                                              \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
