#include "frame/WinMain.h"

#include <QApplication>
#include <QMainWindow>

#include "core/Language.h"

namespace kvq {

int runProgram(int argc, char** argv, const Language& language)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QString::fromStdString(language.appTitle));
    window.showMaximized();
    return app.exec();
}

}  // namespace kvq
