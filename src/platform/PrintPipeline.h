#pragma once

#include <QByteArray>

#include <functional>
#include <memory>
#include <system_error>
#include <vector>

#include "core/files/PrintResult.h"

class QPageLayout;
class QPageRanges;
class QPrinter;
class QString;

namespace kvq {

// How a page is printed once the web engine has laid it out as a PDF: the pages chosen in the
// print dialog are taken from that PDF and printed on the printer, drawn into a print preview or
// written to the file printed to.

// The engine's PDF of the page laid out for a page layout, of the pages the ranges name (every page
// for none); empty when it could not be made.
using PageLayOut = std::function<QByteArray(const QPageLayout& layout, const QPageRanges& ranges)>;

// The printer every print and preview starts from, before the user sets it up: the pages are
// drawn on it at 300 dots an inch, sharp on paper at a size memory can hold.
std::unique_ptr<QPrinter> newPrinter();

// Whether the printer paints a print preview's pages, for the screen, rather than a print.
bool paintsPreview(const QPrinter& printer);

// The resolution a preview's pages are drawn at where the preview shows the paper at
// `shownResolution` dots an inch: as fine as it shows them, within what the printer prints.
int previewDrawingResolution(const QPrinter& printer, int shownResolution);

// Prints the page on a printer the user set up, laid out once for the printer's paper,
// orientation, margins and page range. A PDF file that takes each page once, in order and in
// colour, gets the engine's PDF, text and all; otherwise the pages are drawn as pictures into
// the printable area, at the printer's resolution, in the page order, with the copies and the
// collation the printer does not make itself, each page rendered once whatever the number of
// copies. A preview's pages are drawn at the resolution it shows the paper at, `shownResolution`
// (the screen's for 0). A file is written through the safe save, so a failed print leaves the old
// file whole. A range that names no page of the report prints nothing. Under a file-size limit,
// a print on a printer the spool file of which would be cut at the limit is not started. In a
// preview the result is Printed or PagesNotMade.
PrintResult printPages(QPrinter& printer, const PageLayOut& layOut, int shownResolution = 0);

// Writes a file the user asked for (a print or an export) through the safe save: whole or not at all.
SaveResult saveFile(const QString& path, const QByteArray& bytes);

// The pages of a PDF of pageCount pages (from 0) in the order they are printed, one a sheet.
std::vector<int> sheetOrder(int pageCount, int copies, bool collate, bool lastPageFirst);

}  // namespace kvq
