// Saturated-steam properties: saturation temperature from the context's steam
// table, k at high pressure and density from fixed data.
#include <array>
#include <utility>

#include "engine/CalcHelpers.h"
#include "engine/EngineError.h"
#include "engine/EngineMath.h"
#include "engine/MiscCalcs.h"
#include "platform/table/Table.h"

using engine_detail::Finite;
using engine_detail::Pow10f;

namespace {

using Pair = std::pair<double, double>;

// psia, k
constexpr std::array<Pair, 32> SteamKTable{{
    {0, 1.327},    {100, 1.304},  {200, 1.295},  {300, 1.292},  {400, 1.286},  {500, 1.276},
    {600, 1.272},  {700, 1.268},  {800, 1.263},  {900, 1.259},  {1000, 1.258}, {1100, 1.257},
    {1200, 1.256}, {1300, 1.254}, {1400, 1.253}, {1500, 1.252}, {1600, 1.252}, {1700, 1.251},
    {1800, 1.251}, {1900, 1.25},  {2000, 1.25},  {2100, 1.25},  {2200, 1.25},  {2300, 1.25},
    {2400, 1.25},  {2500, 1.25},  {2600, 1.25},  {2700, 1.25},  {2800, 1.25},  {2900, 1.25},
    {3000, 1.25},  {3208.2, 1.25},
}};

// psia, specific volume of saturated steam ft3/lb
constexpr std::array<Pair, 29> SteamVolumeTable{{
    {1000, 0.44596}, {1050, 0.42224}, {1100, 0.40058}, {1150, 0.38073}, {1200, 0.36245},
    {1250, 0.34556}, {1300, 0.32991}, {1350, 0.31536}, {1400, 0.30178}, {1450, 0.28909},
    {1500, 0.27719}, {1600, 0.25545}, {1700, 0.23607}, {1800, 0.21861}, {1900, 0.20278},
    {2000, 0.18831}, {2100, 0.17501}, {2200, 0.16272}, {2300, 0.15133}, {2400, 0.14076},
    {2500, 0.13068}, {2600, 0.1211},  {2700, 0.11194}, {2800, 0.10305}, {2900, 0.0942},
    {3000, 0.085},   {3100, 0.07452}, {3200, 0.05663}, {3208.2, 0.05078},
}};

// Interpolates between the first entry above P and the one before it; past the
// last entry the last two extrapolate.
template <std::size_t N>
double TableValue(const std::array<Pair, N>& table, double P) {
    std::size_t i = 1;
    while (i < N - 1 && !(table[i].first > P)) ++i;
    return Interpolate(table[i].first, table[i - 1].first, table[i].second, table[i - 1].second, P);
}

}  // namespace

double SteamSatTemp(const TEngineContext& context, double P) {
    plat::table::Table& steam = context.Table("SteamDataSet");
    const double pa = P + Patm;
    const int count = steam.RecordCount();
    if (count < 2) throw EEngineError("The steam table holds too few rows.");
    const int colP = steam.FieldIndex("ASTPABS");
    const int colT = steam.FieldIndex("ASTTEMP");
    int i = count;
    for (int rec = 1; rec <= count; ++rec) {
        steam.SetRecNo(rec);
        if (steam.FieldAsFloat(colP) >= pa) {
            i = rec;
            break;
        }
    }
    // At or below the first row's pressure the first two rows serve.
    if (i < 2) i = 2;
    steam.SetRecNo(i);
    const double p2 = steam.FieldAsFloat(colP), t2 = steam.FieldAsFloat(colT);
    steam.SetRecNo(i - 1);
    const double p1 = steam.FieldAsFloat(colP), t1 = steam.FieldAsFloat(colT);
    return Finite(Interpolate(p1, p2, t1, t2, pa), "the saturation temperature");
}

double SteamK(double P) {
    if (P < 1000 || P > 3208.2) return 1.0;
    return Finite(TableValue(SteamKTable, P), "the steam k");
}

double SteamDensity(double P) {
    const double p2 = P * P, p3 = p2 * P, p4 = p3 * P;
    double rho;
    if (P < 9) {
        rho = 1.31 * Pow10f(4) + 2.89 * Pow10f(3) * P - 5.08 * Pow10f(5) * p2 + 2.05 * Pow10f(6) * p3;
    } else if (P < 150) {
        rho = 1.82 * Pow10f(3) + 2.47 * Pow10f(3) * P - 4.17 * Pow10f(6) * p2 + 2.43 * Pow10f(8) * p3 -
              5.63 * Pow10f(11) * p4;
    } else if (P < 1000) {
        rho = 3.24 * Pow10f(3) + 2.26 * Pow10f(3) * P - 6.17 * Pow10f(7) * p2 + 9.42 * Pow10f(10) * p3 -
              3.51 * Pow10f(13) * p4;
    } else {
        rho = 1 / TableValue(SteamVolumeTable, P);
    }
    return Finite(rho, "the steam density");
}
