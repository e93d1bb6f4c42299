// One CalculateCv call per iteration for liquid, gas and steam, and the repeated
// recovery-factor correction (DCV) of a liquid on the sliding gate.
#include <benchmark/benchmark.h>

#include "engine/MiscCalcs.h"

namespace {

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

void Run(benchmark::State& state, TCvCalc calc, TValveFamily valveID) {
    TEngineContext context;  // gauge entry, no superheat, no tables
    context.ValveID = valveID;
    for (auto _ : state) {
        TCvCalc c = calc;
        c.CalculateCv(context);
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
    Run(state, c, GlobeValve);
}

void BM_CalculateCv_Gas(benchmark::State& state) {
    TCvCalc c = Base(FluidGas);
    c.P2 = 0;  // choked
    c.Flow = 10000;
    c.SG = 1;
    c.SpecHeat = 1.4;
    c.Compress = 1;
    Run(state, c, GlobeValve);
}

void BM_CalculateCv_Steam(benchmark::State& state) {
    TCvCalc c = Base(FluidSteam);
    c.Flow = 1000;
    c.InTemp = 338;
    Run(state, c, GlobeValve);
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
    Run(state, c, SlidingGateValve);
}

}  // namespace

BENCHMARK(BM_CalculateCv_Liquid);
BENCHMARK(BM_CalculateCv_Gas);
BENCHMARK(BM_CalculateCv_Steam);
BENCHMARK(BM_CalculateCv_DCV);
BENCHMARK_MAIN();
