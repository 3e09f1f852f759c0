#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../worksheet/WorksheetFixture.h"
#include "ScriptedPlatform.h"
#include "app/ProgramWindows.h"

namespace kvq::test {

// In the program as its entry point started it: the desktop's services scripted, and a copy of the
// golden four-leg project opened from a folder of the test's own, its report shown. A test case
// opens it first and closes it last, which gives the program the desktop's services back.
struct OpenedProject {
    void open()
    {
        QVERIFY(folder.isValid());
        scripted = std::make_unique<ScriptedPlatform>();
        scripted->appData = desktop->appDataFolder();
        main = programWindows().mainWindow;
        QVERIFY(main);
        path = folder.filePath("east.KVQ");
        QVERIFY(QFile::copy(goldenPath("fourleg.KVQ"), path));
        QCOMPARE(main->openProjectFile(path), 1);
        worksheet = qobject_cast<FourLegWindow*>(main->activeWorksheet());
        QVERIFY(worksheet);
        QVERIFY(waitForPage(worksheet));
    }

    void close()
    {
        scripted.reset();
        setPlatform(desktop);
    }

    // What the folder holds, by name.
    QStringList entries() const
    {
        QStringList names = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

    Platform* desktop = &platform();
    std::unique_ptr<ScriptedPlatform> scripted;
    QTemporaryDir folder;
    QString path;
    MainWindow* main = nullptr;
    FourLegWindow* worksheet = nullptr;
};

}  // namespace kvq::test
