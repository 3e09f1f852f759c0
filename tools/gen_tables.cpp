// Generates the four lookup tables that ship in data/.
//
//   kvq_gen_tables <folder>
//
// Potential capacity: Harders' gap-acceptance equation
//   c_p = v_c e^(-v_c t_c / 3600) / (1 - e^(-v_c t_f / 3600)),  limit 3600 / t_f at v_c = 0,
// with the follow-up time t_f = max(0.6 t_c, 2.0 s).
// Impedance factor: P = 1 - 0.64 x - 0.04 x^2 of the impeding movement's x = V/Cp.
// Passenger-car equivalents: the published table by grade, -6 % repeating -4 % and
// +6 % extending the last 2 % step.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "TableEquations.h"
#include "core/computation/NumberText.h"

namespace {

using namespace kvq::tables;

double potentialCapacity(double conflictingVolume, double criticalGap)
{
    return hardersCapacity(conflictingVolume, criticalGap, followUpTime(criticalGap));
}

std::string capacityTable()
{
    std::string out = "0";
    for (int j = 0; j < 13; ++j)
        out += " " + kvq::numberText(2.0 + 0.5 * j, 6);
    out += "\n";
    for (int volume = 2200; volume >= 0; volume -= 100) {
        out += std::to_string(volume);
        for (int j = 0; j < 13; ++j)
            out += " " + std::to_string(std::lround(potentialCapacity(volume, 2.0 + 0.5 * j)));
        out += "\n";
    }
    return out;
}

std::string impedanceTable()
{
    std::string out;
    for (int i = 0; i <= 5; ++i) {
        double x = 0.2 * i;
        double p = impedanceFactor(x);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.1f %.3f\n", x, p);
        out += buffer;
    }
    return out;
}

std::string pceTable()
{
    return "-6 0.8 1.0 1.2 0.3\n"
           "-4 0.8 1.0 1.2 0.3\n"
           "-2 0.9 1.2 1.5 0.4\n"
           "0 1.0 1.5 2.0 0.5\n"
           "2 1.2 2.0 3.0 0.6\n"
           "4 1.4 3.0 6.0 0.7\n"
           "6 1.6 4.0 9.0 0.8\n";
}

bool write(const std::string& folder, const char* name, const std::string& text)
{
    std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "cannot write " << folder << "/" << name << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: kvq_gen_tables <folder>\n";
        return 2;
    }
    std::string folder = argv[1];
    bool ok = write(folder, "KVQPcap.ini", capacityTable()) && write(folder, "KVQPfac.ini", impedanceTable()) &&
              write(folder, "KVQPcu.ini", pceTable()) && write(folder, "KVQPcuDef.ini", pceTable());
    return ok ? 0 : 1;
}
