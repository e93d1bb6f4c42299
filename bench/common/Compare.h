// Figures of one run against a server, and the comparison of the real
// program's run with the bare server's run in the same process, printed
// beside the targets. Times in microseconds, CPU per request in server CPU
// microseconds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

struct RunFigures {
    std::string name;
    std::size_t requests = 0;
    double seconds = 0;      // wall clock of the run
    double serverCpu = 0;    // seconds of server CPU over the run
    double p50 = 0, p99 = 0; // latency, us
    long failures = 0;       // requests without the expected answer
    double load = 0;         // the machine's 1-minute load average at the end of the run

    double PerSecond() const { return seconds > 0 ? static_cast<double>(requests) / seconds : 0; }
    double CpuPerRequest() const { return requests ? serverCpu * 1e6 / static_cast<double>(requests) : 0; }
};

// The machine's load averages over 1, 5 and 15 minutes as /proc/loadavg
// gives them ("2.03 1.50 0.98"), and the first alone; a reader judges the
// figures by them: on a busy machine every server waits for a core.
std::string LoadAverages();
double LoadAverage();

// p in [0, 1]; reorders v.
double Percentile(std::vector<double>& v, double p);

void PrintRun(const RunFigures& run);

// The ratios real/bare with the targets: server CPU per request at most
// 2.5 times, throughput at least 0.5 times, p99 at most 2 times the bare
// server's.
void PrintComparison(const RunFigures& bare, const RunFigures& real);

// The same ratios over repeated runs (bare[i] beside real[i]): median, lowest
// and highest of each, the median against the target.
void PrintRatioSummary(const std::vector<RunFigures>& bare, const std::vector<RunFigures>& real);

}  // namespace bench
