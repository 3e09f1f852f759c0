#pragma once

#include <functional>
#include <memory>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include "ScriptedPlatform.h"

namespace kvq {
struct Language;
class MainWindow;
}  // namespace kvq

namespace kvq::test {

// Points the per-user folders (runtime, cache, data, configuration) of this test
// process at a fresh temporary folder, so that test runs never meet each other or
// the user's own program. Call before the application object exists.
void isolateUserFolders();

// The home folder (HOME) of this process is `path` for the life of the object, then as it was.
class HomeFolder {
public:
    explicit HomeFolder(const QString& path);
    ~HomeFolder();
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

private:
    QByteArray previous_;
    bool wasSet_ = false;
};

// The table files and pictures a working folder is seeded with.
QStringList shippedDataFiles();

// Copies the shipped data files named into a working folder, as the run command seeds one.
void seedWorkingFolder(const QString& folder, const QStringList& names = shippedDataFiles());

// Runs the program as its entry point does (no arguments, the build's language) in a fresh
// working folder seeded with the shipped data files, until it ends.
void runProgramInSeededFolder(char* programName, const Language& language);

// One start of the program, as its entry starts it, in a temporary working folder
// that holds the given data files (all shipped ones by default). The Chinese
// build's display-mode offer is answered No unless the test queues an answer first
// (set `answerOffer`), and the start dialog is cancelled unless `startScript` is set.
class FrameRun {
public:
    struct Options {
        const Language* language = nullptr;  // the Chinese build when null
        QStringList dataFiles = shippedDataFiles();
        std::function<void(ScriptedPlatform&)> beforeStart;
        std::function<void(QDialog&)> startScript;  // what the start dialog's user does
        bool show = true;                           // show the main window (and so the start dialog)
    };

    FrameRun();
    explicit FrameRun(Options options);
    ~FrameRun();

    ScriptedPlatform platform;
    MainWindow* main = nullptr;
    QString workFolder() const { return work_.path(); }

    // Closes the start dialog's cancel path and waits until it has run.
    void waitForStartDialog();

private:
    QTemporaryDir work_;
    QString previousFolder_;
};

// Clicks a dialog's button by object name.
void clickButton(QDialog& dialog, const char* name);

// A file's bytes, empty when it cannot be read; writing fails the test when it cannot write.
QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// A golden file of the core tests.
QString goldenPath(const char* name);

}  // namespace kvq::test
