#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace kvq::test {

// A printed PDF file as its readers see it, through the poppler-utils, which read it as any reader
// of it does.

// What one of the tools wrote, or nothing when it failed.
std::optional<QByteArray> poppler(const QString& tool, const QStringList& arguments);

// The number of pages; -1 when the file cannot be read.
int pageCount(const QString& pdf);

// The text of a page (from 1) as a reader of the file copies it.
QString pageText(const QString& pdf, int page);

// The text of every page, page after page; empty when the file cannot be read.
QString documentText(const QString& pdf);

// A word of a page as a reader of the file finds it: its text, and where it lies, in points from
// the page's top left corner, somewhere, also beyond the page's edge, where the page cut it.
struct PrintedWord {
    QString text;
    QRectF box;
};

// The words of a page (from 1), in the reader's order.
QList<PrintedWord> words(const QString& pdf, int page);

// Where each word of a page (from 1) that is `word` lies, as `words` finds it.
QList<QRectF> wordBoxes(const QString& pdf, int page, const QString& word);

// The pixel sizes of the pictures in the file, in their order, and how many distinct pictures it
// holds (a picture shown on several pages counts once).
QList<QSize> pictureSizes(const QString& pdf);
int distinctPictures(const QString& pdf);

// A page (from 1) rendered at `dpi` pixels an inch, through a file beside `scratch`; null when it
// could not be.
QImage sheet(const QString& pdf, int page, int dpi, const QString& scratch);

// Where the ink of a sheet rendered at 2 pixels a point lies, in points: the rectangle of the
// pixels darker than a light grey.
QRectF inkOf(const QImage& sheet);

// The words of a page line by line, a line's words joined by blanks: a word starts a new line when
// it lies below the one before it.
QStringList lineTexts(const QList<PrintedWord>& found);

// The words on the line of the first word that holds `part`, left to right; none when no word does.
QList<PrintedWord> lineOf(const QList<PrintedWord>& found, const QString& part);

// The rectangle that holds every word of a line.
QRectF extentOf(const QList<PrintedWord>& line);

// The fonts of the file by name, without the prefix of a subset ("ABCDEF+"), sorted, each once.
QStringList fontsOf(const QString& pdf);

}  // namespace kvq::test
