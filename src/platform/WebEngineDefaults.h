#pragma once

namespace kvq {

struct Language;

// What the web engine would otherwise take from the desktop's locale, pinned to the build so
// that a report shows and prints the same on any desktop. The report pages name no font this
// machine has, so the engine shows them in its default fonts, which the toolkit derives from
// fontconfig's preferences for the desktop's language, and takes each character those lack from
// the font fontconfig ranks first for that language; the engine's folder listings write sizes
// with the C library's decimal separator. Dates and numbers the engine writes with ICU already
// follow the build's locale (setBuildLocale).

// Before the application object is made: fontconfig reads its language once, from the
// environment, when the toolkit first resolves a font.
void prepareWebEngineDefaults(const Language& language);

// Once the application object is made and the build's locale set, before the first window.
// The engine is not started here; its fonts are set when the first web view is made.
void setWebEngineDefaults(const Language& language);

// Gives the engine's default profile, whose settings every page takes, the build's fonts, once:
// called as a web view is made, before it makes its page. The profile starts the engine (a third
// of a second), which the program otherwise starts only when it first needs a page. Does nothing
// before setWebEngineDefaults or after the first call.
void applyWebEngineFonts();

}  // namespace kvq
