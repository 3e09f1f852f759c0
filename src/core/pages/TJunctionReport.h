#pragma once

#include <string>

#include "core/models/Project.h"
#include "core/pages/ReportPage.h"
#include "core/texts/ReportTexts.h"

namespace kvq::tjunction {

// The whole report page of a T-intersection worksheet from the texts it shows:
// approaches 1 to 3, movements 1 to 9 (1, 6 and 8 shown as "-"), results of
// movements 4, 7 and 9 and of movement 4 and approach 3. It computes nothing.
std::string reportPage(const Project& project, const ReportPictures& pictures, const ReportTexts& texts);

}  // namespace kvq::tjunction
