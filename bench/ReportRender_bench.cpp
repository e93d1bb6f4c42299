// A one-page sizing-style report (about 80 components) and a six-case table,
// each rendered to a PDF file. Target: under 30 ms per document.
#include "platform/report/RvProject.h"
#include "platform/report/RvSystem.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <sys/resource.h>
#include <cstdlib>
#include <thread>
#include <vector>
#include <filesystem>
#include <fstream>
#include <string>

using namespace plat::report;

namespace {

struct Scratch {
    std::filesystem::path dir;
    Scratch() {
        std::string t = (std::filesystem::temp_directory_path() / "orvix-bench-XXXXXX").string();
        if (!mkdtemp(t.data())) std::abort();
        dir = t;
        WriteLetterhead("TalvernLH.png", 0.68, 0.07, 0.13);
        WriteLetterhead("QuenzaLH.png", 0.1, 0.3, 0.6);
        WriteLetterhead("TesselLH.png", 0.2, 0.5, 0.2);
        std::ofstream(dir / "orvixtestTZKCv.rav") << ProjectJson();
    }
    ~Scratch() { std::filesystem::remove_all(dir); }

    void WriteLetterhead(const char* name, double r, double g, double b) const {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 900, 120);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_write_to_png(s, (dir / name).c_str());
        cairo_surface_destroy(s);
    }

    static std::string Text(const std::string& name, double left, double top, const std::string& extra) {
        return R"({"kind": "text", "name": ")" + name + R"(", "left": )" + std::to_string(left) + R"(, "top": )" +
               std::to_string(top) + R"(, "width": 3.5)" + extra + "},\n";
    }

    static std::string ProjectJson() {
        std::string c;
        for (const char* lh : {"TalvernLH", "QuenzaLH", "TesselLH"})
            c += std::string(R"({"kind": "picture", "name": ")") + lh + R"(", "left": 0.5, "top": 0.4, "width": 7.5, )" +
                 R"("height": 1, "file": ")" + lh + R"(.png", "visible": false},)" + "\n";
        c += R"({"kind": "rect", "name": "Frame", "left": 0.4, "top": 1.6, "width": 7.7, "height": 7.4, "fill": "#F1E6C2"},)";
        c += R"({"kind": "line", "name": "Rule1", "left": 0.5, "top": 5.2, "width": 7.5, "height": 0},)";
        c += R"({"kind": "line", "name": "Rule2", "left": 0.5, "top": 8.9, "width": 7.5, "height": 0},)";
        for (int i = 0; i < 36; ++i) {
            const double top = 1.7 + (i % 18) * 0.19;
            const double left = i < 18 ? 0.5 : 4.3;
            c += Text("Label" + std::to_string(i), left, top + (i >= 18 ? 3.6 : 0), R"(, "text": "Caption )" +
                      std::to_string(i) + R"(:", "font": {"bold": true}, "width": 1.6)");
            c += Text("Value" + std::to_string(i), left + 1.7, top + (i >= 18 ? 3.6 : 0), R"(, "width": 1.9)");
        }
        for (int i = 0; i < 6; ++i)
            c += Text("Param" + std::to_string(i), 0.5 + i * 1.25, 9.1, R"(, "width": 1.2, "param": "P)" +
                      std::to_string(i) + R"(", "align": "center")");
        c += R"({"kind": "memo", "name": "Memo2", "left": 0.5, "top": 9.4, "width": 7.5, "height": 1.2, "font": {"size": 9}})";
        return R"({"reports": [{"name": "Report1", "page": {"width": 8.5, "height": 11, "components": [)" + c + "]}}]}";
    }
};

