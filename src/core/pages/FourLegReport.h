#pragma once

#include <string>

#include "core/models/Project.h"
#include "core/pages/ReportPage.h"
#include "core/texts/ReportTexts.h"

namespace kvq::fourleg {

// The whole report page of a four-leg worksheet from the texts it shows: the head,
// the title and basic data, the road design, volumes, conflicting volumes and
// critical gaps of movements 1 to 12, and the results. It computes nothing.
std::string reportPage(const Project& project, const ReportPictures& pictures, const ReportTexts& texts);

}  // namespace kvq::fourleg
