#include <cmath>

#include "FuzzSupport.h"
#include "core/computation/LookupTable.h"
#include "core/computation/NumberText.h"

// The table reader on any text, as each of the four kinds: the table has the kind's
// shape; a complete one written back, each value as it is held, reads back to the same
// values; the lookups between its rows give a value or "none" (-1), never NaN.
namespace {

using namespace kvq;

float between(float a, float b)
{
    return static_cast<float>((static_cast<double>(a) + b) / 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (TableKind kind : {TableKind::PotentialCapacity, TableKind::Impedance, TableKind::Pce, TableKind::DefaultPce}) {
        const TableReading reading = parseLookupTable(text, kind);
        const LookupTable& table = reading.table;
        fuzz::check(table.rows == tableRows(kind) && table.columns == tableColumns(kind) &&
                        table.values.size() == static_cast<std::size_t>(table.rows * table.columns),
                    "a table has its kind's shape");
        if (reading.status == TableStatus::Complete) {
            std::string written;
            for (float value : table.values)
                written += numberText(value, 17) + " ";
            const TableReading back = parseLookupTable(written, kind);
            fuzz::check(back.status == TableStatus::Complete && back.table.values == table.values,
                        "a table written back reads back to the same values");
        }
        if (kind == TableKind::PotentialCapacity) {
            for (int i = 1; i < table.rows - 1; i += 5)
                for (int j = 1; j < table.columns - 1; j += 3) {
                    const float capacity = lookupPotentialCapacity(table, between(table.at(i, 0), table.at(i + 1, 0)),
                                                                   between(table.at(0, j), table.at(0, j + 1)));
                    fuzz::check(!std::isnan(capacity), "a potential capacity is a value or none");
                }
        } else if (kind == TableKind::Impedance) {
            for (int i = 0; i < table.rows - 1; ++i)
                fuzz::check(!std::isnan(lookupImpedanceFactor(table, between(table.at(i, 0), table.at(i + 1, 0)))),
                            "an impedance factor is a value or none");
        } else {
            for (int i = 0; i < table.rows - 1; ++i)
                pceForGrade(table, between(table.at(i, 0), table.at(i + 1, 0)));
        }
    }
    return 0;
}
