#include "platform/WebEngineDefaults.h"

#include <QApplication>
#include <QByteArray>
#include <QFontInfo>
#include <QLocale>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <clocale>
#include <optional>

#include "core/texts/Language.h"
#include "platform/BuildLocale.h"

namespace kvq {

namespace {

constexpr char fontconfigLanguage[] = "FC_LANG";

bool fontconfigLanguageSet = false;
std::optional<QByteArray> desktopFontconfigLanguage;  // given back once fontconfig has read the build's

struct EngineFonts {
    QString text;  // standard, serif and the rarer generic families
    QString sansSerif;
    QString fixed;
};

// From the fonts the install step puts on the machine. A Chinese report is mostly Chinese text:
// WenQuanYi Micro Hei covers Traditional Chinese and Latin alike, so its pages need no other font.
// An English report keeps DejaVu Serif, in which most desktops showed it; the CJK characters that
// DejaVu lacks (the full-width colons of the pages, Chinese typed into a project) come from the CJK
// font fontconfig ranks first for English, WenQuanYi Micro Hei among the install step's fonts.
EngineFonts fontsFor(const Language& language)
{
    if (buildLocale(language).language() == QLocale::Chinese)
        return {"WenQuanYi Micro Hei", "WenQuanYi Micro Hei", "WenQuanYi Micro Hei Mono"};
    return {"DejaVu Serif", "DejaVu Sans", "DejaVu Sans Mono"};
}

// The build's fonts, until the first web view gives them to the engine.
std::optional<EngineFonts> pendingFonts;

}  // namespace

void prepareWebEngineDefaults(const Language& language)
{
    // fontconfig's default language orders the fonts that stand in for the characters a font
    // lacks, in the engine and in the toolkit: it is the build's. fontconfig alone reads FC_LANG
    // (before LC_ALL, LC_CTYPE and LANG, which the toolkit and the C library go on reading).
    if (qEnvironmentVariableIsSet(fontconfigLanguage))
        desktopFontconfigLanguage = qgetenv(fontconfigLanguage);
    qputenv(fontconfigLanguage, QByteArray::fromStdString(language.locale));
    fontconfigLanguageSet = true;
}

void setWebEngineDefaults(const Language& language)
{
    // The application object gave the C library the desktop's locale, and the engine writes the
    // sizes in its folder listings with the C library's decimal separator ("2,8 kB" on a German
    // desktop). Both builds' locales write a decimal point, as C does, and C is on every machine;
    // the program's own number texts do not read the C library's locale.
    std::setlocale(LC_NUMERIC, "C");

    // Resolving a font makes fontconfig read its language, once; the engine matches its fonts in
    // this process too. The variable then goes back to the desktop's value, so that the programs
    // opened from here (a saved file, a web address) start in the desktop's environment.
    if (fontconfigLanguageSet) {
        (void)QFontInfo(QApplication::font()).family();
        if (desktopFontconfigLanguage)
            qputenv(fontconfigLanguage, *desktopFontconfigLanguage);
        else
            qunsetenv(fontconfigLanguage);
        fontconfigLanguageSet = false;
        desktopFontconfigLanguage.reset();
    }

    pendingFonts = fontsFor(language);
}

void applyWebEngineFonts()
{
    if (!pendingFonts)
        return;
    QWebEngineSettings* settings = QWebEngineProfile::defaultProfile()->settings();
    for (auto family : {QWebEngineSettings::StandardFont, QWebEngineSettings::SerifFont, QWebEngineSettings::CursiveFont,
                        QWebEngineSettings::FantasyFont, QWebEngineSettings::PictographFont})
        settings->setFontFamily(family, pendingFonts->text);
    settings->setFontFamily(QWebEngineSettings::SansSerifFont, pendingFonts->sansSerif);
    settings->setFontFamily(QWebEngineSettings::FixedFont, pendingFonts->fixed);
    pendingFonts.reset();
}

}  // namespace kvq
