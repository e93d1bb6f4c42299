#include "engine/PipeSchedules.h"

#include <cmath>

#include "engine/EngineMath.h"
#include "engine/MiscCalcs.h"

using engine_detail::Finite;

const std::array<double, PipeSizeCount> PipeSizes{0.25, 0.38, 0.5, 0.75, 1, 1.25, 1.5, 2,
                                                  2.5,  3,    4,   5,    6, 8,    10,  12};

const std::array<const char*, SchedCount> SchedNames{"Sched 40",        "Sched 80", "Sched 120", "Sched 160",
                                                     "Sanitary tubing", "XS",       "XXS"};

// clang-format off
const std::array<std::array<double, PipeSizeCount>, SchedCount> SchedAreas{{
    // Sched 40
    {0.00072, 0.00133, 0.00211, 0.00371, 0.006, 0.0104, 0.01414, 0.0233, 0.03322, 0.0513, 0.0884, 0.139, 0.2006, 0.347, 0.548, 0.785},
    // Sched 80
    {0.0005, 0.00098, 0.00163, 0.003, 0.00499, 0.00891, 0.01225, 0.0205, 0.02942, 0.04587, 0.07986, 0.1263, 0.181, 0.317, 0.499, 0.777},
    // Sched 120
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.07163, 0.1136, 0.165, 0, 0, 0},
    // Sched 160
    {0, 0, 0.00118, 0.00206, 0.00362, 0.00734, 0.00976, 0.01556, 0.02463, 0.03755, 0.06447, 0.1015, 0.1069, 0, 0, 0},
    // Sanitary tubing
    {0, 0, 0.00076, 0.00213, 0.00418, 0, 0.01031, 0.01917, 0.03076, 0.04508, 0.0819, 0, 0, 0, 0, 0},
    // sixth table: XXS inside diameters, m
    {0, 0, 0.0064, 0.01102, 0.01522, 0.02276, 0.02794, 0.03818, 0.04498, 0.05842, 0.08006, 0.1032, 0.12438, 0.17463, 0, 0},
    // seventh table: Sched 80 areas (the extra-strong wall up to 8 in.)
    {0.0005, 0.00098, 0.00163, 0.003, 0.00499, 0.00891, 0.01225, 0.0205, 0.02942, 0.04587, 0.07986, 0.1263, 0.181, 0.317, 0.499, 0.777},
}};
// clang-format on

namespace {

constexpr int SanitaryTable = 4;
constexpr int XxsDiameterTable = 5;
constexpr int XsAreaTable = 6;
constexpr double FeetPerMetre = 1 / 0.3048;
constexpr double Pi = 3.14159265358979323846;

int SizeIndex(double diameter) {
    const auto scaled = std::trunc(diameter * 100000);
    for (int i = 0; i < PipeSizeCount; ++i)
        if (std::trunc(PipeSizes[i] * 100000) == scaled) return i;
    return -1;
}

// Flow area (ft2) of the pipe, 0 when unknown.
double FlowArea(int sizeIdx, const std::string& sched) {
    if (sched == "XXS") {
        const double dFt = SchedAreas[XxsDiameterTable][sizeIdx] * FeetPerMetre;
        return Pi / 4 * dFt * dFt;
    }
    if (sched == "XS") return SchedAreas[XsAreaTable][sizeIdx];
    for (int t = 0; t < SanitaryTable + 1; ++t)
        if (sched == SchedNames[t]) return SchedAreas[t][sizeIdx];
    return 0;
}

}  // namespace

TSchedinfo GetSchedules(TDivision Identity, double Outlet, double Inlet) {
    TSchedinfo info;
    info.Schedindexdown = SizeIndex(Outlet);
    info.Schedindex = SizeIndex(Inlet);
    const int a = info.Schedindex, b = info.Schedindexdown;
    info.Schedlist.GetCount();  // the caller's own (possibly empty) list
    if (a < 0 || b < 0) {
        info.Schedlist.Add(NoSchedules);
        return info;
    }
    if (Identity == SanitaryDivision) {
        const auto& san = SchedAreas[SanitaryTable];
        info.Schedlist.Add(san[a] != 0 && san[b] != 0 ? SchedNames[SanitaryTable] : NoSchedules);
        return info;
    }
    for (int t = 0; t < SchedCount; ++t)
        if (SchedAreas[t][a] != 0 && SchedAreas[t][b] != 0) info.Schedlist.Add(SchedNames[t]);
    return info;
}

std::optional<double> CalcVelocity(int SizeIdx, const std::string& Sched, double Divisor, double Flow) {
    if (SizeIdx < 0 || SizeIdx >= PipeSizeCount) return std::nullopt;
    const double area = FlowArea(SizeIdx, Sched);
    if (area <= 0) return std::nullopt;
    return Finite(Flow / area / Divisor * GpmToCfh / 3600, "the pipe velocity");
}
