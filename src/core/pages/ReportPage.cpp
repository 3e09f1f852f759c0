/*
 * Supplies the pieces shared by the report pages: value escaping, file URLs for the pictures, the
 * PageText builder, the page head and the write-failure message. PageText appends markup, escaped
 * values and numbers, and ends each piece with CRLF.
 */
#include "core/pages/ReportPage.h"

#include <filesystem>
#include <system_error>


namespace kvq {

ReportPictures reportPictures(const DataFilePaths& paths)
{
    return {paths[DataFilePaths::ReportLogo], paths[DataFilePaths::ReportBackground]};
}

std::string htmlEscape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        // Only these four characters are replaced; the single quote and every other byte,
        // non-ASCII bytes included, pass through unchanged.
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

namespace {

bool isUrlPathByte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

std::string absolutePath(std::string_view path)
{
    // The path is never empty here, because fileUrl returns early on an empty path. A leading
    // slash is taken as already absolute and is not resolved.
    if (path.front() == '/')
        return std::string(path);
    std::error_code ec;
    auto absolute = std::filesystem::absolute(std::filesystem::path(path), ec);
    // If the current folder cannot be read, a slash is put in front of the path instead.
    return ec ? "/" + std::string(path) : absolute.string();
}

}  // namespace

std::string fileUrl(std::string_view path)
{
    if (path.empty())
        return {};
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // Each byte outside the allowed set becomes % and two uppercase hex digits. A space (0x20)
    // becomes "%20", and each byte of a multibyte character is encoded separately.
    for (char c : absolutePath(path)) {
        auto byte = static_cast<unsigned char>(c);
        if (isUrlPathByte(byte)) {
            url += c;
        } else {
            url += '%';
            url += hex[byte >> 4];
            url += hex[byte & 0x0F];
        }
    }
    return url;
}

PageText& PageText::markup(std::string_view literal)
{
    text_ += literal;
    return *this;
}

PageText& PageText::value(std::string_view text)
{
    text_ += htmlEscape(text);
    return *this;
}

PageText& PageText::number(int n)
{
    text_ += std::to_string(n);
    return *this;
}

PageText& PageText::end(int lineBreaks)
{
    for (int i = 0; i < lineBreaks; ++i)
        text_ += "\r\n";
    return *this;
}

void writePageHead(PageText& page, const PageHead& head, const ReportPictures& pictures)
{
    // An empty picture path gives an empty src, because fileUrl returns empty for it.
    page.markup("<html><style>table{font:12pt 標楷體}</style><body><img id=\"layer\" src=\"")
        .markup(fileUrl(pictures.background))
        .markup("\" style=\"position:absolute;filter:alpha(opacity=35);   left:80; top:300;z-index:-5\" name=\"layer\" "
                "width=\"510\" height=\"250\" ><table border=\"0\" cellspacing=0 cellpadding=4>")
        .end();
    page.markup("<tr><th width=900 align=\"center\" colspan=")
        .number(head.titleSpan)
        .markup(">\t\t\t\t\t\t")
        .markup(head.title)
        .markup("</th><td witdth=100 align=\"right\"><img height=\"25\" width=\"29\" src=\"")
        .markup(fileUrl(pictures.logo))
        .markup("\"></td></tr></table>")
        .end(2);
    page.markup("<table align=\"center\" border=\"2\" cellspacing=1 cellpadding=")
        .number(head.cellPadding)
        .markup(">")
        .end();
}

std::string pageWriteMessage(const ReportTexts& texts, const std::string& path, const std::string& reason)
{
    // The failure text is followed directly by the path, then a newline and the reason.
    return texts.pageWriteFailed + path + "\n" + reason;
}

}  // namespace kvq
