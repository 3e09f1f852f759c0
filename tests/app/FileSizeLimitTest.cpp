// Saves under a file-size limit in the program as the build's entry point starts it: a file larger
// than the limit fails as any failed save, in the build's words, and the program goes on. Each
// build runs in a process of its own (KVQ_PROGRAM names it), since the limit is the process's: it
// is lowered only around the writes of each save, so that nothing else this process writes meets
// it, and a page is laid out and printed as under the limit the process had.
#include <QPrinter>
#include <QTest>

#include <string_view>

#include "LoweredFileSizeLimit.h"
#include "OpenedProject.h"
#include "ProgramStart.h"
#include "ScriptedPlatform.h"
#include "app/ProgramWindows.h"
#include "core/files/ProjectFile.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// Far below any project, page or PDF the program writes.
constexpr rlim_t savedFileLimit = 512;

struct Build {
    const Language& language;
    const char* fileTooLarge;  // the build's words for EFBIG
    // What each failed save says, with {path} and {reason}.
    const char* projectNotSaved;
    const char* reportNotExported;
    const char* reportNotPrinted;
};

Build thisBuild()
{
    if (std::string_view(KVQ_PROGRAM) == "enkovertab")
        return {englishLanguage(), "The file is larger than allowed",
                "The project was not saved: can't write the file\n{path}\n{reason}\nAny existing file is unchanged.",
                "The report was not exported: can't write the file\n{path}\n{reason}\nAny existing file is unchanged.",
                "The report was not printed: can't write the file\n{path}\n{reason}\nAny existing file is unchanged."};
    return {chineseLanguage(), "檔案超過允許的大小",
            "專案未儲存：無法寫入檔案\n{path}\n{reason}\n原有的檔案沒有改變",
            "報表未輸出：無法寫入檔案\n{path}\n{reason}\n原有的檔案沒有改變",
            "報表未列印：無法寫入檔案\n{path}\n{reason}\n原有的檔案沒有改變"};
}

enum class Command { SaveProject, ExportPage, ExportPdf, PrintToFile };

}  // namespace

Q_DECLARE_METATYPE(Command)

class FileSizeLimitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { opened_.open(); }
    void cleanupTestCase() { opened_.close(); }

    void aFileLargerThanTheLimitIsNotSavedAndTheProgramGoesOn_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");  // {path} {reason}
        const Build build = thisBuild();
        QTest::newRow("project") << Command::SaveProject << "east.KVQ" << QString::fromUtf8(build.projectNotSaved);
        QTest::newRow("export as a page") << Command::ExportPage << "report.htm"
                                          << QString::fromUtf8(build.reportNotExported);
        QTest::newRow("export as PDF") << Command::ExportPdf << "report.pdf"
                                       << QString::fromUtf8(build.reportNotExported);
        QTest::newRow("print to a file") << Command::PrintToFile << "printed.pdf"
                                         << QString::fromUtf8(build.reportNotPrinted);
    }

    void aFileLargerThanTheLimitIsNotSavedAndTheProgramGoesOn()
    {
        QFETCH(Command, command);
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QString path = opened_.folder.filePath(name);
        if (command != Command::SaveProject)
            writeBytes(path, "the engineer's earlier file\r\n");
        const QByteArray old = readBytes(path);
        QVERIFY(!old.isEmpty());
        const QStringList files = opened_.entries();
        if (command == Command::SaveProject) {
            // Changed, so that what the save writes differs from what is there.
            enter(opened_.worksheet->edt_vph, "45");
            QVERIFY(opened_.worksheet->dirty_);
            QVERIFY(waitForPage(opened_.worksheet));
        }
        opened_.scripted->messages.clear();

        bool saved = true;
        {
            const FileSizeLimitAtWrite limit(savedFileLimit);
            saved = run(command, path);
        }
        QVERIFY(!saved);
        const QString reason = QString::fromUtf8(thisBuild().fileTooLarge);
        QCOMPARE(opened_.scripted->messageTexts(),
                 QStringList{QString(message).replace("{path}", path).replace("{reason}", reason)});
        QCOMPARE(opened_.scripted->messages.back().request.title,
                 QString::fromStdString(thisBuild().language.errorTitle));
        QCOMPARE(readBytes(path), old);
        QCOMPARE(opened_.entries(), files);  // no temporary file is left
        if (command == Command::SaveProject)
            QVERIFY(opened_.worksheet->dirty_);

        // The program goes on: under the limit it had, the same command writes the file.
        opened_.scripted->messages.clear();
        QVERIFY(run(command, path));
        QVERIFY(opened_.scripted->messageTexts().isEmpty());
        const QByteArray written = readBytes(path);
        QCOMPARE_GT(written.size(), qsizetype(savedFileLimit));
        QCOMPARE_NE(written, old);
        if (command == Command::SaveProject) {
            const ProjectReading reading = readProjectFile(path.toStdString());
            QVERIFY(reading);
            QCOMPARE(reading.project->sheet.speed, std::string("45"));
            QVERIFY(!opened_.worksheet->dirty_);
        }
        QCOMPARE(opened_.entries(), files);
        QVERIFY(opened_.scripted->unexpected.empty());
    }

private:
    // Runs a command that writes `path` through the program's own menu handlers; true when
    // the file was written and nothing was said.
    bool run(Command command, const QString& path)
    {
        const std::size_t before = opened_.scripted->messages.size();
        switch (command) {
        case Command::SaveProject: return opened_.main->saveProject() && opened_.scripted->messages.size() == before;
        case Command::ExportPage:
        case Command::ExportPdf:
            opened_.scripted->saveFileNames.push_back(path);
            opened_.main->exportReport();
            break;
        case Command::PrintToFile:
            opened_.scripted->printerSetup = [path](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(path);
            };
            opened_.scripted->printerAnswers.push_back(true);
            opened_.main->printReport();
            break;
        }
        return opened_.scripted->messages.size() == before;
    }

    OpenedProject opened_;
};

int main(int argc, char** argv)
{
    isolateUserFolders();
    int failures = 1;
    runProgramThen(argv[0], thisBuild().language, [&](const QStringList&) {
        FileSizeLimitTest test;
        failures = QTest::qExec(&test, argc, argv);
    });
    return failures;
}

#include "FileSizeLimitTest.moc"
