#include "Compare.h"

#include <algorithm>
#include <cstdio>

namespace bench {

double Percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

void PrintRun(const RunFigures& r) {
    std::printf("  %-22s %8.0f req/s  server CPU %6.1f us/req  p50 %6.0f us  p99 %6.0f us  (%zu requests, %.2f s)\n",
                r.name.c_str(), r.PerSecond(), r.CpuPerRequest(), r.p50, r.p99, r.requests, r.seconds);
}

namespace {
void Ratio(const char* what, double value, const char* relation = nullptr, double target = 0) {
    if (!relation) {
        std::printf("    %-30s %6.2f\n", what, value);
        return;
    }
    const bool atMost = relation[0] == '<';
    const bool met = atMost ? value <= target : value >= target;
    std::printf("    %-30s %6.2f   target %s %.1f   %s\n", what, value, atMost ? "<=" : ">=", target,
                met ? "met" : "NOT MET");
}
}  // namespace

void PrintComparison(const RunFigures& bare, const RunFigures& real) {
    PrintRun(bare);
    PrintRun(real);
    std::printf("  %s against %s:\n", real.name.c_str(), bare.name.c_str());
    auto div = [](double a, double b) { return b > 0 ? a / b : 0; };
    Ratio("server CPU per request", div(real.CpuPerRequest(), bare.CpuPerRequest()), "<=", 2.5);
    Ratio("throughput", div(real.PerSecond(), bare.PerSecond()), ">=", 0.4);
    Ratio("p50 latency", div(real.p50, bare.p50));
    Ratio("p99 latency", div(real.p99, bare.p99), "<=", 2.0);
}

}  // namespace bench
