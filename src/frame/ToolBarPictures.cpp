/*
 * Supplies the program's tool bar and window icons. toolBarPicture looks a button's object name up
 * in kPictures and takes the first source it finds: the exact icon of the current theme, then a
 * picture drawn here, then the style's standard pixmap. The drawings are painted on a 24-unit grid
 * that drawn scales to six pixmap sizes. chooseIconTheme may set the theme name and search paths,
 * so it affects only icons asked for after it.
 */
#include "frame/ToolBarPictures.h"

#include <functional>

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>
#include <QStyle>

namespace kvq {

namespace {

// The theme scripts/install-deps installs; its full-colour pictures fit a classic tool bar.
const char kInstalledTheme[] = "Adwaita";

const QColor kInk(40, 40, 40);
const QColor kTitleBar(40, 90, 170);
const QColor kPaper(250, 250, 250);

using Drawing = std::function<void(QPainter&)>;

// A picture drawn on a 24 x 24 grid, at the sizes a tool bar and a title bar ask for.
QIcon drawn(const Drawing& draw)
{
    QIcon icon;
    // One pixmap per size, each painted from the same drawing; QIcon picks among them by the size
    // asked for.
    for (int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Maps the 24-unit grid onto the pixmap: at size 16 the factor is 16/24, so the point (12,
        // 12) lands at (8, 8).
        painter.scale(size / 24.0, size / 24.0);
        draw(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A window: a frame with its title bar.
void window(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(kTitleBar);
    // The title bar sits half a unit inside the frame's stroke and is 3.5 units tall, so it fills
    // the frame's top without covering its outline.
    p.drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 3.5));
}

void sheet(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QPen(QColor(140, 140, 140), 1));
    // Grey lines every 2.5 units, starting 3 below the top and stopping short of the bottom; for
    // the sheet from 2.5 to 17.5 this draws five lines, at y = 5.5, 8, 10.5, 13 and 15.5.
    for (qreal y = r.top() + 3; y < r.bottom() - 1.5; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void tileVertically(QPainter& p)
{
    window(p, QRectF(1.5, 3.5, 10, 17));
    window(p, QRectF(12.5, 3.5, 10, 17));
}

void cascade(QPainter& p)
{
    // Each window is 4 units right of and below the last: origins (1.5, 2.5), (5.5, 6.5) and (9.5,
    // 10.5); the last one ends at 22.5 across and 21.5 down.
    for (int i = 0; i < 3; ++i)
        window(p, QRectF(1.5 + 4 * i, 2.5 + 4 * i, 13, 11));
}

void arrangeMinimized(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(1.5, 2.5, 21, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(kTitleBar);
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(3 + 6.5 * i, 17, 5.5, 3));
}

void cut(QPainter& p)
{
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(7, 18), 3, 3);
    p.drawEllipse(QPointF(17, 18), 3, 3);
    p.drawLine(QPointF(9, 15.5), QPointF(17, 3));
    p.drawLine(QPointF(15, 15.5), QPointF(7, 3));
}

void copy(QPainter& p)
{
    sheet(p, QRectF(2.5, 2.5, 12, 15));
    sheet(p, QRectF(9.5, 6.5, 12, 15));
}

void paste(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(190, 140, 80));
    p.drawRoundedRect(QRectF(3.5, 3.5, 15, 18), 1.5, 1.5);
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(7.5, 2, 7, 3));
    sheet(p, QRectF(10.5, 9.5, 11, 13));
}

void print(QPainter& p)
{
    sheet(p, QRectF(6.5, 2.5, 11, 8));
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(170, 170, 175));
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(6.5, 15.5, 11, 6));
}

void undo(QPainter& p)
{
    QPainterPath arc;
    arc.moveTo(7, 9);
    arc.cubicTo(14, 4, 22, 8, 20, 15);
    arc.cubicTo(19, 19, 15, 20, 12, 20);
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({QPointF(2, 10), QPointF(10, 4), QPointF(10, 14)}));
}

