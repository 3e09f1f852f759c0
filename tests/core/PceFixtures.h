#pragma once

#include "core/computation/LookupTable.h"
#include "core/computation/PceTable.h"

namespace kvq::test {

// The shipped equivalent table as its file holds it.
inline constexpr const char* kShippedRows =
    "-6 0.8 1.0 1.2 0.3\n-4 0.8 1.0 1.2 0.3\n-2 0.9 1.2 1.5 0.4\n0 1.0 1.5 2.0 0.5\n"
    "2 1.2 2.0 3.0 0.6\n4 1.4 3.0 6.0 0.7\n6 1.6 4.0 9.0 0.8\n";

// The grid the dialog shows of it.
inline PceGrid shippedGrid()
{
    return pceGridTexts(parseLookupTable(kShippedRows, TableKind::Pce).table);
}

}  // namespace kvq::test
