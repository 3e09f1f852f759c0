/*
 * Reads printed PDF files through the poppler command-line tools: each query runs one tool, takes
 * its standard output and parses it by pattern or by splitting fields. Words come with boxes from
 * pdftotext's bounding-box listing and can be grouped into lines; pictures come from the pdfimages
 * listing; pages are rendered by pdftoppm into a PPM file whose ink can be measured; fonts come
 * from pdffonts.
 */
#include "PrintedPdf.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace kvq::test {

std::optional<QByteArray> poppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // A tool that does not end within two minutes, crashes or exits non-zero yields nothing, not
    // partial output.
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

int pageCount(const QString& pdf)
{
    // A failed run reads as empty text, which the pattern misses, giving -1.
    const QByteArray info = poppler("pdfinfo", {pdf}).value_or(QByteArray());
    // Multiline so the caret matches the start of the Pages line anywhere in the report.
    static const QRegularExpression pages("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(QString::fromUtf8(info));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString pageText(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    // The same page is first and last, and the dash sends the text to standard output instead of a
    // file.
    return QString::fromUtf8(poppler("pdftotext", {"-f", number, "-l", number, pdf, "-"}).value_or(QByteArray()));
}

QString documentText(const QString& pdf)
{
    return QString::fromUtf8(poppler("pdftotext", {pdf, "-"}).value_or(QByteArray()));
}

QList<PrintedWord> words(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    const QString listed =
        QString::fromUtf8(poppler("pdftotext", {"-bbox", "-f", number, "-l", number, pdf, "-"}).value_or(QByteArray()));
    static const QRegularExpression box(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
    QList<PrintedWord> found;
    for (const QRegularExpressionMatch& match : box.globalMatch(listed)) {
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        found << PrintedWord{match.captured(5), QRectF(topLeft, bottomRight)};
    }
    return found;
}

QList<QRectF> wordBoxes(const QString& pdf, int page, const QString& word)
{
    QList<QRectF> boxes;
    for (const PrintedWord& found : words(pdf, page))
        if (found.text == word)
            boxes << found.box;
    return boxes;
}

namespace {

// The lines of `pdfimages -list` that name a picture, split into their fields: page, number, type,
// width, height, colour, components, bits, encoding, interpolation, object, generation, ...
QList<QList<QByteArray>> pictureLines(const QString& pdf)
{
    QList<QList<QByteArray>> lines;
    const QByteArray list = poppler("pdfimages", {"-list", pdf}).value_or(QByteArray());
    // After two heading lines.
    for (const QByteArray& line : list.split('\n').mid(2)) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // More than 11 fields keeps only lines that reach the object and generation columns; lines
        // of a type other than image are left out.
        if (fields.size() > 11 && fields[2] == "image")
            lines << fields;
    }
    return lines;
}

}  // namespace

QList<QSize> pictureSizes(const QString& pdf)
{
    QList<QSize> sizes;
    for (const QList<QByteArray>& fields : pictureLines(pdf))
        sizes << QSize(fields[3].toInt(), fields[4].toInt());
    return sizes;
}

int distinctPictures(const QString& pdf)
{
    QSet<QByteArray> objects;
    for (const QList<QByteArray>& fields : pictureLines(pdf))
        objects << fields[10] + ' ' + fields[11];
    return int(objects.size());
}

QImage sheet(const QString& pdf, int page, int dpi, const QString& scratch)
{
    const QString number = QString::number(page);
    // Uncompressed: compressing a sheet takes longer than rendering it.
    QFile::remove(scratch + ".ppm");
    // With -singlefile the tool writes the scratch name plus .ppm, without a page number added.
    if (!poppler("pdftoppm", {"-r", QString::number(dpi), "-f", number, "-l", number, "-singlefile", pdf, scratch}))
        return {};
    return QImage(scratch + ".ppm");
}

QRectF inkOf(const QImage& sheet)
{
    const QImage grey = sheet.convertToFormat(QImage::Format_Grayscale8);
    QRect ink;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (line[x] < 224)
                ink |= QRect(x, y, 1, 1);
    }
    // Halving pixels gives points on a page rendered at 144 dpi: ink at pixel (200, 100) lies at
    // (100, 50). No pixel below 224 gives an empty rectangle at 0, 0.
    return QRectF(ink.left() / 2.0, ink.top() / 2.0, ink.width() / 2.0, ink.height() / 2.0);
}

QStringList lineTexts(const QList<PrintedWord>& found)
{
    QStringList lines;
    qreal lineTop = -1e9;
    for (const PrintedWord& word : found) {
        // A word whose top lies more than half its own height below the line's top starts a new
        // line: with a line top of 100 and a word height of 10, top 104 joins and top 106 starts
        // one.
        if (lines.isEmpty() || word.box.top() > lineTop + word.box.height() / 2) {
            lines << word.text;
            lineTop = word.box.top();
        } else {
            lines.last() += ' ' + word.text;
        }
    }
    return lines;
}

QList<PrintedWord> lineOf(const QList<PrintedWord>& found, const QString& part)
{
    // The first word in the reader's order that contains part, not only one equal to it.
    const auto first =
        std::find_if(found.begin(), found.end(), [&](const PrintedWord& w) { return w.text.contains(part); });
    if (first == found.end())
        return {};
    QList<PrintedWord> line;
    for (const PrintedWord& word : found)
        if (qAbs(word.box.center().y() - first->box.center().y()) < first->box.height() / 2)
            line << word;
    std::sort(line.begin(), line.end(),
              [](const PrintedWord& a, const PrintedWord& b) { return a.box.left() < b.box.left(); });
    return line;
}

QRectF extentOf(const QList<PrintedWord>& line)
{
    QRectF extent;
    // Joining with the empty starting rectangle leaves just the words' boxes; no words give an
    // empty rectangle.
    for (const PrintedWord& word : line)
        extent |= word.box;
    return extent;
}

QStringList fontsOf(const QString& pdf)
{
    QStringList fonts;
    const QList<QByteArray> lines = poppler("pdffonts", {pdf}).value_or(QByteArray()).split('\n');
    for (qsizetype line = 2; line < lines.size(); ++line) {  // after the heading and its rule
        // The name is the first blank-separated field of each line.
        const QString name = QString::fromUtf8(lines[line]).section(' ', 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty())
            fonts << name.section('+', -1);
    }
    fonts.sort();
    fonts.removeDuplicates();
    return fonts;
}

}  // namespace kvq::test
