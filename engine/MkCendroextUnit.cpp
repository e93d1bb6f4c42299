#include "engine/MkCendroextUnit.h"

#include <cmath>
#include <vector>

#include "engine/CalcHelpers.h"
#include "engine/EngineMath.h"
#include "platform/table/Table.h"

namespace {

constexpr double WcPerPsi = 27.7777;   // this routine's own constant
constexpr double RatedGasSG = 0.97;    // the gas the table capacities hold for

// Capacity columns and their inlet pressures, psig.
constexpr int ColumnCount = 11;
constexpr double ColumnP[ColumnCount] = {2, 3, 5, 10, 15, 20, 25, 30, 40, 50, 60};
constexpr const char* ColumnName[ColumnCount] = {"P1AT2",  "P1AT3",  "P1AT5",  "P1AT10",
                                                  "P1AT15", "P1AT20", "P1AT25", "P1AT30",
                                                  "P1AT40", "P1AT50", "P1AT60"};

// Index of the lower column of the band P1 lies in; -1 when in none. The first band
// is closed at both ends, the others open below.
int InletBand(float P1) {
    if (P1 >= ColumnP[0] && P1 <= ColumnP[1]) return 0;
    for (int i = 1; i + 1 < ColumnCount; ++i)
        if (P1 > ColumnP[i] && P1 <= ColumnP[i + 1]) return i;
    return -1;
}

struct Row {
    double rlow, rhigh, p1low, p1high, setpoint;
    bool low;           // an "l" row: one that can be chosen
    std::string range;  // as stored
    double c;           // capacity at the inlet pressure
    bool hasCapacity = false;
    double capacity = 0;  // at the set point
    bool holds = false;     // holds the set point and takes the inlet pressure
    bool feasible = false;  // and meets the demand
};

// Range-set codes for two feasible rows, in the order they are tested.
struct PairCode {
    int a, b, code;
};
constexpr PairCode PairCodes[] = {{1, 2, 1}, {4, 6, 2}, {4, 8, 4}, {12, 14, 6}, {6, 8, 7}, {8, 10, 8}};

}  // namespace

void SplitRangeText(const std::string& Text, Trangeandunit& Result) {
    // The value ends one blank before the unit.
    auto valueBefore = [&](size_t pos) { return Text.substr(0, pos >= 1 ? pos - 1 : 0); };
    if (size_t p = Text.find("in"); p != std::string::npos) {
        Result.Range = valueBefore(p);
        Result.Rangeunit = "in. W.C.";
    } else if (size_t q = Text.find("psi"); q != std::string::npos) {
        Result.Range = valueBefore(q);
        Result.Rangeunit = "psi";
    } else {
        Result.Range = FlowExceedsCapacity;
        Result.Rangeunit.clear();
    }
}

