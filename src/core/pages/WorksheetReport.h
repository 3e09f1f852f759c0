#pragma once

#include <string>

#include "core/models/Project.h"
#include "core/pages/ReportPage.h"

// The pieces that the four-leg and the T-intersection report pages share.
namespace kvq::worksheetreport {

constexpr const char* kTableStart = "<table align=\"center\" border=\"2\" cellspacing=0 cellpadding=4>";

const std::string& cellText(const Sheet& sheet, int index);

// The selected median item, or empty for an index the list does not hold.
std::string medianText(const ReportPageTexts& texts, int median);

// The worksheet title row, followed by two line breaks.
void writeTitleRow(PageText& page, const std::string& title);

// The ten pieces of the basic-data rows.
void writeBasicDataRows(PageText& page, const BasicDataLabels& labels, const Project& project, int valueWidth);

void writeSectionHeading(PageText& page, int columns, const std::string& heading);

}  // namespace kvq::worksheetreport
