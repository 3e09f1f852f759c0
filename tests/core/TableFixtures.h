#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/DataFilePaths.h"
#include "core/computation/LookupTable.h"

namespace kvq::test {

// A whole file's bytes; empty for a file that cannot be read.
inline std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline std::string dataPath(const char* name)
{
    return std::string(KVQ_DATA_DIR) + "/" + name;
}

// The data-file paths of a working folder that holds the shipped tables.
inline DataFilePaths shippedPaths()
{
    DataFilePaths paths;
    paths[DataFilePaths::PotentialCapacityTable] = dataPath("KVQPcap.ini");
    paths[DataFilePaths::ImpedanceTable] = dataPath("KVQPfac.ini");
    paths[DataFilePaths::PceTable] = dataPath("KVQPcu.ini");
    paths[DataFilePaths::DefaultPceTable] = dataPath("KVQPcuDef.ini");
    return paths;
}

inline CapacityTables shippedTables()
{
    CapacityTables tables;
    tables.potentialCapacity = readLookupTable(dataPath("KVQPcap.ini"), TableKind::PotentialCapacity).table;
    tables.impedance = readLookupTable(dataPath("KVQPfac.ini"), TableKind::Impedance).table;
    tables.pce = readLookupTable(dataPath("KVQPcu.ini"), TableKind::Pce).table;
    return tables;
}

// A potential-capacity table with gaps 2.0, 2.5, ... 8.0 s and volumes 2200, 2100,
// ... 0 veh/h, every cell `fill`.
inline LookupTable uniformCapacityTable(float fill)
{
    LookupTable t = undefinedTable(TableKind::PotentialCapacity);
    t.at(0, 0) = 0;
    for (int j = 1; j <= 13; ++j)
        t.at(0, j) = 2.0f + 0.5f * static_cast<float>(j - 1);
    for (int i = 1; i <= 23; ++i) {
        t.at(i, 0) = static_cast<float>(2300 - 100 * i);
        for (int j = 1; j <= 13; ++j)
            t.at(i, j) = fill;
    }
    return t;
}

// Row of the uniform table's volume and column of its gap.
inline int volumeRow(int volume)
{
    return 23 - volume / 100;
}
inline int gapColumn(float gap)
{
    return 1 + static_cast<int>(std::lround((gap - 2.0f) * 2));
}

class TempFolder {
public:
    TempFolder()
    {
        path_ = std::filesystem::temp_directory_path() /
                ("kvq-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name, const std::string& content) const
    {
        auto p = path_ / name;
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    // A named pipe without a writer: a reader that opens it the usual way waits forever.
    std::string pipe(const std::string& name) const
    {
        auto p = path_ / name;
        ::mkfifo(p.c_str(), 0600);
        return p.string();
    }
    std::filesystem::path path() const { return path_; }

private:
    static int& counter()
    {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

// Ends the test process when a reader blocks where it should refuse at once.
class Deadline {
public:
    explicit Deadline(unsigned seconds) { ::alarm(seconds); }
    ~Deadline() { ::alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};

}  // namespace kvq::test
