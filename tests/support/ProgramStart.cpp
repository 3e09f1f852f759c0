#include "ProgramStart.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <memory>

#include "FrameFixture.h"

namespace kvq::test {

namespace {

std::function<void(const QStringList&)> pendingWork;
bool workRan = false;

// Called as the program's application object is made.
void watchTheStart()
{
    if (!pendingWork)
        return;
    auto* turn = new QTimer(QCoreApplication::instance());
    auto messages = std::make_shared<QStringList>();
    auto startDialogClosed = std::make_shared<bool>(false);
    QObject::connect(turn, &QTimer::timeout, turn, [turn, messages, startDialogClosed] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                messages->append(box->text().remove(QChar(0x200B)));  // without the marks it wraps at
            *startDialogClosed = *startDialogClosed || modal->objectName() == QLatin1String("StartForm");
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            return;
        }
        if (!*startDialogClosed)
            return;
        turn->stop();
        const auto work = std::move(pendingWork);
        pendingWork = nullptr;
        workRan = true;
        work(*messages);
        QCoreApplication::quit();
    });
    turn->start(10);
}

}  // namespace

bool runProgramThen(char* programName, const Language& language,
                    const std::function<void(const QStringList& startMessages)>& work)
{
    pendingWork = work;
    workRan = false;
    // The toolkit keeps its start routines for every application object made after: added on
    // each call, a later run would be watched twice over.
    static const bool watching = (qAddPreRoutine(watchTheStart), true);
    Q_UNUSED(watching);
    runProgramInSeededFolder(programName, language);
    pendingWork = nullptr;
    return workRan;
}

}  // namespace kvq::test
