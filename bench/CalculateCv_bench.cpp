// One CalculateCv call per iteration for liquid, gas and steam, and the repeated
// recovery-factor correction (DCV) of a liquid on the sliding gate.
#include <benchmark/benchmark.h>

#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/MiscCalcs.h"

namespace {

class BenchSession : public IEngineSession {
public:
    int valveID = 2;
    bool fpError = false;
    int GetIdentity() const override { return 3; }
    int GetValveID() const override { return valveID; }
    bool GetGageP() const override { return true; }
    double GetSuperheatfactor() const override { return 1.0; }
    void SetFpError(bool v) override { fpError = v; }
    bool GetFpError() const override { return fpError; }
    int GetMultiRange() const override { return 0; }
    void SetMultiRange(int) override {}
    int GetRangeselection() const override { return 0; }
    void SetRangeselection(int) override {}
    plat::table::Table& EngineTable(const char*) override { throw EEngineError("no tables in the benchmark"); }
};

TCvCalc Base(int fluid) {
    TCvCalc c;
    c.P1 = 100;
    c.P2 = 50;
    c.FMF = 1;
    c.PMF = 1;
    c.ValveSize = 2;
    c.UpDiam = 3;
    c.DownDiam = 3;
    c.ListCv = 46;
    c.TabFe = 0.8;
    c.Fluid = fluid;
    c.CalcforCv = true;
    c.InTemp = 60;
    return c;
}

void Run(benchmark::State& state, TCvCalc calc, int valveID) {
    BenchSession session;
    session.valveID = valveID;
    EngineSessionScope scope(session);
    for (auto _ : state) {
        TCvCalc c = calc;
        c.CalculateCv();
        benchmark::DoNotOptimize(c.CalculatedCv);
    }
}

void BM_CalculateCv_Liquid(benchmark::State& state) {
    TCvCalc c = Base(FluidLiquid);
    c.Flow = 100;
    c.SG = 1;
    c.VP = 0.256;
    c.CP = 3206;
    c.Visc = 1;
    Run(state, c, 2);
}

void BM_CalculateCv_Gas(benchmark::State& state) {
    TCvCalc c = Base(FluidGas);
    c.P2 = 0;  // choked
    c.Flow = 10000;
    c.SG = 1;
    c.SpecHeat = 1.4;
    c.Compress = 1;
    Run(state, c, 2);
}

void BM_CalculateCv_Steam(benchmark::State& state) {
    TCvCalc c = Base(FluidSteam);
    c.Flow = 1000;
    c.InTemp = 338;
    Run(state, c, 2);
}

void BM_CalculateCv_DCV(benchmark::State& state) {
    TCvCalc c = Base(FluidLiquid);
    c.Flow = 100;
    c.SG = 1;
    c.VP = 0.256;
    c.CP = 3206;
    c.Visc = 1;
    c.TabFe = 0.6;
    c.SGstyle = TValvestyle::DCV;
    Run(state, c, 1);
}

}  // namespace

BENCHMARK(BM_CalculateCv_Liquid);
BENCHMARK(BM_CalculateCv_Gas);
BENCHMARK(BM_CalculateCv_Steam);
BENCHMARK(BM_CalculateCv_DCV);
BENCHMARK_MAIN();
