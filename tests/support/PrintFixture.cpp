/*
 * Gives the print tests a platform whose printer answers write PDF files and whose preview can be
 * scripted, and a fixture that writes pages into a temporary folder, shows them in browsers and
 * renders printed PDF pages back into pictures.
 */
#include "PrintFixture.h"

#include <QFile>
#include <QPrinter>
#include <QSignalSpy>

#include "FrameFixture.h"
#include "PrintedPdf.h"
#include "platform/WebBrowser.h"

namespace kvq::test {

namespace {

constexpr int loadTimeoutMs = 30'000;

}  // namespace

Outcome outcomeOf(const PrintResult& printed)
{
    using Ending = PrintResult::Ending;
    switch (printed.ending) {
    case Ending::Cancelled: return Outcome::Cancelled;
    case Ending::PagesNotMade: return Outcome::NotMade;
    case Ending::BeyondTheReport: return Outcome::BeyondTheReport;
    case Ending::Printed: return Outcome::Printed;
    case Ending::ToFile: break;
    }
    // A print to a file counts as written only when what was saved is in place.
    return printed.saved.inPlace() ? Outcome::Written : Outcome::NotWritten;
}

bool PdfPlatform::askPrinter(QWidget* parent, QPrinter& printer)
{
    // Set before the base class gives its scripted answer, so the printer the program gets writes
    // a PDF to printFile.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFile);
    return ScriptedPlatform::askPrinter(parent, printer);
}

void PdfPlatform::showPrintPreview(QWidget* parent, QPrinter& printer, const PreviewPaint& paint)
{
    // Without a script the base platform handles the preview; with one, each call is counted and
    // its job name recorded before the script acts.
    if (!previewScript)
        return ScriptedPlatform::showPrintPreview(parent, printer, paint);
    ++previewCalls;
    printJobNames.push_back(printer.docName());
    previewScript(printer, paint);
}

void PdfPlatform::reset()
{
    // Leaves printFile and the recorded job names as they are.
    printerAnswers.clear();
    unexpected.clear();
    previewCalls = 0;
    previewScript = nullptr;
    printerSetup = nullptr;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write fails as a file that cannot be opened does.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString PrintFixture::writePage(const QString& name, const QByteArray& bytes)
{
    const QString file = path(name);
    return writeFile(file, bytes) ? file : QString();
}

bool PrintFixture::shows(WebBrowser& browser, const QString& page)
{
    QSignalSpy spy(&browser, &WebBrowser::navigateComplete);
    browser.navigateToFile(page);
    // Exactly one completed navigation within the wait is required; none gives false.
    return spy.wait(loadTimeoutMs) && spy.size() == 1;
}

bool PrintFixture::showsGolden(WebBrowser& browser, const QString& golden)
{
    // Kept in a named string so the C string handed to goldenPath lives through the call.
    const std::string page = golden.toStdString();
    return shows(browser, goldenPath(page.c_str()));
}

std::unique_ptr<WebBrowser> PrintFixture::makeBrowser()
{
    auto browser = std::make_unique<WebBrowser>();
    browser->resize(1000, 700);
    browser->show();
    return browser;
}

QImage PrintFixture::sheetOf(const QString& pdf, int page, int dpi)
{
    // Every sheet goes through the same scratch name in the folder, so each render overwrites the
    // file of the one before.
    return sheet(pdf, page, dpi, path("sheet"));
}

}  // namespace kvq::test
