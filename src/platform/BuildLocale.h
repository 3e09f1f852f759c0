#pragma once

#include <QLocale>

class QDateTime;
class QString;

namespace kvq {

struct Language;

// The build's locale, Traditional Chinese (Taiwan) or English (United States).
QLocale buildLocale(const Language& language);

// Makes the build's locale the toolkit's default and so the web engine's, whatever the desktop's:
// the numbers, dates, sizes and file types of the toolkit's dialogs, and the engine's own pages
// (folder listings, error pages) follow the build. The engine takes its language once, when it
// starts (unless its command line names one with --lang), so this runs before the first window.
void setBuildLocale(const Language& language);

// A date and time as the locale writes it in short: "2026/12/14 下午9:05", "12/14/26 9:05 PM".
QString shortDateTime(const QLocale& locale, const QDateTime& dateTime);

}  // namespace kvq
