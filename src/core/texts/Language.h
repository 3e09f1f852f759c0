#pragma once

#include <string>

#include "core/computation/Capacity.h"
#include "core/texts/FrameTexts.h"
#include "core/computation/LookupTable.h"

namespace kvq {

struct CompareTexts;
struct FourLegTexts;
struct PceTexts;
struct ProjectFileTexts;
struct QuickEntryTexts;
struct ReportTexts;
struct TJunctionTexts;
struct WriteErrorTexts;

// What differs between the Chinese and the English build: texts and a few
// behaviours. Each build links one definition.
struct Language {
    std::string code;      // "zh" or "en"
    std::string appTitle;  // main window caption, application title, single-instance name
    ResultMarks resultMarks;

    // Behaviours in which the builds differ.
    bool offersDisplayMode;       // offers to switch the display to 1024 x 768
    bool hasCaseComparison;       // File > case comparison
    bool fileMenuHasNew;          // File > New (the English build has the tool button only)
    bool windowMenuListsWindows;  // the Window menu lists the open child windows
    bool splitHints;              // hints have a short and a long part ("tip|status")
    // The build's locale ("zh_TW", "en_US"): the toolkit's dialogs, their translation and the web
    // engine's own pages follow it whatever the desktop's locale is. Nothing the program writes
    // depends on it.
    std::string locale;

    const FrameTexts* frame;
    const ProjectFileTexts* projectFile;
    const ReportTexts* report;
    const FourLegTexts* fourLeg;
    const TJunctionTexts* tJunction;
    const PceTexts* pce;
    const CompareTexts* compare;
    const QuickEntryTexts* quickEntry;
    const WriteErrorTexts* writeErrors;  // the reasons a failed save names

    std::string errorTitle;
    std::string warningTitle;

    // "找不到KVQPcap.ini檔" and the like, by table kind.
    std::string tableMissingPrefix;
    std::string tableMissingSuffix;
    std::string tableIncompletePrefix;
    std::string tableIncompleteSuffix;

    std::string tableMissingMessage(TableKind kind) const
    {
        return tableMissingPrefix + tableFileName(kind) + tableMissingSuffix;
    }
    std::string tableIncompleteMessage(TableKind kind) const
    {
        return tableIncompletePrefix + tableFileName(kind) + tableIncompleteSuffix;
    }
    // The message a table reading calls for, or empty when it read completely.
    std::string tableMessage(TableKind kind, TableStatus status) const
    {
        switch (status) {
        case TableStatus::Missing: return tableMissingMessage(kind);
        case TableStatus::Incomplete: return tableIncompleteMessage(kind);
        case TableStatus::Complete: break;
        }
        return {};
    }
};

const Language& chineseLanguage();
const Language& englishLanguage();

}  // namespace kvq
