#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/texts/Notice.h"

namespace kvq {

struct PrintResult;
struct PreviewResult;
struct SaveAsResult;
struct WriteErrorTexts;

// Caption and hint of a menu item or tool button. A hint may have a short part (the
// tool tip) and, after "|", a long part for the status line; without "|" both are
// the whole hint.
struct ItemText {
    std::string caption;
    std::string hint;
};

// The main window's and its dialogs' texts in one build.
struct FrameTexts {
    std::map<std::string, ItemText> items;  // by object name

    std::string loading;               // status panel 1 while a worksheet loads
    std::string displayModeOffer;      // the Chinese build's offer of 1024 x 768
    std::string displayModeOfferTitle;
    std::string newWorksheetCaption;   // followed by the number of open child windows
    std::string browserStartCaption;   // caption of a new browser window
    std::string openFilter;            // the open dialog's filter, "Name (*.x)|*.x|..."
    std::string saveFilter;
    std::string exportFilter;        // Export: the page as written, or as PDF
    std::string exportFailed;        // {path} {reason}: the report page or PDF that could not be written
    std::string exportNotMade;       // the engine could not read or make the page: nothing written
    std::string exportedNotFlushed;  // {path} {reason}: exported, but perhaps not yet safe on disk
    std::string printFailed;         // the engine could not print the report
    std::string printBeyondTheReport;  // {pages}: none of the pages chosen is in the report, which has that many
    std::string printBeyondTheOnlyPage;  // the same for a report of one page
    std::string printFileFailed;     // {path} {reason}: the file printed to could not be written
    std::string printedNotFlushed;   // {path} {reason}: printed to a file, but perhaps not yet safe on disk
    std::string previewFailed;       // the engine could not make the preview's pages
    // {limit} {blocks} {least} {leastBlocks}: the file-size limit the program runs under is below the
    // least the web engine needs, in bytes and in ulimit -f's blocks of 1024 bytes.
    std::string fileSizeLimitBelowEngine;

    // Start dialog.
    std::string startCaption;
    std::string startNewProject;
    std::string startOpenProject;
    std::string startBrowse;
    std::string startOk;
    std::string startCancel;
    std::string recentUnknownType;  // a list entry without the project extension

    // Kind chooser.
    std::string chooserCaption;
    std::string chooserGroup;
    std::string chooserFourLeg;
    std::string chooserTJunction;
    std::string chooserOk;
    std::string chooserCancel;

    // About box.
    std::string aboutCaption;
    std::string aboutMaker;
    std::string aboutProduct;
    std::string aboutWebAddress;
    std::string aboutRights;
    std::string aboutUpdateGroup;
    std::string aboutUpdateRecord;
    std::string aboutOk;

    const ItemText& item(const std::string& name) const
    {
        static const ItemText none;
        auto found = items.find(name);
        return found == items.end() ? none : found->second;
    }
};

const FrameTexts& chineseFrameTexts();
const FrameTexts& englishFrameTexts();

// What an Export to `path` has to tell, nothing when it was cancelled or the report was
// saved: that its page was not made (nothing written), that the file was not written and
// why (in the words of `reasons`), or that it may not be safe on disk yet.
std::optional<Notice> exportNotice(const FrameTexts& texts, const WriteErrorTexts& reasons,
                                   const SaveAsResult& exported, const std::string& path);

// What a Print has to tell, nothing when it was cancelled or printed: that its pages were not
// made, that the report has none of the pages chosen, or, printed to a file, that the file was
// not written and why, or that it may not be safe on disk yet.
std::optional<Notice> printNotice(const FrameTexts& texts, const WriteErrorTexts& reasons, const PrintResult& printed);

// What a Print preview has to tell: how a print started from it ended, as a Print tells it;
// without one, that the pages it showed last could not be made, or nothing.
std::optional<Notice> previewNotice(const FrameTexts& texts, const WriteErrorTexts& reasons,
                                    const PreviewResult& previewed);

// What the start-up says when the program runs under a file-size limit of `limit` bytes, below the
// `least` its web engine needs.
Notice fileSizeLimitNotice(const FrameTexts& texts, std::uint64_t limit, std::uint64_t least);

// The short part of a hint (before "|"), or the whole hint.
std::string shortHint(const std::string& hint);
// The long part of a hint (after "|"), or the whole hint.
std::string longHint(const std::string& hint);

}  // namespace kvq
