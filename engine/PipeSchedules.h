// Pipe data for the inlet and outlet pipes: nominal sizes, flow areas per schedule,
// the schedules offered for a pair of sizes, and the velocity of a flow in a pipe.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/SessionCodes.h"
#include "engine/StringVar.h"

inline constexpr int PipeSizeCount = 16;
inline constexpr int SchedCount = 7;

// Nominal pipe sizes, in.; 3/8 in. is held as 0.38.
extern const std::array<double, PipeSizeCount> PipeSizes;
extern const std::array<const char*, SchedCount> SchedNames;
// Flow areas in ft2 (0: no such pipe), one table per name of SchedNames, except the
// sixth, which holds XXS inside diameters in metres.
extern const std::array<std::array<double, PipeSizeCount>, SchedCount> SchedAreas;

inline constexpr const char* NoSchedules = "No available schedules";

struct TSchedinfo {
    StringList Schedlist;
    int Schedindex = -1;      // inlet size, -1 when not a listed size
    int Schedindexdown = -1;  // outlet size, -1 when not a listed size
};

// The schedules offered for the two pipe diameters (in.) in a division (the
// sanitary division is offered sanitary tubing only).
TSchedinfo GetSchedules(TDivision Identity, double Outlet, double Inlet);

// Velocity in ft/s of Flow (base unit) in the pipe of size index SizeIdx and
// schedule Sched, Divisor turning it into actual volume at the pipe (1 for a
// liquid). Empty when that pipe has no known flow area (unknown schedule, no such
// pipe at that size).
std::optional<double> CalcVelocity(int SizeIdx, const std::string& Sched, double Divisor, double Flow);