void CalcCendroext(const TEngineContext& context, int SizeIndex, int Rangeselection, TCalcCendroextdata& Data,
                   float SG, float Flow, float P1, float P2, float FMF) {
    const double SP = P2 / WcPerPsi;
    plat::table::Table& table = context.Table(SizeIndex == 3 ? "GasCendro_15DataSet" : "GasCendro_20DataSet");
    const int N = table.RecordCount();

    const int band = InletBand(P1);
    const double a = band >= 0 ? ColumnP[band] : 0;
    const double b = band >= 0 ? ColumnP[band + 1] : 0;

    std::vector<Row> rows(N + 1);  // by record number; [0] unused
    for (int r = 1; r <= N; ++r) {
        table.SetRecNo(r);
        Row& row = rows[r];
        row.rlow = table.FieldAsFloat("RLOW");
        row.rhigh = table.FieldAsFloat("RHIGH");
        row.p1low = table.FieldAsFloat("P1LOW");
        row.p1high = table.FieldAsFloat("P1HIGH");
        row.setpoint = table.FieldAsFloat("SETPOINT");
        row.low = table.FieldAsString("RANGEINDEX").starts_with('l');
        row.range = table.FieldAsString("RANGE");
        const double A = band >= 0 ? table.FieldAsFloat(ColumnName[band]) : 0;
        const double B = band >= 0 ? table.FieldAsFloat(ColumnName[band + 1]) : 0;
        row.c = Interpolate(a, b, A, B, P1);
    }

    // Capacity at the set point: row 1 stands alone, every other "l" row is read
    // together with its "h" row after it. An "l" row without one has no capacity.
    // A zero or negative SG, or a zero FMF, is an error, not a range that fails to hold.
    const double F = engine_detail::Finite(std::sqrt(RatedGasSG / SG) / FMF, "the regulator capacity");
    std::vector<int> feasible;
    bool holdsSetPoint = false, takesInlet = false;
    for (int r = 1; r <= N; ++r) {
        Row& row = rows[r];
        if (!row.low) continue;
        if (r == 1) {
            row.capacity = row.c;
            row.hasCapacity = true;
        } else if (r < N) {
            row.capacity = Interpolate(row.setpoint, rows[r + 1].setpoint, row.c, rows[r + 1].c, SP);
            row.hasCapacity = true;
        }
        const bool setPoint = row.hasCapacity && row.rlow < SP && SP < row.rhigh;
        const bool inlet = row.p1low < P1 && P1 < row.p1high;
        holdsSetPoint = holdsSetPoint || setPoint;
        takesInlet = takesInlet || (setPoint && inlet);
        row.holds = setPoint && inlet;
        row.feasible = row.holds && F * row.capacity >= Flow;
        if (row.feasible) feasible.push_back(r);
    }

    const int K = static_cast<int>(feasible.size());
    int multiRange = K;
    int chosen = 0;
    auto isFeasible = [&](int r) { return r >= 1 && r <= N && rows[r].feasible; };
    if (K == 1) {
        chosen = feasible[0];
        Rangeselection = chosen;
    } else if (K == 2) {
        chosen = Rangeselection;
        multiRange = 0;
        for (const PairCode& p : PairCodes)
            if (feasible[0] == p.a && feasible[1] == p.b) {
                multiRange = p.code;
                break;
            }
    } else if (K == 3) {
        chosen = Rangeselection;
        if (isFeasible(4) && isFeasible(6) && isFeasible(8))
            multiRange = 3;
        else if (isFeasible(4) && isFeasible(8) && isFeasible(10))
            multiRange = 5;
        else
            multiRange = 3;
    }
    Data.NoRange = !holdsSetPoint ? TCendroNoRange::SetPoint
                   : !takesInlet  ? TCendroNoRange::InletPressure
                                  : TCendroNoRange::None;
    Data.MultiRange = multiRange;
    Data.Rangeselection = Rangeselection;
    Data.Feasible = K;

    // A capacity is reported for a chosen row that meets the demand. When no row
    // meets it, the user still learns what the regulator passes: the chosen row's
    // capacity when that row holds, else the largest of the rows that hold.
    auto holds = [&](int r) { return r >= 1 && r <= N && rows[r].holds; };
    int reported = isFeasible(chosen) ? chosen : 0;
    if (K == 0) {
        if (holds(Rangeselection)) {
            reported = Rangeselection;
        } else {
            for (int r = 1; r <= N; ++r)
                if (holds(r) && (reported == 0 || rows[r].capacity > rows[reported].capacity)) reported = r;
        }
    }
    Data.selrange = reported;
    Data.flow = reported != 0 ? engine_detail::Finite(F * rows[reported].capacity, "the regulator capacity") : 0;
    Data.P1max = b;

    const std::string range = isFeasible(Rangeselection) ? rows[Rangeselection].range : FlowExceedsCapacity;
    Trangeandunit split;
    SplitRangeText(range, split);
    Data.Range = split.Range;
    Data.Rangeunit = split.Rangeunit;
}
