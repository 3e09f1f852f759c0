#pragma once

#include <string>

#include "core/models/Sheet.h"

namespace kvq {

// The basic data of a project, in the order the project file keeps them.
struct BasicData {
    std::string analyst;      // edt_anaman
    std::string agency;       // edt_compan
    std::string client;       // edt_jurisdict
    std::string period;       // edt_anatime
    std::string location;     // edt_intersection
    std::string year;         // edt_anayear
    std::string abstract;     // edt_prodescript
    std::string majorStreet;  // edt_EW
    std::string minorStreet;  // edt_SN
};

struct Date {
    int year = 2000;
    int month = 1;
    int day = 1;
    bool operator==(const Date&) const = default;
};

// Everything one worksheet holds: what its project file stores and its report shows.
struct Project {
    WorksheetKind kind = WorksheetKind::FourLeg;
    std::string title;  // caption of the title panel
    BasicData basic;
    Date date;
    Sheet sheet;
};

}  // namespace kvq
