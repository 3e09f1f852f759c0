#pragma once

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "ScriptedPlatform.h"
#include "core/files/PrintResult.h"
#include "platform/Platform.h"

class QPrinter;

namespace kvq {
class WebBrowser;
}  // namespace kvq

namespace kvq::test {

// What the print and the print preview tests share.

// How a print ended, as these tests tell it apart.
enum class Outcome { Cancelled, NotMade, BeyondTheReport, Printed, Written, NotWritten };

Outcome outcomeOf(const PrintResult& printed);

// What every print is drawn at.
inline constexpr int printResolution = 300;
// What the print jobs are named.
inline const QString jobName = QStringLiteral("KOVERTAB1");

// Printers the scripted dialogs hand out write PDF files, so what was printed can be looked at.
class PdfPlatform : public ScriptedPlatform {
public:
    QString printFile;
    // Stands for the preview dialog: what its user does with the printer and the preview's painting.
    std::function<void(QPrinter&, const PreviewPaint&)> previewScript;

    bool askPrinter(QWidget* parent, QPrinter& printer) override;
    void showPrintPreview(QWidget* parent, QPrinter& printer, const PreviewPaint& paint) override;

    // What each test function starts from: no printer answer, setup or preview script queued, and no
    // preview or unexpected exchange counted.
    void reset();
};

// Writes a file whole; false when it could not.
bool writeFile(const QString& path, const QByteArray& bytes);

// A test's folder, the pages it writes there shown in browsers, and the PDF files printed there.
class PrintFixture {
protected:
    PdfPlatform platform_;
    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Writes a page into the folder; its path, empty when it could not be written.
    QString writePage(const QString& name, const QByteArray& bytes);

    // Shows a page; false when its navigation did not complete once.
    static bool shows(WebBrowser& browser, const QString& page);
    static bool showsGolden(WebBrowser& browser, const QString& golden);

    static std::unique_ptr<WebBrowser> makeBrowser();

    // A page (from 1) of a PDF file rendered by a reader of it at `dpi` pixels an inch.
    QImage sheetOf(const QString& pdf, int page, int dpi);
};

}  // namespace kvq::test
