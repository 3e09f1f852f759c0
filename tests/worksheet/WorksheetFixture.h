/*
 * Helpers that worksheet tests share. They open a new four-leg worksheet through the New chooser,
 * find controls by object name, and type into line edits as a user does. shownProject rebuilds a
 * Project from what a window's controls display; mirrorDifference compares it with the model and
 * names the first field that differs, and expectedPage renders the report page from the same shown
 * texts. waitForPage and shownHtml poll the browser control until it has loaded the worksheet's
 * page file or returned its serialized document, and give up after a timeout.
 */
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "FrameFixture.h"
#include "core/pages/FourLegReport.h"
#include "core/pages/ReportPage.h"
#include "core/pages/TJunctionReport.h"
#include "core/texts/Language.h"
#include "fourleg/FourLegWindow.h"
#include "frame/MainWindow.h"
#include "platform/WebBrowser.h"

namespace kvq::test {

// New and the chooser's OK: a new four-leg worksheet, active.
inline FourLegWindow* newFourLeg(FrameRun& run)
{
    // The script is queued before newProject, so when the chooser opens as a modal dialog the
    // scripted platform clicks its OK button. The cast yields null if the active worksheet is not
    // a four-leg one.
    run.platform.modalScripts.push_back([](QDialog& chooser) { clickButton(chooser, "btn_ok"); });
    run.main->newProject();
    return qobject_cast<FourLegWindow*>(run.main->activeWorksheet());
}

template <class T> T* control(const QWidget* window, const QString& name)
{
    // A missing control logs a warning and returns null, so a wrong name shows in the log before
    // any dereference of the result.
    T* found = window->findChild<T*>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

inline QLineEdit* edit(const QWidget* window, const QString& name)
{
    return control<QLineEdit>(window, name);
}

inline QLineEdit* volumeCell(const WorksheetWindow* ws, int vehicleClass, int movement)
{
    // cell::volume gives the index in cells_ for a vehicle class and movement; the control's name
    // is FCells followed by that index.
    return edit(ws, QString("FCells%1").arg(cell::volume(vehicleClass, movement)));
}

// The text a cell of cells_ shows.
inline QString shown(const WorksheetWindow* ws, int index)
{
    // The entry must be non-null. Any widget that is not a QLineEdit is treated as a QLabel.
    QWidget* cellWidget = ws->cells_[static_cast<std::size_t>(index)];
    if (auto* e = qobject_cast<QLineEdit*>(cellWidget))
        return e->text();
    return static_cast<QLabel*>(cellWidget)->text();
}

// Types a text over the field's text, as a user selects all and types, then Enter.
inline void type(QLineEdit* field, const QString& text)
{
    field->selectAll();
    // keyClicks with an empty text types nothing, so a Backspace clears the selected old text
    // instead.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

inline void enter(QLineEdit* field, const QString& text)
{
    type(field, text);
    // Return after typing is what commits the text to the worksheet.
    QTest::keyClick(field, Qt::Key_Return);
}

inline std::string str(const QString& text)
{
    return text.toStdString();
}

// The project as the window shows it, read control by control; a cell the kind has
// no control for is the model's.
template <class Window> Project shownProject(const Window* ws)
{
    Project p;
    p.kind = ws->kind();
    p.title = str(ws->panel_title->text());
    BasicData& b = p.basic;
    // The nine basic-data fields, in the same order as the window's basicEdits_.
    std::string* basic[] = {&b.analyst, &b.agency,   &b.client,      &b.period,     &b.location,
                            &b.year,    &b.abstract, &b.majorStreet, &b.minorStreet};
    for (std::size_t i = 0; i < 9; ++i)
        *basic[i] = str(ws->basicEdits_[i]->text());
    QDate date = ws->DateTimePicker->date();
    p.date = {date.year(), date.month(), date.day()};
    Sheet& s = p.sheet;
    for (std::size_t i = 0; i < 4; ++i) {
        s.lanes[i] = str(ws->edt_lannum[i]->text());
        s.grades[i] = str(ws->edt_gra[i]->text());
    }
    s.exclusiveRight1 = ws->chk_right1->isChecked();
    s.exclusiveRight2 = ws->chk_right2->isChecked();
    s.stop3 = ws->chk_stop3->isChecked();
    s.stop4 = ws->chk_stop4->isChecked();
    s.median = ws->cbo_median->currentIndex();
    s.speed = str(ws->edt_vph->text());
    s.angle = str(ws->edt_angle->text());
    for (std::size_t i = 0; i < s.cells.size(); ++i)
        s.cells[i] = ws->cells_[i] ? str(shown(ws, static_cast<int>(i))) : ws->model().project().sheet.cells[i];
    for (std::size_t k = 0; k < 8; ++k) {
        s.carConflict[k] = str(ws->edt_con[k]->text());
        s.motorcycleConflict[k] = str(ws->edt_conm[k]->text());
        s.criticalGap[k] = str(ws->edt_hw[k]->text());
    }
    return p;
}

// Where the window shows something other than its model holds; empty when it mirrors it.
template <class Window> QString mirrorDifference(const Window* ws)
{
    // Only the first difference is reported, checked in this order: title, cells, conflict and gap
    // rows, lanes and grades, road design, check boxes, date.
    const Project shownOnes = shownProject(ws);
    const Project& held = ws->model().project();
    auto differ = [](const std::string& what, const std::string& a, const std::string& b) {
        return QString("%1: shown '%2', model '%3'")
            .arg(QString::fromStdString(what), QString::fromStdString(a), QString::fromStdString(b));
    };
    if (shownOnes.title != held.title)
        return differ("title", shownOnes.title, held.title);
    const Sheet& a = shownOnes.sheet;
    const Sheet& b = held.sheet;
    for (std::size_t i = 0; i < a.cells.size(); ++i)
        if (a.cells[i] != b.cells[i])
            return differ("FCells" + std::to_string(i), a.cells[i], b.cells[i]);
    for (std::size_t k = 0; k < 8; ++k) {
        if (a.carConflict[k] != b.carConflict[k])
            return differ("edt_con column " + std::to_string(k), a.carConflict[k], b.carConflict[k]);
        if (a.motorcycleConflict[k] != b.motorcycleConflict[k])
            return differ("edt_conm column " + std::to_string(k), a.motorcycleConflict[k], b.motorcycleConflict[k]);
        if (a.criticalGap[k] != b.criticalGap[k])
            return differ("edt_hw column " + std::to_string(k), a.criticalGap[k], b.criticalGap[k]);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // The sketch shows the approaches it has.
        if (a.lanes[i] != b.lanes[i] || (ws->lab_N[i] && str(ws->lab_N[i]->text()) != b.lanes[i]))
            return differ("lanes " + std::to_string(i + 1), a.lanes[i], b.lanes[i]);
        if (a.grades[i] != b.grades[i] || (ws->lab_gra[i] && str(ws->lab_gra[i]->text()) != b.grades[i]))
            return differ("grade " + std::to_string(i + 1), a.grades[i], b.grades[i]);
    }
    // The median index is compared too, but the message shows only speed and angle.
    if (a.speed != b.speed || a.angle != b.angle || a.median != b.median)
        return differ("road design", a.speed + " " + a.angle, b.speed + " " + b.angle);
    if (a.exclusiveRight1 != b.exclusiveRight1 || a.exclusiveRight2 != b.exclusiveRight2 || a.stop3 != b.stop3 ||
        a.stop4 != b.stop4)
        return "check boxes";
    if (!(shownOnes.date == held.date))
        return "date";
    return {};
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The page the window's shown texts make.
template <class Window> QByteArray expectedPage(const Window* ws, const MainWindow* main)
{
    // The page builder is chosen by worksheet kind, and the pictures come from the main window's
    // data-file paths.
    const auto page = ws->kind() == WorksheetKind::FourLeg ? fourleg::reportPage : tjunction::reportPage;
    return QByteArray::fromStdString(
        page(shownProject(ws), reportPictures(main->dataFilePaths()), *buildLanguage().report));
}

inline QString pageUrl(const WorksheetWindow* ws)
{
    return QUrl::fromLocalFile(ws->reportPath()).toString();
}

// Waits until the browser control has loaded the worksheet's page file.
inline bool waitForPage(const WorksheetWindow* ws, int timeoutMs = 20000)
{
    // Polls until loading has finished and the location is the worksheet's page file; returns
    // false on timeout.
    return QTest::qWaitFor([ws] { return !ws->CppWeb->isLoading() && ws->CppWeb->locationUrl() == pageUrl(ws); },
                           timeoutMs);
}

// The document the browser control shows, as it serializes it.
inline QString shownHtml(const WorksheetWindow* ws, int timeoutMs = 20000)
{
    QString html;
    bool done = false;
    // toHtml delivers its text through the callback later, so the loop below waits on done; an
    // empty string is returned on timeout.
    ws->CppWeb->view()->page()->toHtml([&](const QString& text) {
        html = text;
        done = true;
    });
    return QTest::qWaitFor([&done] { return done; }, timeoutMs) ? html : QString();
}

} // namespace kvq::test
