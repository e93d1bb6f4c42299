#include "engine/MkBraxelextUnit.h"

#include <array>
#include <cmath>

#include "engine/CalcHelpers.h"
#include "engine/EngineMath.h"
#include "engine/MiscCalcs.h"
#include "engine/MkCendroextUnit.h"
#include "platform/table/Table.h"

namespace {

constexpr double WcPerPsi = 27.7778;  // this routine's own constant
constexpr double GasTemperature = 519.69;  // degrees R (60 F)
constexpr double GasFlowConstant = 1360;
constexpr double OrificeCvLow = 3.4;    // set point up to OrificeCvLimit
constexpr double OrificeCvHigh = 3.1;
constexpr double OrificeCvLimit = 0.396;  // psi, about 11 in. W.C.
constexpr double PressureDropRatioFactor = 0.72;
constexpr double SpecificHeatReference = 1.4;
constexpr double ExpansionCoefficient = 0.33;
constexpr double Compressibility = 1;

constexpr std::array<const char*, 7> CapacityColumns = {"P1AT2WC",  "P1AT4WC",  "P1AT8WC", "P1ATHFPSI",
                                                        "P1AT1PSI", "P1AT2PSI", "P1AT3PSI"};

void SmallSize(TCalcBraxelextdata& Data, float SG, float SpecHeat, float P1, float P2, float FMF) {
    const double p1 = P1 / WcPerPsi;
    const double p2 = P2 / WcPerPsi;
    Data.Orifice = "0.540\"";
    Data.Orient = "ANY";
    const double Cv = p1 <= OrificeCvLimit ? OrificeCvLow : OrificeCvHigh;
    const double P1a = p1 + Patm;
    const double P2a = p2 + Patm;
    const double x = (P1a - P2a) / P1a;
    const double Fk = SpecHeat / SpecificHeatReference;
    // No choked-flow limit: the regulator's pressure drops are small.
    const double Y = 1 - ExpansionCoefficient * x / (PressureDropRatioFactor * Fk);
    const double q =
        Cv * GasFlowConstant * P1a * Y * std::sqrt(x / (SG * GasTemperature * Compressibility));
    Data.flow = engine_detail::Finite(q / FMF, "the regulator flow");
    if (P1 <= 6) {
        Data.Spring = "2-6 wc";
        Data.SpringMB = "2.3 wc";
    } else if (P1 <= 11) {
        Data.Spring = "3-11 wc";
        Data.SpringMB = "2.9 wc";
    } else {
        Data.Spring = "5-35 wc";
        Data.SpringMB = "8.0 wc";
    }
}

void LargeSize(const TEngineContext& context, int SizeIndex, int RangeRow, TCalcBraxelextdata& Data, float Flow,
               float P1, float FMF) {
    plat::table::Table& table = context.Table(SizeIndex == 3 ? "GasBraxel_15DataSet" : "GasBraxel_20DataSet");
    const int N = table.RecordCount();
    const double p1 = P1 / WcPerPsi;

    // Row 1 stands alone; any other row is read with the row after it, so it must
    // have one. A row the table cannot serve counts as none.
    int s = RangeRow;
    if (s < 0 || s > N || (s >= 2 && s + 1 > N)) s = 0;
    Data.selrange = s;

    std::array<double, 7> flows{};
    if (s == 1) {
        table.SetRecNo(1);
        for (size_t i = 0; i < flows.size(); ++i) flows[i] = table.FieldAsFloat(CapacityColumns[i]);
    } else if (s >= 2) {
        table.SetRecNo(s);
        const double rlow = table.FieldAsFloat("RLOW");
        const double rhigh = table.FieldAsFloat("RHIGH");
        std::array<double, 7> low{};
        for (size_t i = 0; i < low.size(); ++i) low[i] = table.FieldAsFloat(CapacityColumns[i]);
        table.SetRecNo(s + 1);
        for (size_t i = 0; i < flows.size(); ++i)
            flows[i] = Interpolate(rlow, rhigh, low[i], table.FieldAsFloat(CapacityColumns[i]), p1);
    }
    // The table holds standard ft3/h; the caller reads the capacities in its own
    // flow unit, as it reads the small sizes' flow.
    for (double& f : flows) f = engine_detail::Finite(f / FMF, "the regulator capacity");
    Data.flowP1AT2WC = flows[0];
    Data.flowP1AT4WC = flows[1];
    Data.flowP1AT8WC = flows[2];
    Data.flowP1ATHFPSI = flows[3];
    Data.flowP1AT1PSI = flows[4];
    Data.flowP1AT2PSI = flows[5];
    Data.flowP1AT3PSI = flows[6];

    std::string range;
    if (static_cast<double>(Flow) > Data.flowP1AT3PSI || N == 0) {
        range = FlowExceedsCapacity;
    } else {
        table.SetRecNo(s == 0 ? N : s);
        range = table.FieldAsString("RANGE");
    }
    Trangeandunit split;
    SplitRangeText(range, split);
    Data.Spring = split.Range;
    Data.Springunit = split.Rangeunit;
}

}  // namespace

void CalcBraxelext(const TEngineContext& context, int SizeIndex, int RangeRow, TCalcBraxelextdata& Data,
                   float SG, float SpecHeat, float Flow, float P1, float P2, float FMF) {
    TCalcBraxelextdata result;
    if (SizeIndex == 3 || SizeIndex == 4) {
        LargeSize(context, SizeIndex, RangeRow, result, Flow, P1, FMF);
    } else {
        result.selrange = RangeRow;
        SmallSize(result, SG, SpecHeat, P1, P2, FMF);
    }
    Data = std::move(result);
}
