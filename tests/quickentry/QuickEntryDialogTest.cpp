/*
 * Drives QuickEntryDialog with Qt Test key, mouse, input-method, clipboard and drop events, then
 * checks the widgets, the pixels grabbed from its "Image1" picture and the numbers it keeps in
 * dialog_->state(). A ScriptedPlatform stands in for the outside world: it records each message
 * box, beep and help request, and runModal plays the queued modalScripts while the dialog is
 * showing. Each test gets a new platform and then a new dialog from init, with the build language
 * set to Chinese first. cleanup destroys the dialog before the platform, so the platform outlives
 * every dialog built on it. Widgets are found by object name, and a missing name ends the whole
 * run.
 */
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "TestMain.h"
#include "core/texts/Language.h"
#include "quickentry/QuickEntryDialog.h"
#include "quickentry/QuickEntryPicture.h"

using namespace kvq;
using namespace kvq::test;

namespace {

// The three colours a grabbed pixel of the picture is compared with: navy for the road surface,
// grey for the corner blocks, and white for kerbs and lane arrows. A pixel that turns from navy to
// white shows that an arrow was drawn over that spot.
const QColor kNavyColour(0, 0, 128);
const QColor kWhiteColour(255, 255, 255);
const QColor kGreyColour(128, 128, 128);
// The index into this array is the "movement" number used by the data-driven tests, and that same
// number is the second index of volume_ for the first approach. Entry 3, medt_ptu, is the
// pedestrian edit that the 0 to 1200 range warning applies to.
const char* const kEditNames[] = {"medt_ltu", "medt_stu", "medt_rtu", "medt_ptu"};

}  // namespace

class QuickEntryDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedPlatform> platform_;
    // Set up again in init and reset in cleanup, so no test sees lanes, volumes or road classes
    // left by an earlier one. A test that builds a second dialog must call cleanup first, so that
    // the old dialog goes before its platform.
    std::unique_ptr<QuickEntryDialog> dialog_;

    // qFatal ends the whole process and does not just fail the current test. After a widget is
    // renamed, the run stops at the first lookup of the old name, and the tests after it report
    // nothing.
    template <typename T>
    T* child(const char* name)
    {
        T* widget = dialog_->findChild<T*>(name);
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    QToolButton* tool(const char* name) { return child<QToolButton>(name); }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(name); }
    QString label(const char* name) { return child<QLabel>(name)->text(); }
    // Grabs the whole picture widget again on every call, so the colour reflects the latest
    // repaint. x and y are in the widget's own coordinates, where (0, 0) is the picture's top-left
    // corner, not the dialog's.
    QColor pixel(int x, int y) { return child<QWidget>("Image1")->grab().toImage().pixelColor(x, y); }

    // Shows the dialog as an owner would, without a modal loop, and makes it the active window.
    void showDialog()
    {
        dialog_->show();
        dialog_->activateWindow();
        // QVERIFY returns only from this helper. If the window never becomes active, the failure
        // is logged but the calling test carries on with events going to an inactive window.
        QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    }
    void typeInto(const char* name, const QString& text, bool enter)
    {
        QLineEdit* e = edit(name);
        e->setFocus();
        // Selecting all first makes the keys replace whatever the edit holds, such as the "0" a
        // new dialog starts with, rather than adding to it.
        e->selectAll();
        QTest::keyClicks(e, text);
        if (enter)
            QTest::keyClick(e, Qt::Key_Return);
    }
    // Types each character as a key of its own, digits of other scripts too.
    static void typeKeys(QLineEdit* e, const QString& text)
    {
        for (QChar c : text) {
            // ASCII characters go through keyClick, which maps them to their own keys. Any other
            // character, such as a fullwidth digit, is sent as a Key_unknown event that carries
            // only its text, so the edit's key handling still sees it one character at a time.
            if (c.unicode() < 0x80)
                QTest::keyClick(e, static_cast<char>(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // An input method's commit of the whole text at once.
    static void commitInput(QLineEdit* e, const QString& text)
    {
        // A commit with no preedit text inserts the whole string in one event. This is the path an
        // input method takes, as opposed to one key per character.
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(e, &event);
    }
    // The press and release points are given separately so a test can start on one arrow and let
    // go over another strip, which must not remove anything.
    void clickPicture(QPoint press, QPoint release)
    {
        QWidget* picture = child<QWidget>("Image1");
        QTest::mousePress(picture, Qt::LeftButton, {}, press);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, release);
    }
    // drawnLayout gives the four arrow positions drawn for one approach, from position 1 to
    // position 4, with 0 where no arrow is drawn.
    ArrowLayout layout(int approach) { return dialog_->state().drawnLayout(approach); }
    // Opens the edit's own menu and chooses its Paste.
    void pasteThroughContextMenu(QLineEdit* e, const QString& text)
    {
        // The text goes on the clipboard before the menu is opened, because the menu's Paste reads
        // the clipboard at the moment it is triggered.
        QApplication::clipboard()->setText(text);
        bool chosen = false;
        // The zero-delay timer is queued before the context-menu event is sent, so it runs once
        // the event loop turns with the menu up. If no popup is active at that moment it does
        // nothing, chosen stays false, and QTRY_VERIFY fails after its timeout.
        QTimer::singleShot(0, this, [&chosen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions()) {
                // Matched on the start of the translated text, since the menu entry can carry more
                // text after "&Paste". The chosen flag makes sure at most one action is triggered.
                if (!chosen && action->text().startsWith(QLineEdit::tr("&Paste"))) {
                    action->trigger();
                    chosen = true;
                }
            }
            // Closed even when no Paste was found, so a popup left open cannot take the events of
            // the steps that follow.
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), e->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(e, &event);
        QTRY_VERIFY(chosen);
        // Waits until the popup is gone, so the caller's checks and later key clicks reach the
        // edit and not the menu.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

private slots:
    void init()
    {
        // Must come before the dialog is built: the Chinese captions checked in
        // creationAsksNothingAndBuildsTheForm are set when the dialog is constructed.
        setBuildLanguage(chineseLanguage());
        platform_ = std::make_unique<ScriptedPlatform>();
        dialog_ = std::make_unique<QuickEntryDialog>();
    }

    void cleanup()
    {
        dialog_.reset();
        // Reset after the dialog, which reverses the order in which init made them.
        platform_.reset();
    }

    void creationAsksNothingAndBuildsTheForm()
    {
        QVERIFY(!dialog_->isVisible());
        // Building the dialog must neither show a message nor beep. Checks that run while it is
        // showing come later, in showDialog or runModal.
        QVERIFY(platform_->messages.empty() && platform_->beeps.empty());
        QCOMPARE(dialog_->objectName(), QString("Qentry"));
        QCOMPARE(dialog_->size(), QSize(430, 546));
        QCOMPARE(child<QWidget>("Image1")->geometry(), QRect(24, 32, 380, 377));
        QCOMPARE(child<QWidget>("Shape1")->geometry(), QRect(24, 32, 380, 380));
        QCOMPARE(child<QWidget>("Image2")->geometry(), QRect(188, 186, 49, 49));
        QCOMPARE(tool("nsb")->text(), QString("北向"));
        QCOMPARE(tool("ssb")->geometry(), QRect(193, 160, 41, 22));
        QCOMPARE(tool("sbtn_major")->text(), QString("主要幹道"));
        QCOMPARE(tool("sbtn_minor")->text(), QString("次要道路"));
        QCOMPARE(tool("sb7")->geometry(), QRect(320, 416, 30, 30));
        QCOMPARE(child<QPushButton>("btn_clear")->text(), QString("清除重選"));
        QCOMPARE(child<QPushButton>("bt_ok")->text(), QString("確定"));
        QCOMPARE(child<QPushButton>("bt_cel")->text(), QString("取消"));
        QCOMPARE(label("lab4"), QString("行人"));
        QCOMPARE(edit("medt_ptu")->text(), QString("0"));
        QVERIFY(!edit("medt_ltu")->isEnabled());
        QVERIFY(edit("medt_ptu")->isEnabled());
        QCOMPARE(child<QLabel>("lab_w1")->geometry(), QRect(286, 232, 38, 13));
        QCOMPARE(child<QLabel>("lab_el")->geometry(), QRect(83, 184, 20, 13));
        // As designed: northbound and the major road down, the eastbound glyphs, everything enabled.
        QVERIFY(tool("nsb")->isChecked());
        QVERIFY(tool("sbtn_major")->isChecked());
        QVERIFY(tool("sbtn_major")->isEnabled() && tool("sbtn_minor")->isEnabled());
        // Lane button 1 shows the eastbound glyph at creation even though nsb is checked.
        // showingReplaysPresetsAndEndsOnNorthbound checks that the northbound glyph is used once
        // the dialog is showing.
        QCOMPARE(tool("sb1")->icon().pixmap(16, 16).toImage(), laneGlyph(kEastbound, 1).toImage());
        // The picture: navy roads, grey corner blocks, white kerbs.
        QCOMPARE(pixel(190, 190), kNavyColour);
        // Opposite corners of the picture are both grey, while (80, 30), near the top edge, is a
        // white kerb and (190, 190), near the centre, is road.
        QCOMPARE(pixel(20, 20), kGreyColour);
        QCOMPARE(pixel(360, 360), kGreyColour);
        QCOMPARE(pixel(80, 30), kWhiteColour);
    }

    void showingReplaysPresetsAndEndsOnNorthbound()
    {
        QuickEntryState& state = dialog_->state();
        // The approach constants count from 1, hence the "- 1". Each preset lane row has seven
        // entries, one for each lane-type button from sb1 to sb7. Eastbound gets buttons 1 and 3,
        // which this test's comment reads as L at position 1 and T at position 2.
        state.presetLaneCount_[kEastbound - 1] = {1, 0, 1, 0, 0, 0, 0};
        // The four volumes are left, through, right and pedestrians. The right turn's 80 is never
        // shown: lab_e3 stays empty because eastbound has no lane for that movement, while left
        // shows 120 and through shows 450.
        state.presetVolume_[kEastbound - 1] = {120, 450, 80, 0};
        state.presetLaneCount_[kNorthbound - 1] = {0, 0, 0, 1, 0, 0, 0};
        // The script runs inside runModal while the dialog is showing, after the presets have been
        // replayed onto every approach, so it sees the state the showing ends on.
        platform_->modalScripts.push_back([this](QDialog&) {
            QVERIFY(tool("nsb")->isChecked());
            QCOMPARE(label("lab_e1"), QString("120"));
            QCOMPARE(label("lab_el"), QString("左"));
            QCOMPARE(label("lab_e2"), QString("450"));
            QCOMPARE(label("lab_e3"), QString(""));
            // Northbound holds its LTR lane: all lane-type buttons off, all three turn edits open.
            for (const char* name : {"sb1", "sb2", "sb3", "sb4", "sb5", "sb6", "sb7"})
                QVERIFY2(!tool(name)->isEnabled(), name);
            QVERIFY(edit("medt_ltu")->isEnabled() && edit("medt_stu")->isEnabled() && edit("medt_rtu")->isEnabled());
            QCOMPARE(tool("sb1")->icon().pixmap(16, 16).toImage(), laneGlyph(kNorthbound, 1).toImage());
            // Arrows on the picture: eastbound L at position 1 and T at position 2, northbound LTR.
            QCOMPARE(pixel(20, 160), kWhiteColour);
            QCOMPARE(pixel(20, 190), kWhiteColour);
            QCOMPARE(pixel(190, 360), kWhiteColour);
            QCOMPARE(pixel(20, 220), kNavyColour);
        });
        // The script closes nothing and never presses OK, and the test expects this showing to end
        // Rejected.
        QCOMPARE(platform_->runModal(*dialog_), int(QDialog::Rejected));
        QVERIFY(platform_->unexpected.empty());
        QVERIFY(platform_->messages.empty());
    }

    void presetWarningsAreShownDuringTheShowing()
    {
        // Index 3 is the pedestrian volume. 1201 is one more than the 1200 the warning's text
        // gives as the top of the range.
        dialog_->state().presetVolume_[kWestbound - 1][3] = 1201;
        showDialog();
        QCOMPARE(platform_->messages.size(), std::size_t(1));
        const auto& message = platform_->messages.front();
        QCOMPARE(message.request.title, QString("警告訊息視窗"));
        QCOMPARE(message.request.text, QString("行人流量範圍0 ～ 1200"));
        QCOMPARE(message.request.icon, MessageIcon::Exclamation);
        QCOMPARE(message.beepBefore, Beep::Exclamation);
        // The preset over the range is not carried into the showing's own volume_; that volume is
        // 0.
        QCOMPARE(dialog_->state().volume_[kWestbound - 1][3], 0);
    }

    void addingAndRemovingLanesChangeThePicture()
    {
        showDialog();
        // (190, 360) lies in northbound position 2 near the bottom edge. It is navy before any
        // lane is added and white once an arrow is drawn there.
        QCOMPARE(pixel(190, 360), kNavyColour);
        tool("sb1")->click();  // L at position 2
        QCOMPARE(pixel(190, 360), kWhiteColour);
        QCOMPARE(pixel(178, 341), kWhiteColour);  // its arm turns to the west
        QVERIFY(edit("medt_ltu")->isEnabled());
        QCOMPARE(label("lab_n1"), QString("0"));
        QCOMPARE(label("lab_nl"), QString("左"));
        for (const char* name : {"sb1", "sb2", "sb4", "sb5"})
            QVERIFY2(!tool(name)->isEnabled(), name);
        // With one left-turn lane in place, only sb3 stays enabled among the buttons checked here,
        // and pressing it rearranges the approach into L and T.
        QVERIFY(tool("sb3")->isEnabled());

        tool("sb3")->click();  // L moves to position 1, T at position 2
        QCOMPARE(layout(kNorthbound), (ArrowLayout{0, kLaneL, kLaneT, 0}));
        QCOMPARE(pixel(160, 360), kWhiteColour);
        QCOMPARE(pixel(190, 326), kWhiteColour);  // the through head
        // After sb3 the left arrow moves from position 2 to position 1, so the pixel on its old
        // arm goes back to navy. This shows that stale arrows are erased before a redraw.
        QCOMPARE(pixel(178, 341), kNavyColour);   // L's old arm is gone

        // A press and release on L removes it; T goes back to position 2.
        clickPicture({160, 347}, {160, 347});
        // Removing L from {0, L, T, 0} leaves T where it was, at position 2. The left edit closes
        // and both of the left movement's labels go empty.
        QCOMPARE(layout(kNorthbound), (ArrowLayout{0, 0, kLaneT, 0}));
        QCOMPARE(pixel(160, 360), kNavyColour);
        QCOMPARE(pixel(190, 360), kWhiteColour);
        QVERIFY(!edit("medt_ltu")->isEnabled());
        QCOMPARE(label("lab_n1"), QString(""));
        QCOMPARE(label("lab_nl"), QString(""));

        // Pressing on T and releasing on another strip removes nothing.
        clickPicture({190, 347}, {160, 347});
        // A press on T at x 190 with the release at x 160 counts as no click on any lane, so the
        // layout stays the same.
        QCOMPARE(layout(kNorthbound), (ArrowLayout{0, 0, kLaneT, 0}));
        // A right click on T removes nothing.
        QWidget* picture = child<QWidget>("Image1");
        QTest::mousePress(picture, Qt::RightButton, {}, {190, 347});
        QTest::mouseRelease(picture, Qt::RightButton, {}, {190, 347});
        QCOMPARE(layout(kNorthbound), (ArrowLayout{0, 0, kLaneT, 0}));

        // Clear erases the entry area.
        child<QPushButton>("btn_clear")->click();
        QCOMPARE(pixel(190, 360), kNavyColour);
        QVERIFY(tool("sb4")->isEnabled());
    }

    void approachesKeepTheirLanesAndGlyphs()
    {
        showDialog();
        tool("ssb")->click();
        QVERIFY(tool("ssb")->isChecked() && !tool("nsb")->isChecked());
        // Switching approach also switches the glyphs on the lane buttons, so button 1 now shows
        // the southbound glyph.
        QCOMPARE(tool("sb1")->icon().pixmap(16, 16).toImage(), laneGlyph(kSouthbound, 1).toImage());
        tool("sb1")->click();  // the southbound exclusive right turn
        QVERIFY(edit("medt_rtu")->isEnabled() && !edit("medt_ltu")->isEnabled());
        // The approaches are drawn in their own directions, so on southbound position 2 falls in
        // strip 4, near the top of the picture at x 220.
        QCOMPARE(pixel(220, 20), kWhiteColour);  // position 2 lies in strip 4 on the southbound approach
        tool("wsb")->click();
        QVERIFY(!edit("medt_rtu")->isEnabled());
        QVERIFY(tool("sb1")->isEnabled());
        // Selecting westbound neither erases southbound's arrow nor changes its lanes. Coming back
        // to southbound disables sb1 again and reopens the right edit.
        QCOMPARE(pixel(220, 20), kWhiteColour);  // a selection draws nothing away
        tool("ssb")->click();
        QVERIFY(edit("medt_rtu")->isEnabled());
        QVERIFY(!tool("sb1")->isEnabled());
    }

    void volumeEntryBeepsAndWarnsUnderTheChineseTitleInBothBuilds()
    {
        for (const Language* language : {&chineseLanguage(), &englishLanguage()}) {
            // cleanup comes first so that the dialog built with the previous language is destroyed
            // before the language changes and a new platform and dialog are built.
            cleanup();
            setBuildLanguage(*language);
            platform_ = std::make_unique<ScriptedPlatform>();
            dialog_ = std::make_unique<QuickEntryDialog>();
            showDialog();

            typeInto("medt_ptu", "1300", true);
            // Return in an edit commits the value without triggering the dialog's default button,
            // so the dialog stays visible after the warning.
            QVERIFY(dialog_->isVisible());  // Enter in an edit does not end the dialog
            QCOMPARE(platform_->messages.size(), std::size_t(1));
            const auto& message = platform_->messages.front();
            QCOMPARE(message.request.title, QString("警告訊息視窗"));
            QCOMPARE(message.request.text, QString("行人流量範圍0 ～ 1200"));
            QCOMPARE(message.request.icon, MessageIcon::Exclamation);
            QCOMPARE(message.request.buttons, MessageButtons::Ok);
            QCOMPARE(message.beepBefore, Beep::Exclamation);
            // 1300 is over the 1200 limit, so the edit is set back to "0" rather than left holding
            // the rejected number.
            QCOMPARE(edit("medt_ptu")->text(), QString("0"));

            typeInto("medt_ptu", "0120", true);
            // The label shows the text exactly as typed, "0120", while the stored volume is the
            // number 120. The label and the state can therefore differ in their leading zeros.
            QCOMPARE(label("lab_n4"), QString("0120"));
            QCOMPARE(label("lab_np"), QString("行人"));
            QCOMPARE(dialog_->state().volume_[0][3], 120);
        }
    }

    // Keys other than digits never reach a volume edit, nor digits beyond its length; each
    // refused key beeps, a blank is dropped without one. What is left can be committed as it
    // stands.
    void lettersAndBlanksCannotBeTyped()
    {
        showDialog();
        // sb4 gives the approach the lanes that open the left, through and right edits, so all
        // four volume edits accept typing from here on.
        tool("sb4")->click();
        // Every refused character counts as one Beep::Stop. This is not the Exclamation beep that
        // comes with a range warning, so the two can be told apart by the recorded list.
        auto beeps = [this](std::size_t count) { return std::vector<Beep>(count, Beep::Stop); };
        typeInto("medt_ltu", "1a 2-b.3", false);
        // "1a 2-b.3" leaves "123": the blank is dropped silently, and a, -, b and . each beep,
        // giving 4 beeps.
        QCOMPARE(edit("medt_ltu")->text(), QString("123"));
        QCOMPARE(platform_->beeps, beeps(4));  // a, -, b and .
        typeInto("medt_stu", " 9876543", false);
        // The through edit takes at most five digits. The leading blank goes silently, 98765 is
        // kept, and 4 and 3 are refused with one beep each, bringing the total to 6.
        QCOMPARE(edit("medt_stu")->text(), QString("98765"));
        QCOMPARE(platform_->beeps, beeps(6));  // 4 and 3
        typeInto("medt_ptu", "10009", false);
        // The pedestrian edit takes four digits, so the final 9 of "10009" is refused and the
        // total becomes 7.
        QCOMPARE(edit("medt_ptu")->text(), QString("1000"));
        QCOMPARE(platform_->beeps, beeps(7));
        typeInto("medt_rtu", "x", false);
        QCOMPARE(edit("medt_rtu")->text(), QString("0"));
        QCOMPARE(platform_->beeps, beeps(8));
        // The "0" stays selected after "x" was refused, so this insert replaces it. Its blanks are
        // dropped, which gives "45" with no beep.
        edit("medt_rtu")->insert(" 4 5 ");  // as a paste over the selected text
        QCOMPARE(edit("medt_rtu")->text(), QString("45"));
        edit("medt_rtu")->insert("6a");
        // "6a" contains a letter, so the whole insert is refused and one beep is recorded, leaving
        // "45" and 9 beeps. The 6 is not kept either.
        QCOMPARE(edit("medt_rtu")->text(), QString("45"));
        QCOMPARE(platform_->beeps, beeps(9));

        QTest::keyClick(edit("medt_rtu"), Qt::Key_Return);
        QTest::keyClick(edit("medt_ltu"), Qt::Key_Return);
        QCOMPARE(label("lab_n1"), QString("123"));
        QCOMPARE(label("lab_n3"), QString("45"));
        QCOMPARE(dialog_->state().volume_[0][0], 123);
        QCOMPARE(dialog_->state().volume_[0][2], 45);
        // Committing values that already passed the rules adds neither beeps nor messages.
        QCOMPARE(platform_->beeps, beeps(9));
        QVERIFY(platform_->messages.empty());
    }

    // Typed keys and an input method's commit meet the rules a paste meets: blanks are
    // dropped without a beep, digits of other scripts are refused with one.
    void typedAndInputMethodTextAsAPasteIs_data()
    {
        // movement indexes kEditNames; before is the edit's text ahead of the input; beeps is the
        // number of Beep::Stop expected.
        QTest::addColumn<int>("movement");
        QTest::addColumn<bool>("inputMethod");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("beeps");
        const QString noBreak(QChar(0x00A0));
        const QString fullwidth = QString::fromUtf8("１２");
        const QString arabicIndic = QString::fromUtf8("١٢");
        // clang-format off
        QTest::newRow("typed blank")                    << 0 << false << "" << "1 2" << "12" << 0;
        QTest::newRow("typed no-break space")           << 1 << false << "4" << noBreak + "56" << "456" << 0;
        QTest::newRow("committed blanks")               << 2 << true << "" << "12 345" << "12345" << 0;
        QTest::newRow("committed beside a text")        << 3 << true << "1" << "2" + noBreak + "00" << "1200" << 0;
        // "12 000" loses its blank and becomes 12000. That is five digits in the four-digit
        // pedestrian edit, so the whole commit is refused with a single beep.
        QTest::newRow("committed, too long")            << 3 << true << "" << "12 000" << "" << 1;
        // Typed as keys, each of the two fullwidth digits is refused on its own, which makes 2
        // beeps. Committed by an input method, the same pair is one refusal with 1 beep.
        QTest::newRow("typed fullwidth digits")         << 0 << false << "" << fullwidth << "" << 2;
        QTest::newRow("committed fullwidth digits")     << 0 << true << "7" << fullwidth << "7" << 1;
        QTest::newRow("typed Arabic-Indic digits")      << 1 << false << "" << arabicIndic << "" << 2;
        QTest::newRow("committed Arabic-Indic digits")  << 1 << true << "" << arabicIndic << "" << 1;
        // clang-format on
    }
    void typedAndInputMethodTextAsAPasteIs()
    {
        QFETCH(int, movement);
        QFETCH(bool, inputMethod);
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QFETCH(int, beeps);
        showDialog();
        tool("sb4")->click();  // opens the left, through and right edits
        QLineEdit* e = edit(kEditNames[movement]);
        e->setFocus();
        // The starting text is put in directly rather than typed, so it adds no beeps to the
        // counts the rows give.
        e->setText(before);
        if (inputMethod)
            commitInput(e, text);
        else
            typeKeys(e, text);
        QCOMPARE(e->text(), after);
        QCOMPARE(platform_->beeps, std::vector<Beep>(std::size_t(beeps), Beep::Stop));

        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(platform_->beeps.size(), std::size_t(beeps));
        QVERIFY(platform_->messages.empty());
        // An empty result has no number to compare, so the stored volume is checked only when text
        // is left.
        if (!after.isEmpty())
            QCOMPARE(dialog_->state().volume_[0][movement], after.toInt());
    }

    // A paste keeps the number it carries or is refused whole: the blanks go first, then
    // what is left must be ASCII digits that fit beside the text kept in the edit.
    void pasteKeepsTheNumberOrIsRefusedWhole_data()
    {
        // clipboard is the text pasted with Ctrl+V. selectAll makes the paste replace the text
        // already there. refused means the edit keeps its old text and one Beep::Stop is recorded.
        QTest::addColumn<int>("movement");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("refused");
        const QString noBreak(QChar(0x00A0));
        // clang-format off
        QTest::newRow("a thousands blank")          << 0 << "" << false << "12 345" << "12345" << false;
        QTest::newRow("tab and no-break space")     << 1 << "" << false << "1 2\t3" + noBreak + "45" << "12345" << false;
        // "450\r\n" becomes "450", because the line break at the end is treated as a blank and
        // dropped.
        QTest::newRow("a spreadsheet cell")         << 2 << "" << false << "450\r\n" << "450" << false;
        QTest::newRow("pedestrians, four digits")   << 3 << "" << false << "1 200" << "1200" << false;
        QTest::newRow("over the whole text")        << 0 << "12345" << true << "9 8 7 6 5" << "98765" << false;
        QTest::newRow("beside a partial text")      << 0 << "12" << false << "3 45" << "12345" << false;
        QTest::newRow("six digits")                 << 0 << "" << false << "123456" << "" << true;
        QTest::newRow("six digits over a text")     << 0 << "77" << true << "123 456" << "77" << true;
        QTest::newRow("five pedestrian digits")     << 3 << "" << false << "12 000" << "" << true;
        // "123" plus "456" would be six digits in the five-digit through edit, so the paste is
        // refused whole and "123" remains.
        QTest::newRow("overflowing a partial text") << 1 << "123" << false << "456" << "123" << true;
        QTest::newRow("fullwidth digits")           << 0 << "" << false << QString::fromUtf8("１２") << "" << true;
        QTest::newRow("Arabic-Indic digits")        << 0 << "" << false << QString::fromUtf8("١٢") << "" << true;
        QTest::newRow("a letter among digits")      << 2 << "4" << false << "5a" << "4" << true;
        // A comma is not a blank, so "1,200" is refused and not read as 1200.
        QTest::newRow("a thousands comma")          << 2 << "" << false << "1,200" << "" << true;
        // clang-format on
    }
    void pasteKeepsTheNumberOrIsRefusedWhole()
    {
        QFETCH(int, movement);
        QFETCH(QString, before);
        QFETCH(bool, selectAll);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        QFETCH(bool, refused);
        showDialog();
        tool("sb4")->click();  // opens the left, through and right edits
        QLineEdit* e = edit(kEditNames[movement]);
        e->setFocus();
        e->setText(before);
        if (selectAll)
            e->selectAll();
        QApplication::clipboard()->setText(clipboard);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e->text(), after);
        // Each refusal is a single beep for the whole paste, however many characters in it fail
        // the rules.
        QCOMPARE(platform_->beeps, refused ? std::vector<Beep>{Beep::Stop} : std::vector<Beep>{});
        QVERIFY(platform_->messages.empty());

        // What is left commits as it stands.
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(platform_->beeps.size(), std::size_t(refused ? 1 : 0));
        QVERIFY(platform_->messages.empty());
        if (!after.isEmpty())
            QCOMPARE(dialog_->state().volume_[0][movement], after.toInt());
    }

    // The edit's own menu and a drop paste as the keys do.
    void menuAndDropPasteAsTheKeysDo()
    {
        showDialog();
        tool("sb4")->click();
        QLineEdit* e = edit("medt_ltu");
        e->setFocus();
        e->setText("12");
        // "12" plus "3 456" gives six digits once the blank is dropped, so this menu paste is
        // refused with one beep. "3 45" then fits and gives "12345".
        pasteThroughContextMenu(e, "3 456");
        QCOMPARE(e->text(), QString("12"));
        QCOMPARE(platform_->beeps, std::vector<Beep>{Beep::Stop});
        pasteThroughContextMenu(e, "3 45");
        QCOMPARE(e->text(), QString("12345"));
        QCOMPARE(platform_->beeps.size(), std::size_t(1));

        e->clear();
        auto dropText = [e](const QString& text) {
            QMimeData mime;
            mime.setText(text);
            QDragEnterEvent enter(QPoint(4, 8), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QDropEvent drop(QPointF(4, 8), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            // Without the enter event the edit is not the target of the drop and would ignore it.
            QApplication::sendEvent(e, &enter);  // makes the edit the drop's target
            QApplication::sendEvent(e, &drop);
        };
        // "12 3456" is six digits with its blank dropped, so the drop is refused and the beep
        // count becomes 2. "4\t56" then drops in as "456" with no beep.
        dropText("12 3456");
        QCOMPARE(e->text(), QString(""));
        QCOMPARE(platform_->beeps.size(), std::size_t(2));
        dropText("4\t56");
        QCOMPARE(e->text(), QString("456"));
        QCOMPARE(platform_->beeps.size(), std::size_t(2));
    }

    // A middle click pastes the selection clipboard as the keys paste the clipboard.
    void middleClickPastesAsTheKeysDo()
    {
        QClipboard* clipboard = QApplication::clipboard();
        // Without a selection clipboard a middle click pastes nothing, so the checks would fail
        // for a reason unrelated to the dialog.
        if (!clipboard->supportsSelection())
            QSKIP("This platform has no selection clipboard, so a middle click pastes nothing; "
                  "run under X11 (QT_QPA_PLATFORM=xcb) to test it");
        showDialog();
        tool("sb4")->click();
        QLineEdit* e = edit("medt_rtu");
        e->setFocus();
        e->setText("12");
        // Clicking just inside the right edge places the cursor after "12", so the paste is
        // appended: "3456" would give six digits and is refused, while "345" gives 12345.
        const QPoint end(e->width() - 4, e->height() / 2);  // past the text: the paste goes at its end
        clipboard->setText("3 4\t56", QClipboard::Selection);
        QTest::mouseClick(e, Qt::MiddleButton, {}, end);
        QCOMPARE(e->text(), QString("12"));
        QCOMPARE(platform_->beeps, std::vector<Beep>{Beep::Stop});
        clipboard->setText("3 4" + QString(QChar(0x00A0)) + "5\r\n", QClipboard::Selection);
        QTest::mouseClick(e, Qt::MiddleButton, {}, end);
        QCOMPARE(e->text(), QString("12345"));
        QCOMPARE(platform_->beeps.size(), std::size_t(1));
        e->clear();
        clipboard->setText(QString::fromUtf8("１２"), QClipboard::Selection);
        QTest::mouseClick(e, Qt::MiddleButton, {}, end);
        QCOMPARE(e->text(), QString(""));
        QCOMPARE(platform_->beeps.size(), std::size_t(2));
        QVERIFY(platform_->messages.empty());
    }

    void leavingAnEditOrAnApproachCommits()
    {
        showDialog();
        tool("sb4")->click();
        typeInto("medt_stu", "450", false);
        // Typing alone does not commit, so the label still shows "0" until the focus leaves the
        // edit.
        QCOMPARE(label("lab_n2"), QString("0"));
        edit("medt_rtu")->setFocus();  // leaving the edit acts as Enter
        QCOMPARE(label("lab_n2"), QString("450"));
        QCOMPARE(dialog_->state().volume_[0][1], 450);

        typeInto("medt_rtu", "77", false);
        // The approach buttons take no focus, so the edit never loses it. Selecting the approach
        // commits the pending "77" before the edits are switched to eastbound.
        tool("esb")->click();  // the approach buttons take no focus; the selection commits
        QCOMPARE(label("lab_n3"), QString("77"));
        QCOMPARE(label("lab_nr"), QString("右"));
        QVERIFY(!edit("medt_rtu")->isEnabled());
        QCOMPARE(edit("medt_rtu")->text(), QString(""));
    }

    void roadClassButtonsAndTheFourLaneLock()
    {
        showDialog();
        // The button state is the other way round from the creation test, where sbtn_major is
        // checked: once the dialog is showing, northbound starts as a minor road.
        QVERIFY(tool("sbtn_minor")->isChecked());  // every approach is minor at the first showing
        tool("sb3")->click();
        // Under the minor class sb3 is disabled after one use, and switching to major enables it
        // again. The road class is set on both northbound and southbound.
        QVERIFY(!tool("sb3")->isEnabled());
        tool("sbtn_major")->click();
        QVERIFY(tool("sb3")->isEnabled());
        QVERIFY(dialog_->state().majorRoad_[kNorthbound - 1] && dialog_->state().majorRoad_[kSouthbound - 1]);
        for (const char* name : {"sb3", "sb1", "sb7"})
            tool(name)->click();
        // sb3, sb1 and sb7 fill all four positions with L, T, T and R. With four lanes the
        // road-class buttons are locked.
        QCOMPARE(layout(kNorthbound), (ArrowLayout{kLaneL, kLaneT, kLaneT, kLaneR}));
        QVERIFY(!tool("sbtn_major")->isEnabled() && !tool("sbtn_minor")->isEnabled());

        // Removing R releases the lock.
        clickPicture({220, 347}, {220, 347});
        QCOMPARE(layout(kNorthbound), (ArrowLayout{kLaneL, kLaneT, kLaneT, 0}));
        QVERIFY(tool("sbtn_major")->isEnabled() && tool("sbtn_minor")->isEnabled());

        // The lock carries over to the next showing, which applies it to the buttons.
        tool("sb7")->click();
        // The lock is kept in the state across a hide, and the next showing disables both class
        // buttons again from it.
        dialog_->hide();
        showDialog();
        QVERIFY(!tool("sbtn_major")->isEnabled() && !tool("sbtn_minor")->isEnabled());
        QVERIFY(tool("sbtn_major")->isChecked());  // northbound stayed major
    }

    // OK ends a showing accepted; every other way out ends it rejected, also right after
    // a showing that OK ended.
    void okCancelEscapeAndClose_data()
    {
        QTest::addColumn<QString>("dismissal");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("escape") << "escape";
        QTest::newRow("close box") << "close";
    }

    void okCancelEscapeAndClose()
    {
        QFETCH(QString, dismissal);
        platform_->modalScripts.push_back([this](QDialog&) {
            tool("sb3")->click();
            child<QPushButton>("bt_ok")->click();
            QVERIFY(!dialog_->isVisible());
        });
        // In the first showing sb3 is added and OK is pressed, so it ends Accepted. laneCount_ is
        // indexed by button number minus one, so sb3 is entry 2.
        QCOMPARE(platform_->runModal(*dialog_), int(QDialog::Accepted));
        QVERIFY(dialog_->state().accepted_);
        QCOMPARE(dialog_->state().laneCount_[0][2], 1);

        platform_->modalScripts.push_back([this, dismissal](QDialog&) {
            tool("sb7")->click();
            if (dismissal == "cancel")
                child<QPushButton>("bt_cel")->click();
            else if (dismissal == "escape")
                QTest::keyClick(child<QPushButton>("bt_ok"), Qt::Key_Escape);
            else
                dialog_->close();
            QVERIFY(!dialog_->isVisible());
        });
        // A showing that ends any other way is Rejected and clears accepted_, even though the
        // previous showing set it.
        QCOMPARE(platform_->runModal(*dialog_), int(QDialog::Rejected));
        QVERIFY(!dialog_->state().accepted_);
        // The lanes stay recorded until the next showing.
        QCOMPARE(dialog_->state().laneCount_[0][6], 1);
        QVERIFY(platform_->unexpected.empty());
    }

    void okCommitsWithoutMessages()
    {
        showDialog();
        tool("sb4")->click();
        typeInto("medt_ltu", "120", false);
        typeInto("medt_ptu", "1300", false);
        // Clicked without taking the focus: OK itself checks the pedestrian edit.
        child<QPushButton>("bt_ok")->click();
        QVERIFY(!dialog_->isVisible());
        QVERIFY(dialog_->state().accepted_);
        QCOMPARE(dialog_->state().volume_[0][0], 120);
        // Above 1200: a beep, the edit shows 0, and the volume of the showing stays.
        QCOMPARE(dialog_->state().volume_[0][3], 0);
        QCOMPARE(edit("medt_ptu")->text(), QString("0"));
        QVERIFY(dialog_->state().movementOn_[0][3]);
        QVERIFY(platform_->messages.empty());
        // When OK finds a value out of range it beeps Exclamation with no message box. The dialog
        // still closes accepted, and movementOn_ stays set for the pedestrian movement.
        QCOMPARE(platform_->beeps, std::vector<Beep>{Beep::Exclamation});
    }

    void helpOnTheButtonsAndEdits()
    {
        showDialog();
        struct Case {
            const char* name;
            int context;
        };
        const Case cases[] = {{"btn_clear", 60032}, {"bt_ok", 60033}, {"bt_cel", 60034}, {"medt_ptu", 60031}};
        // F1 goes to the focused widget. Each press must add one help request with the context
        // listed for that widget, and the last one is checked each time.
        for (const Case& c : cases) {
            QWidget* widget = child<QWidget>(c.name);
            widget->setFocus();
            QTest::keyClick(widget, Qt::Key_F1);
            QVERIFY2(!platform_->helpRequests.empty(), c.name);
            const HelpRequest& request = platform_->helpRequests.back();
            QCOMPARE(request.context, c.context);
            QCOMPARE(request.command, HelpRequest::Command::Context);
            QVERIFY(request.helpFile.endsWith("/PLOXE2001HELP.chm>Main"));
        }
        // Exactly one request per key press: none are lost and none are doubled.
        QCOMPARE(platform_->helpRequests.size(), std::size_t(4));
        QVERIFY(dialog_->isVisible());
        QVERIFY(platform_->messages.empty());
    }

    void tabOrder()
    {
        showDialog();
        // The dialog opens with the focus on OK. The focus is set there again because clicking sb4
        // does not move it.
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("bt_ok"));
        child<QWidget>("bt_ok")->setFocus();
        tool("sb4")->click();  // opens the three turn edits
        QStringList order;
        for (int i = 0; i < 6; ++i) {
            // Tab is sent to whichever widget has the focus now, so each press follows the
            // dialog's own tab chain from one widget to the next.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        // The three turn edits come between Cancel and Clear, and they are reachable only because
        // sb4 opened them.
        QCOMPARE(order, QStringList({"bt_cel", "medt_ltu", "medt_stu", "medt_rtu", "btn_clear", "medt_ptu"}));
    }

    // Set KVQ_QINPUT_PNG to a file name to save a picture of the dialog with a few lanes.
    void savePicture()
    {
        // Skipped unless the variable names a file, so normal runs write nothing to disk.
        const QByteArray path = qgetenv("KVQ_QINPUT_PNG");
        if (path.isEmpty())
            QSKIP("KVQ_QINPUT_PNG is not set");
        QuickEntryState& state = dialog_->state();
        // Presets for all four approaches, which the showing replays before the grab so the saved
        // picture shows arrows on each approach.
        state.presetLaneCount_[kEastbound - 1] = {1, 0, 1, 0, 0, 1, 0};
        state.presetVolume_[kEastbound - 1] = {120, 450, 80, 30};
        state.presetLaneCount_[kSouthbound - 1] = {0, 1, 0, 0, 0, 0, 1};
        state.presetVolume_[kSouthbound - 1] = {60, 300, 90, 12};
        state.presetLaneCount_[kWestbound - 1] = {0, 0, 0, 0, 1, 0, 0};
        state.presetLaneCount_[kNorthbound - 1] = {1, 0, 1, 0, 0, 0, 1};
        state.presetVolume_[kNorthbound - 1] = {100, 520, 75, 40};
        showDialog();
        QVERIFY(dialog_->grab().save(QString::fromLocal8Bit(path)));
    }
};

KVQ_WINDOW_TEST_MAIN(QuickEntryDialogTest)
#include "QuickEntryDialogTest.moc"
