#pragma once

#include <array>
#include <string>

namespace kvq {

// 0 four-leg, 1 T-intersection: the first line of a project file and a worksheet's tag.
enum class WorksheetKind { FourLeg = 0, TJunction = 1 };

// Indices of the worksheet cells (movement m 1..12, vehicle class c 0..3,
// capacity column k 0..7, approach column l 0..3).
namespace cell {
constexpr int volume(int vehicleClass, int movement) { return 12 * vehicleClass + movement - 1; }
constexpr int vehicles(int movement) { return 47 + movement; }
constexpr int flowRate(int movement) { return 59 + movement; }
constexpr int potentialCapacity(int k) { return 72 + k; }
constexpr int volumeToCapacity(int k) { return 80 + k; }
constexpr int impedance(int k) { return 88 + k; }
constexpr int movementCapacity(int k) { return 96 + k; }
constexpr int sharedLaneCapacity(int l) { return 104 + l; }
constexpr int reserveCapacity(int l) { return 108 + l; }
constexpr int levelOfService(int l) { return 112 + l; }
constexpr int count = 116;
}  // namespace cell

// The yielding movements, capacity columns 0 to 7.
constexpr std::array<int, 8> kCapacityMovements{1, 4, 7, 8, 9, 10, 11, 12};

// The computation's inputs and results as the worksheet shows them: every later
// step reads the texts that the earlier steps wrote, rounded as shown.
struct Sheet {
    Sheet();

    std::array<std::string, 4> lanes{"2", "2", "2", "2"};
    std::array<std::string, 4> grades{"0", "0", "0", "0"};
    bool exclusiveRight1 = false;
    bool exclusiveRight2 = false;
    bool stop3 = true;
    bool stop4 = true;
    int median = 0;  // 0 divided, 1 undivided
    std::string speed = "70";
    std::string angle = "90";
    std::array<std::string, cell::count> cells;
    std::array<std::string, 8> carConflict;         // by capacity column
    std::array<std::string, 8> motorcycleConflict;  // by capacity column
    std::array<std::string, 8> criticalGap;         // by capacity column
};

}  // namespace kvq
