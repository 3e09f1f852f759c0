#pragma once

#include <QApplication>
#include <QTest>

#include "FrameFixture.h"

// A test main that keeps the test process's per-user folders to itself.
#define KVQ_WINDOW_TEST_MAIN(TestClass)                                                                                \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        kvq::test::isolateUserFolders();                                                                               \
        QApplication app(argc, argv);                                                                                  \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
