// The toolkit's standard dialogs and menus in the build's language.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>

#include <functional>
#include <memory>

#include "TestMain.h"
#include "core/texts/Language.h"
#include "platform/FileListModel.h"
#include "platform/QtPlatform.h"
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

// The groups of the print dialog's options as a user reads them, tab by tab once the options are
// open: "title: button, button, ...".
QStringList printOptionGroups(QPrintDialog& dialog)
{
    QStringList groups;
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole)  // "Options >>"
                button->click();
    for (auto* tabs : dialog.findChildren<QTabWidget*>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            for (auto* group : tabs->widget(tab)->findChildren<QGroupBox*>()) {
                if (!group->isVisible())
                    continue;
                QStringList choices;
                for (auto* choice : group->findChildren<QAbstractButton*>())
                    if (choice->isVisible())
                        choices << choice->text();
                groups << group->title() + ": " + choices.join(", ");
            }
        }
    }
    return groups;
}

// Calls `open`, which runs a modal dialog, and hands that dialog to `read` before closing it.
// False when no modal dialog came.
bool readModalDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& read)
{
    bool came = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        watch.stop();
        came = true;
        read(*dialog);
        dialog->reject();
    });
    watch.start();
    open();
    return came;
}

// The names of the paper sizes in the page-size list of the print dialog's printer properties.
QMap<QPageSize::PageSizeId, QString> pageSizeNames(QPrintDialog& dialog)
{
    QMap<QPageSize::PageSizeId, QString> names;
    auto* properties = dialog.findChild<QPushButton*>("properties");
    if (!properties)
        return names;
    readModalDialog([&] { properties->click(); },
                    [&](QDialog& shown) {
                        for (auto* list : shown.findChildren<QComboBox*>("pageSizeCombo"))
                            for (int item = 0; item < list->count(); ++item)
                                names.insert(list->itemData(item).value<QPageSize>().id(), list->itemText(item));
                    });
    return names;
}

// The tip of the print preview's button for a mode of showing pages, found by its action's
// object name ("facingModeAction").
QString previewTip(const char* action)
{
    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    for (auto* button : preview.findChildren<QToolButton*>())
        if (button->defaultAction() && button->defaultAction()->objectName() == action)
            return button->toolTip();
    return {};
}

// The type a file dialog of the program shows for a folder, once the toolkit has read it.
QString folderType()
{
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("reports");
    FileDialogRequest request;
    request.directory = folder.path();
    auto dialog = makeFileDialog(nullptr, request, false);
    dialog->show();
    auto* list = dialog->findChild<QTreeView*>();
    const auto type = [list] {
        const QAbstractItemModel& files = *list->model();
        for (int row = 0; row < files.rowCount(list->rootIndex()); ++row)
            if (files.index(row, FileListModel::NameColumn, list->rootIndex()).data().toString() == "reports")
                return files.index(row, FileListModel::TypeColumn, list->rootIndex()).data().toString();
        return QString();
    };
    if (!QTest::qWaitFor([&] { return !type().isEmpty(); }))
        return {};
    return type();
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

    // What Debian's translation lacks or gets wrong the Chinese build says in its own words, in the
    // toolkit's style: double-sided printing (on a printer without it, as here, its choices show
    // greyed out), the Letter paper size, which it calls an envelope, the six envelopes it leaves
    // in English, the preview's facing pages, which it calls a cover, and a folder's type in the
    // file dialogs. The words around them stay the toolkit's.
    void printAndFileDialogWords_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("printGroups");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("tabloid");
        QTest::addColumn<QStringList>("envelopes");  // C5, then the six it leaves in English
        QTest::addColumn<QStringList>("previewTips");  // single page, facing pages
        QTest::addColumn<QString>("folder");
        const QStringList envelopes{"C5", "Chou 3", "Chou 4", "Invite", "Italian", "Kaku 2", "Kaku 3"};
        QStringList chineseEnvelopes, englishEnvelopes;
        for (const QString& envelope : envelopes) {
            chineseEnvelopes << QString::fromUtf8("信封型 ") + envelope;
            englishEnvelopes << "Envelope " + envelope;
        }
        QTest::newRow("zh") << false
                            << QStringList{QString::fromUtf8("顏色模式: 顏色, 灰階"),
                                           QString::fromUtf8("雙面列印: 關閉, 長邊裝訂, 短邊裝訂")}
                            << "Letter / ANSI A" << QString::fromUtf8("小報 / ANSI B") << chineseEnvelopes
                            << QStringList{QString::fromUtf8("顯示單一頁面"), QString::fromUtf8("顯示對頁")}
                            << QString::fromUtf8("資料夾");
        QTest::newRow("en") << true
                            << QStringList{"Color Mode: Color, Grayscale",
                                           "Double Sided Printing: Off, Long side binding, Short side binding"}
                            << "Letter / ANSI A" << "Tabloid / ANSI B" << englishEnvelopes
                            << QStringList{"Show single page", "Show facing pages"} << "Folder";
    }

    void printAndFileDialogWords()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, printGroups);
        QFETCH(QString, letter);
        QFETCH(QString, tabloid);
        QFETCH(QStringList, envelopes);
        QFETCH(QStringList, previewTips);
        QFETCH(QString, folder);
        installed_ = installToolkitTranslation(english ? englishLanguage() : chineseLanguage());
        QCOMPARE(installed_ == nullptr, english);

        // Printing to a PDF file, which every machine has: a printer names its page sizes itself.
        QTemporaryDir output;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output.filePath("report.pdf"));
        QPrintDialog dialog(&printer);
        dialog.show();
        const QStringList groups = printOptionGroups(dialog);
        for (const QString& group : printGroups)
            QVERIFY2(groups.contains(group), qPrintable(groups.join("\n")));
        const auto sizes = pageSizeNames(dialog);
        QCOMPARE(sizes.value(QPageSize::Letter), letter);
        QCOMPARE(sizes.value(QPageSize::Tabloid), tabloid);
        const QStringList shownEnvelopes{sizes.value(QPageSize::EnvelopeC5),     sizes.value(QPageSize::EnvelopeChou3),
                                         sizes.value(QPageSize::EnvelopeChou4),  sizes.value(QPageSize::EnvelopeInvite),
                                         sizes.value(QPageSize::EnvelopeItalian), sizes.value(QPageSize::EnvelopeKaku2),
                                         sizes.value(QPageSize::EnvelopeKaku3)};
        QCOMPARE(shownEnvelopes, envelopes);
        dialog.reject();

        QCOMPARE((QStringList{previewTip("singleModeAction"), previewTip("facingModeAction")}), previewTips);

        QCOMPARE(folderType(), folder);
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
