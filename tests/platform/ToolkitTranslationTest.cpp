// The toolkit's standard dialogs and menus in the build's language.
#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

#include "TestMain.h"
#include "core/texts/Language.h"
#include "platform/ToolkitTranslation.h"

using namespace kvq;

namespace {

// What a user reads on the toolkit's own controls.
struct ToolkitWords {
    QString yes, no, cancel;  // message box buttons
    QStringList contextMenu;  // an edit field's context menu
    QString lookIn;           // the file dialog
};

ToolkitWords shownWords()
{
    ToolkitWords words;
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    words.yes = box.button(QMessageBox::Yes)->text();
    words.no = box.button(QMessageBox::No)->text();
    words.cancel = box.button(QMessageBox::Cancel)->text();
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            words.contextMenu << action->text().section(QLatin1Char('\t'), 0, 0);  // without the shortcut
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    words.lookIn = dialog.findChild<QLabel*>("lookInLabel")->text();
    return words;
}

}  // namespace

class ToolkitTranslationTest : public QObject {
    Q_OBJECT

    QTranslator* installed_ = nullptr;

private slots:
    void cleanup()
    {
        if (installed_)
            QCoreApplication::removeTranslator(installed_);
        delete installed_;
        installed_ = nullptr;
    }

    void chineseBuildSpeaksTraditionalChinese()
    {
        installed_ = installToolkitTranslation(chineseLanguage());
        QVERIFY2(installed_, "the toolkit's zh_TW translation (qt6-translations-l10n) was not loaded");
        QCOMPARE(installed_->language(), QString("zh_TW"));
        const ToolkitWords words = shownWords();
        QCOMPARE(words.yes, QString::fromUtf8("是(&Y)"));
        QCOMPARE(words.no, QString::fromUtf8("否(&N)"));
        QCOMPARE(words.cancel, QString::fromUtf8("取消"));
        QVERIFY2(words.contextMenu.contains(QString::fromUtf8("復原(&U)")), qPrintable(words.contextMenu.join(", ")));
        QVERIFY2(words.contextMenu.contains(QString::fromUtf8("貼上(&P)")), qPrintable(words.contextMenu.join(", ")));
        QVERIFY2(words.lookIn.contains(QString::fromUtf8("尋找於")), qPrintable(words.lookIn));
    }

    void englishBuildStaysEnglish()
    {
        installed_ = installToolkitTranslation(englishLanguage());
        QVERIFY(!installed_);
        const ToolkitWords words = shownWords();
        QCOMPARE(words.yes, QString("&Yes"));
        QCOMPARE(words.no, QString("&No"));
        QVERIFY(words.contextMenu.contains("&Undo"));
    }

    void withoutTheFilesTheChineseBuildRunsInEnglish()
    {
        QTemporaryDir empty;
        installed_ = installToolkitTranslation(chineseLanguage(), empty.path());
        QVERIFY(!installed_);
        QCOMPARE(shownWords().yes, QString("&Yes"));
    }
};

KVQ_WINDOW_TEST_MAIN(ToolkitTranslationTest)
#include "ToolkitTranslationTest.moc"