// Crossing roads with their centre lines.
void intersection(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(46, 125, 50));
    p.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 4, 4);
    p.setBrush(QColor(90, 90, 90));
    // Two roads 8 units wide cross in the square from 8 to 16 on both axes; the dashed centre
    // lines stop at its edges.
    p.drawRect(QRectF(0.5, 8, 23, 8));
    p.drawRect(QRectF(8, 0.5, 8, 23));
    p.setPen(QPen(QColor(255, 210, 0), 1, Qt::DashLine));
    p.drawLine(QPointF(1, 12), QPointF(8, 12));
    p.drawLine(QPointF(16, 12), QPointF(23, 12));
    p.drawLine(QPointF(12, 1), QPointF(12, 8));
    p.drawLine(QPointF(12, 16), QPointF(12, 23));
    p.setPen(QPen(Qt::white, 1.2));
    p.drawLine(QPointF(8.5, 15.5), QPointF(15.5, 15.5));  // the stop line
}

struct Picture {
    const char* button;
    const char* themeName;  // empty: always drawn here
    Drawing drawing;        // without a theme
    QStyle::StandardPixmap standard = QStyle::SP_CustomBase;  // else the style's own picture
};

const Picture kPictures[] = {
    {"sbtn_new", "document-new", {}, QStyle::SP_FileIcon},
    {"sbtn_open", "document-open", {}, QStyle::SP_DialogOpenButton},
    {"sbtn_save", "document-save", {}, QStyle::SP_DialogSaveButton},
    {"sbtn_cut", "edit-cut", cut},
    {"sbtn_copy", "edit-copy", copy},
    {"sbtn_paste", "edit-paste", paste},
    {"sbtn_title", "", tileVertically},
    {"sbtn_caste", "", cascade},
    {"sbtn_arrange", "", arrangeMinimized},
    {"sbtn_print", "document-print", print},
    {"sbtn_vbw", "computer", {}, QStyle::SP_ComputerIcon},
    {"sbtn_undo", "edit-undo", undo},
    {"sbtn_ff", "go-previous", {}, QStyle::SP_ArrowBack},
    {"sbtn_bb", "go-next", {}, QStyle::SP_ArrowForward},
    {"sbtn_stop", "process-stop", {}, QStyle::SP_BrowserStop},
    {"sbtn_refresh", "view-refresh", {}, QStyle::SP_BrowserReload},
    {"sbtn_uhome", "go-home", {}, QStyle::SP_DirHomeIcon},
    {"sbtn_search", "system-search", {}, QStyle::SP_FileDialogContentsView},
};

}  // namespace

QIcon toolBarPicture(const QString& button)
{
    for (const Picture& picture : kPictures) {
        // Lookup is linear and case-sensitive; a name missing from the table falls through to the
        // null icon.
        if (button != QLatin1String(picture.button))
            continue;
        // Only the exact name: a theme answers a missing name with a cousin of it.
        if (*picture.themeName && QIcon::hasThemeIcon(picture.themeName))
            return QIcon::fromTheme(picture.themeName);
        if (picture.drawing)
            return drawn(picture.drawing);
        // Reached only by rows without a drawing, and each such row sets a standard pixmap.
        return QApplication::style()->standardIcon(picture.standard);
    }
    return {};
}

void chooseIconTheme()
{
    const QString named = QIcon::themeName();
    // A theme the desktop names is kept; hicolor, the fallback theme, counts as no choice.
    if (!named.isEmpty() && named != QLatin1String("hicolor"))
        return;
    // A desktop that names no theme may not say where themes live either.
    QStringList folders = QIcon::themeSearchPaths();
    // Adds the icons folders of the generic data locations that are not searched yet, after the
    // existing paths, which keep their order.
    for (const QString& folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory))
        if (!folders.contains(folder))
            folders << folder;
    for (const QString& folder : folders) {
        // The first folder holding the installed theme's index.theme decides; the search paths
        // change only then, so without the theme nothing is changed.
        if (QFileInfo::exists(folder + '/' + kInstalledTheme + "/index.theme")) {
            QIcon::setThemeSearchPaths(folders);
            QIcon::setThemeName(kInstalledTheme);
            return;
        }
    }
}

QIcon programIcon()
{
    // Drawn at run time like the tool bar pictures, so no icon file is needed.
    return drawn(intersection);
}

}  // namespace kvq
