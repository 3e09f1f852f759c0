#pragma once

#include <string>
#include <string_view>

#include "core/files/DataFilePaths.h"
#include "core/texts/ReportTexts.h"

namespace kvq {

// Full paths of the two report pictures; a path is empty when its picture was not
// found at start-up.
struct ReportPictures {
    std::string logo;
    std::string background;
};

ReportPictures reportPictures(const DataFilePaths& paths);

// "&", "<", ">" and the double quote as character references; every other byte as it is.
std::string htmlEscape(std::string_view text);

// "file://" and the absolute path, every byte other than letters, digits, "-._~" and
// "/" percent-encoded; empty for an empty path. A relative path is taken from the
// current folder.
std::string fileUrl(std::string_view path);

// A page as it is composed, piece by piece. A piece is markup and values joined
// without separator and ended by CRLF; values from controls and project files are
// escaped, markup is written as it stands.
class PageText {
public:
    PageText& markup(std::string_view literal);
    PageText& value(std::string_view text);
    PageText& number(int n);
    // Ends the piece with this many CRLF.
    PageText& end(int lineBreaks = 1);

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The head of every report page: the background picture layer, the title row with
// the logo, and the start tag of the data table that the page fills next.
void writePageHead(PageText& page, const PageHead& head, const ReportPictures& pictures);

// The message a worksheet shows for a page that cannot be written.
std::string pageWriteMessage(const ReportTexts& texts, const std::string& path, const std::string& reason);

}  // namespace kvq
