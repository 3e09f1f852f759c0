/*
 * Test scaffolding that runs the program's windows inside throwaway folders. FrameRun copies the
 * shipped data files into a temporary working folder and makes it current. It then applies the
 * build language and queues dialog answers and scripts in `platform` before the windows are
 * created, because the start dialog appears as soon as the main window is first shown. The free
 * helpers keep user folders and HOME away from the real ones, click buttons by object name, read
 * and write files, and locate golden files.
 */
#include "FrameFixture.h"

#include <QAbstractButton>
#include <QFile>
#include <QTest>

#include <algorithm>

#include "app/ProgramWindows.h"
#include "core/texts/Language.h"
#include "frame/MainWindow.h"

namespace kvq::test {

void isolateUserFolders()
{
    // Static, so the folders stay alive for the whole test process and every later lookup of these
    // variables finds them.
    static QTemporaryDir home;
    const char* folders[][2] = {{"XDG_RUNTIME_DIR", "run"},
                                {"XDG_CACHE_HOME", "cache"},
                                {"XDG_DATA_HOME", "data"},
                                {"XDG_CONFIG_HOME", "config"}};
    for (auto [variable, name] : folders) {
        QString path = home.filePath(name);
        QDir().mkpath(path);
        // Owner-only access, as the XDG runtime folder must have.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, path.toLocal8Bit());
    }
}

HomeFolder::HomeFolder(const QString& path)
    : previous_(qgetenv("HOME"))
    , wasSet_(qEnvironmentVariableIsSet("HOME"))
{
    qputenv("HOME", path.toLocal8Bit());
}

HomeFolder::~HomeFolder()
{
    if (wasSet_)
        qputenv("HOME", previous_);
    else
        qunsetenv("HOME");
}

QStringList shippedDataFiles()
{
    return {"KVQPcap.ini", "KVQPfac.ini", "KVQPcu.ini", "KVQPcuDef.ini", "qad_logo_s.gif", "QAD.gif"};
}

void seedWorkingFolder(const QString& folder, const QStringList& names)
{
    for (const QString& name : names)
        QFile::copy(QString(KVQ_DATA_DIR) + "/" + name, QDir(folder).filePath(name));
}

void runProgramInSeededFolder(char* programName, const Language& language)
{
    QTemporaryDir work;
    seedWorkingFolder(work.path());
    QDir::setCurrent(work.path());
    // Static, because Qt's application object keeps the argc and argv it is given, so they must
    // outlive the run.
    static char* programArgv[2] = {nullptr, nullptr};
    static int programArgc = 1;
    programArgv[0] = programName;
    runProgram(programArgc, programArgv, language);
    // Leaves the temporary folder before `work` is destroyed and deletes it.
    QDir::setCurrent(QDir::rootPath());
}

FrameRun::FrameRun()
    : FrameRun(Options{})
{
}

FrameRun::FrameRun(Options options)
{
    previousFolder_ = QDir::currentPath();
    seedWorkingFolder(work_.path(), options.dataFiles);
    QDir::setCurrent(work_.path());
    platform.appData = work_.filePath("appdata");

    const Language& language = options.language ? *options.language : chineseLanguage();
    setBuildLanguage(language);
    if (options.beforeStart)
        options.beforeStart(platform);
    // With no answers supplied, the display-mode question is answered No.
    if (language.offersDisplayMode && platform.messageAnswers.empty())
        platform.messageAnswers.push_back(MessageAnswer::No);
    if (options.show) {
        // Queued before the windows are created, so the start dialog finds its script waiting.
        if (options.startScript)
            platform.modalScripts.push_back(options.startScript);
        else
            platform.modalScripts.push_back([](QDialog& dialog) { clickButton(dialog, "bbtn_cancel"); });
    }
    main = createProgramWindows().mainWindow;
    // A second instance is not shown, so no start dialog is awaited for it.
    if (options.show && !main->isSecondInstance()) {
        main->show();
        waitForStartDialog();
    }
}

FrameRun::~FrameRun()
{
    // Windows go first, while the working folder they used is still current.
    destroyProgramWindows();
    QDir::setCurrent(previousFolder_);
}

void FrameRun::waitForStartDialog()
{
    // The first paint queues the dialog; its script answers it at once.
    QTRY_VERIFY(std::find(platform.modalDialogs.begin(), platform.modalDialogs.end(), QString("StartForm")) !=
                platform.modalDialogs.end());
    // Lets events that follow the scripted answer run before the test continues.
    QCoreApplication::processEvents();
}

void clickButton(QDialog& dialog, const char* name)
{
    auto* button = dialog.findChild<QAbstractButton*>(name);
    QVERIFY2(button, name);
    button->click();
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString goldenPath(const char* name)
{
    return QString(KVQ_DATA_DIR) + "/../tests/core/golden/" + name;
}

}  // namespace kvq::test