// Renders the scratch report once; milliseconds.
double RenderOnce(const std::string& projectFile, const std::string& out) {
    const auto t0 = std::chrono::steady_clock::now();
    TRvProject project;
    project.ProjectFile = projectFile;
    project.SelectReport("Report1");
    TRavePage& page = project.FindPage("Report1.Page1");
    page.FindPicture("TalvernLH").Visible = true;
    for (int i = 0; i < 36; ++i) page.FindText("Value" + std::to_string(i)).Text = "12.3456 gpm F\u029F 60 \u00B0F";
    project.ExecuteReport("Report1", out);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double CpuMs(int who) {
    rusage u{};
    getrusage(who, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

long MinorFaults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

// The first documents after a start, made as the server makes them: on
// threads that live side by side (each with its own allocator arena), one
// document at a time. "first_ms" (each thread's first document after the
// start-up warm-up, CPU) should be close to "later_ms" (their second);
// "first_faults" and "later_faults" are page faults per document.
// "warmup_ms" is the warm-up's wall time, "warmup_cpu_ms" its CPU time.
// Registered first, so it runs in a process that has rendered nothing yet.
void BM_FirstDocumentsAfterStart(benchmark::State& state) {
    Scratch scratch;
    const std::string file = (scratch.dir / "orvixtestTZKCv.rav").string();
    const std::string out = (scratch.dir / "OrvixReport1.pdf").string();
    constexpr int kThreads = 4;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double cpu0 = CpuMs(RUSAGE_SELF);
        const DocumentWarmUp warmUp(file, kThreads);
        std::mutex turnLock;
        std::condition_variable turnChanged;
        int warmed = 0;
        int turn = -1;  // documents made so far, -1 while warming; thread t makes documents t and t + kThreads
        double ms[2] = {0, 0}, faults[2] = {0, 0};
        std::vector<std::thread> threads;
        // As the server's document threads: each warms itself as it starts.
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                warmUp.OnThisThread();
                {
                    std::lock_guard lock(turnLock);
                    ++warmed;
                    turnChanged.notify_all();
                }
                for (int round = 0; round < 2; ++round) {
                    std::unique_lock lock(turnLock);
                    turnChanged.wait(lock, [&] { return turn == t + round * kThreads; });
                    const double cpu = CpuMs(RUSAGE_THREAD);
                    const long faulted = MinorFaults();
                    RenderOnce(file, out);
                    ms[round] += CpuMs(RUSAGE_THREAD) - cpu;
                    faults[round] += static_cast<double>(MinorFaults() - faulted);
                    ++turn;
                    turnChanged.notify_all();
                }
            });
        {
            std::unique_lock lock(turnLock);
            turnChanged.wait(lock, [&] { return warmed == kThreads; });
            state.counters["warmup_cpu_ms"] = CpuMs(RUSAGE_SELF) - cpu0;
            state.counters["warmup_ms"] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            turn = 0;
            turnChanged.notify_all();
        }
        for (auto& t : threads) t.join();
        state.counters["first_ms"] = ms[0] / kThreads;
        state.counters["later_ms"] = ms[1] / kThreads;
        state.counters["first_faults"] = faults[0] / kThreads;
        state.counters["later_faults"] = faults[1] / kThreads;
    }
}
BENCHMARK(BM_FirstDocumentsAfterStart)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProjectReportToPdf(benchmark::State& state) {
    Scratch scratch;
    TRvProject project;
    project.ProjectFile = (scratch.dir / "orvixtestTZKCv.rav").string();
    const std::string out = (scratch.dir / "OrvixReport1234.pdf").string();
    for (auto _ : state) {
        project.SelectReport("Report1");
        TRavePage& page = project.FindPage("Report1.Page1");
        page.FindPicture("TalvernLH").Visible = true;
        for (int i = 0; i < 36; ++i)
            page.FindText("Value" + std::to_string(i)).Text = "12.3456 gpm (" + std::to_string(i) + ") F\u029F 60 \u00B0F";
        for (int i = 0; i < 6; ++i) project.SetParam("P" + std::to_string(i), "(4.2) 1.3 ft/s");
        page.FindMemo("Memo2").Text =
            "Sizing Recommendations:\r\n\r\nFor PRV\u2019s size to 70% capacity - BPRV\u2019s size to 50% capacity - "
            "DCV\u2019s size to 90% capacity\r\nFor MOV\u2019s size to 90% capacity - TCV\u2019s size to 90% capacity "
            "\u2013 Piloted Valves size to 90% capacity";
        project.ExecuteReport("Report1", out);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out));
}
BENCHMARK(BM_ProjectReportToPdf)->Unit(benchmark::kMillisecond);

void BM_MultiCaseTableToPdf(benchmark::State& state) {
    Scratch scratch;
    TRvSystem system;
    system.Orientation = poLandscape;
    system.OutputFileName = (scratch.dir / "testReport1234.pdf").string();
    const char* rows[] = {"Material", "Fluid", "Flow", "Calc Cv", "Size", "P1", "P2", "Up Diam.", "Down Diam.",
                          "Velocity (Up) Down", "Travel", "Noise", "Warnings"};
    system.OnPrint = [&](TRvSystem&, TBaseReport& r) {
        r.SetFont("Arial", 15);
        r.Bold(true);
        r.PrintHeader("Multi-Case Report", pjCenter);
        r.NewLine();
        r.NewLine();
        r.ClearTabs();
        r.SetFont("Arial", 10);
        r.Bold(false);
        r.SetPen(clBlack, psSolid, 1, pmCopy);
        for (int table = 0; table < 2; ++table) {
            r.ClearTabs();
            r.AdjustLine();
            r.SetTab(0.25, pjCenter, 1.25, 0, BOXLINEALL, 0);
            for (int k = 0; k < 3; ++k) r.SetTab(NA, pjCenter, 3.08, 0, BOXLINEALL, 0);
            r.Bold(true);
            r.Tab(NA, NA, NA, NA, 5);
            r.Print("Parameter");
            for (int k = 0; k < 3; ++k) {
                r.Tab(NA, NA, NA, NA, 5);
                r.Print("Case " + std::to_string(table * 3 + k + 1));
            }
            r.NewLine();
            for (const char* row : rows) {
                r.Bold(false);
                r.TabJustify(tjCenter);
                r.Tab(NA, NA, NA, NA, NA);
                r.Print(row);
                for (int k = 0; k < 3; ++k) {
                    r.Tab(NA, NA, NA, NA, NA);
                    r.Print("123.45 gpm");
                }
                r.NewLine();
            }
            r.NewLine();
            r.NewLine();
        }
    };
    for (auto _ : state) system.Execute();
}
BENCHMARK(BM_MultiCaseTableToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
