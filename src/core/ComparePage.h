#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/CompareCase.h"
#include "core/CompareTexts.h"
#include "core/Notice.h"
#include "core/ReportPage.h"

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
using ComparedCases = std::array<const TCompareCase*, 3>;

// Why a comparison writes no page: no file edit names a case, or a present case was
// loaded from a project of another kind than the rows asked for (its values would
// stand under the labels of other movements and approaches).
std::optional<Notice> comparisonRefusal(WorksheetKind rows, const ComparedCases& cases, const CompareTexts& texts);

// The whole comparison page: the head, the header row of the present cases, the two
// section rows and the rows of the ticked groups, one column per present case. Values
// are escaped; pictures are file URLs. It computes and checks nothing.
std::string comparisonPage(WorksheetKind rows, const ComparedCases& cases, const CompareGroups& groups,
                           const ReportPictures& pictures, const ComparePageTexts& texts);

// After a browse of slot 0 to 2: one warning for each other present case, in slot
// order, that was loaded from a project of another kind.
Notices mixedKindWarnings(std::size_t slot, const ComparedCases& cases, const CompareTexts& texts);

}  // namespace kvq
