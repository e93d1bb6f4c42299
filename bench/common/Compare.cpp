#include "Compare.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace bench {

std::string LoadAverages() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    if (!(file >> one >> five >> fifteen)) return "unknown";
    return one + " " + five + " " + fifteen;
}

double LoadAverage() { return std::atof(LoadAverages().c_str()); }

double Percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

void PrintRun(const RunFigures& r) {
    std::printf("  %-22s %8.0f req/s  server CPU %6.1f us/req  p50 %6.0f us  p99 %6.0f us  (%zu requests, %.2f s, "
                "load average %.2f)\n",
                r.name.c_str(), r.PerSecond(), r.CpuPerRequest(), r.p50, r.p99, r.requests, r.seconds, r.load);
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

namespace {
double Div(double a, double b) { return b > 0 ? a / b : 0; }

void Summary(const char* what, std::vector<double> v, const char* relation = nullptr, double target = 0) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    std::printf("    %-30s median %6.2f   range %.2f to %.2f", what, median, v.front(), v.back());
    if (relation) {
        const bool atMost = relation[0] == '<';
        const bool met = atMost ? median <= target : median >= target;
        std::printf("   target %s %.1f   %s", atMost ? "<=" : ">=", target, met ? "met" : "NOT MET");
    }
    std::printf("\n");
}
}  // namespace

void PrintRatioSummary(const std::vector<RunFigures>& bare, const std::vector<RunFigures>& real) {
    std::vector<double> cpu, throughput, p50, p99;
    for (std::size_t i = 0; i < bare.size() && i < real.size(); ++i) {
        cpu.push_back(Div(real[i].CpuPerRequest(), bare[i].CpuPerRequest()));
        throughput.push_back(Div(real[i].PerSecond(), bare[i].PerSecond()));
        p50.push_back(Div(real[i].p50, bare[i].p50));
        p99.push_back(Div(real[i].p99, bare[i].p99));
    }
    std::vector<double> loads;
    for (const RunFigures& r : real) loads.push_back(r.load);
    std::printf("    machine load average now (1, 5, 15 min): %s on %u hardware threads; over the runs %.2f to %.2f\n",
                LoadAverages().c_str(), std::thread::hardware_concurrency(),
                loads.empty() ? 0 : *std::min_element(loads.begin(), loads.end()),
                loads.empty() ? 0 : *std::max_element(loads.begin(), loads.end()));
    Summary("server CPU per request", cpu, "<=", 2.5);
    Summary("throughput", throughput, ">=", 0.5);
    Summary("p50 latency", p50);
    Summary("p99 latency", p99, "<=", 2.0);
}

void PrintComparison(const RunFigures& bare, const RunFigures& real) {
    PrintRun(bare);
    PrintRun(real);
    std::printf("  %s against %s:\n", real.name.c_str(), bare.name.c_str());
    auto div = Div;
    Ratio("server CPU per request", div(real.CpuPerRequest(), bare.CpuPerRequest()), "<=", 2.5);
    Ratio("throughput", div(real.PerSecond(), bare.PerSecond()), ">=", 0.5);
    Ratio("p50 latency", div(real.p50, bare.p50));
    Ratio("p99 latency", div(real.p99, bare.p99), "<=", 2.0);
}

}  // namespace bench
