/*
 * Supplies the English texts of the main frame as one static FrameTexts, built on the first call.
 * It holds the menu and toolbar texts, the file dialog filters, the export, print and preview
 * messages, and the start, chooser and about dialogs. The failure and not-flushed messages carry
 * {path} and {reason}, the placeholders saveOutcomeMessage fills. The {reason} comes in the words
 * of the build's WriteErrorTexts.
 */
#include "core/texts/FrameTexts.h"

namespace kvq {

const FrameTexts& englishFrameTexts()
{
    // In the item captions, "&" before a letter marks its access key. The display-mode offer texts
    // are empty because the English Language sets offersDisplayMode to false.
    // printBeyondTheOnlyPage is kept apart from printBeyondTheReport so a one-page report never
    // reads "only 1 pages". The texts of fileSizeLimitBelowEngine come from fileSizeLimitValues; a
    // limit of 1048576 bytes shows as ulimit -f 1024.
    static const FrameTexts texts{
        .items =
            {
                {"FileMenu", {"&File(&F)", ""}},
                {"FileOpenItem", {"&Open(&O)", ""}},
                {"FileSaveItem", {"Save(&S)", ""}},
                {"FileSaveAsItem", {"Save As(&A)", ""}},
                {"FileClose", {"Close(&C)", "Close File"}},
                {"FileOutItem", {"Export To......", ""}},
                {"FilePreview", {"Preview", ""}},
                {"FilePrintItem", {"Print(&P)", "Print Report"}},
                {"FileExitItem", {"Exit(&E)", "Exit"}},
                {"EditMenu", {"Edit(&E)", ""}},
                {"EditUndoItem", {"Undo(&U)", "Undo"}},
                {"EditCutItem", {"Cut(&T)", "Cut"}},
                {"EditCopyItem", {"Copy(&C)", "Copy"}},
                {"EditPasteItem", {"Paste(&P)", "Paste"}},
                {"ViewMenu", {"View(&V)", ""}},
                {"ViewToolbar", {"&ToolBar", ""}},
                {"ViewStatusbar", {"&Status Bar", ""}},
                {"ViewBrowser", {"File Browse(&B)", ""}},
                {"WindowMenu", {"Window(&W)", ""}},
                {"WindowTileItem", {"&Tile Arrange", ""}},
                {"WindowTiltleHor", {"&Tile Horizontally", ""}},
                {"WindowTitleVer", {"&Tile Vertically", ""}},
                {"WindowCascadeItem", {"&Cascade", ""}},
                {"WindowArrangeItem", {"&Arrange", ""}},
                {"sbtn_new", {"", "Creative New File"}},
                {"sbtn_open", {"", "Open File"}},
                {"sbtn_save", {"", "Save File"}},
                {"sbtn_cut", {"", "Cut"}},
                {"sbtn_copy", {"", "Copy"}},
                {"sbtn_paste", {"", "Paste"}},
                {"sbtn_title", {"", "Tile Arrange"}},
                {"sbtn_caste", {"", "Cascade"}},
                {"sbtn_arrange", {"", "Window Arrange"}},
                {"sbtn_print", {"", "Print Report"}},
                {"sbtn_vbw", {"", "File Browser"}},
                {"sbtn_undo", {"", "Undo"}},
                {"sbtn_ff", {"", "Pre-Page"}},
                {"sbtn_bb", {"", "Next-Page"}},
                {"sbtn_stop", {"", "Stop Loading"}},
                {"sbtn_refresh", {"", "Refresh"}},
                {"sbtn_uhome", {"", "IE"}},
                {"sbtn_search", {"", "Search"}},
                {"cbo_url", {"", "Web address"}},
            },
        .loading = "LOADING...",
        .displayModeOffer = "",
        .displayModeOfferTitle = "",
        .newWorksheetCaption = "KOVERTAB",
        .browserStartCaption = "/",
        .openFilter = "KovertabIntersection Files (*.KVQ)|*.KVQ|Text Files (*.TXT)|*.txt|All Files (*.*)|*.*",
        .saveFilter = "KovertabInetrsection Files (*.KVQ)|*.KVQ|Text Files (*.TXT)|*.txt|All Files (*.*)|*.*",
        .exportFilter = "Web page (*.htm *.html)|*.htm *.html|PDF (*.pdf)|*.pdf",
        .exportFailed =
            "The report was not exported: can't write the file\n{path}\n{reason}\nAny existing file is unchanged.",
        .exportNotMade = "The report was not exported: its content could not be read or made.",
        .exportedNotFlushed = "The report was exported, but it may not be safely on disk yet:\n{path}\n{reason}\n"
                              "The file holds the new content; a power failure now could lose this export.",
        .printFailed = "The report was not printed: its pages could not be made.",
        .printBeyondTheReport = "The report was not printed: it has only {pages} pages.",
        .printBeyondTheOnlyPage = "The report was not printed: it has only one page.",
        .printFileFailed =
            "The report was not printed: can't write the file\n{path}\n{reason}\nAny existing file is unchanged.",
        .printedNotFlushed = "The report was printed to the file, but it may not be safely on disk yet:\n{path}\n"
                             "{reason}\nThe file holds the new content; a power failure now could lose this print.",
        .previewFailed = "The print preview could not be made.",
        .fileSizeLimitBelowEngine =
            "This program runs under a file-size limit of {limit} bytes (ulimit -f {blocks}), below the {least} "
            "bytes (ulimit -f {leastBlocks}) that its web engine needs.\nReports stay blank, and they cannot be "
            "printed, previewed or exported as PDF.\nTo see and print reports, raise the limit and start the "
            "program again.",
        .startCaption = "KOVERTAB",
        .startNewProject = "Creative New Project",
        .startOpenProject = "Open Project",
        .startBrowse = "File...",
        .startOk = "OK",
        .startCancel = "Cancel",
        .recentUnknownType = "Can't find file or File is unknown type!",
        .chooserCaption = "Select Type of Analysis IC",
        .chooserGroup = "Intersection Type",
        .chooserFourLeg = "Four-Leg Intersection",
        .chooserTJunction = "T-Intersection",
        .chooserOk = "OK",
        .chooserCancel = "Cancel",
        .aboutCaption = "About",
        .aboutMaker = "KOVERTAB Development Team",
        .aboutProduct = "Unsignalized Intersection Capacity Analysis",
        .aboutWebAddress = "https://kovertab.example.org/",
        .aboutRights = "Copyright (C) 2026 KOVERTAB Development Team. All rights reserved.",
        .aboutUpdateGroup = "Update Record",
        .aboutUpdateRecord = "2007/12/18 GULN2006 - English version1",
        .aboutOk = "OK",
    };
    // The reference is to a function-local static that lives for the whole run.
    return texts;
}

}  // namespace kvq
