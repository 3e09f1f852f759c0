#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/pages/CompareCase.h"
#include "core/texts/CompareTexts.h"
#include "core/texts/Notice.h"
#include "core/pages/ReportPage.h"

namespace kvq {

// The 22 row groups of a comparison page, in check-box order: lanes, grade, lane use
// and control, speed, median, angle, the four volumes, vehicles, flow rate, car and
// motorcycle conflicts, critical gap, potential capacity, V/Cp, impedance factor,
// movement capacity, shared-lane capacity, reserve capacity, level of service.
constexpr std::size_t kCompareGroups = 22;
constexpr std::size_t kFirstOutputGroup = 10;  // vehicles

// Whether each group's check box is ticked.
using CompareGroups = std::array<bool, kCompareGroups>;

// Slots 1 to 3 in order; null where the slot's file edit is empty, so the case has no column.
using ComparedCases = std::array<const CompareCase*, 3>;

// Why a comparison writes no page: no file edit names a case.
std::optional<Notice> comparisonRefusal(const ComparedCases& cases, const CompareTexts& texts);

// The warning before a page whose rows are of another kind than a present case (a
// slot never loaded reads as a four-leg case); the page is written all the same.
std::optional<Notice> mixedKindWarning(WorksheetKind rows, const ComparedCases& cases, const CompareTexts& texts);

// The whole comparison page: the head, the header row of the present cases, the two
// section rows and the rows of the ticked groups, one column per present case. Every
// value stands under the row of its own meaning; a quantity that the case's kind does
// not have leaves its cell empty, unit and coded word included. Values are escaped;
// pictures are file URLs. It computes and checks nothing.
std::string comparisonPage(WorksheetKind rows, const ComparedCases& cases, const CompareGroups& groups,
                           const ReportPictures& pictures, const ComparePageTexts& texts);

// After a browse of slot 0 to 2 whose edit names something: one warning for each
// other present case, in slot order, whose kind number differs from the browsed slot's.
Notices mixedKindWarnings(std::size_t slot, const ComparedCases& cases, const CompareTexts& texts);

}  // namespace kvq
