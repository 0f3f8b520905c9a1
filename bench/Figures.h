// The figures of ./run bench: each figure is a pair of Google benchmarks run in the same
// process, ours and its baseline, reported as one line
//   <figure>: ours <time> baseline <time> ratio <r> goal <= <g>   (ours / baseline)
//   <figure>: ours <time> baseline <time> ratio <r> goal >= <g>   (speed-up: baseline / ours)
//   <figure>: ours <time> baseline <time> ratio <r>                (a comparison, no goal)
// Memory figures are plain lines; each figure may say in one line what its baseline does
//   Baseline: <figure>: <what>
// Lines are printed and appended to --figures=<file>.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// None: a comparison, printed without a goal.
enum class Goal { AtMost, AtLeast, None };

struct Figure {
    std::string name;
    Goal goal;
    double target;
    std::string baseline;  // what the baseline does, one line
};

inline std::vector<Figure>& Figures() {
    static std::vector<Figure> figures;
    return figures;
}

inline std::vector<std::string>& ExtraLines() {
    static std::vector<std::string> lines;
    return lines;
}

using Body = std::function<void(benchmark::State&)>;

// Registers "<name>/ours" and "<name>/baseline"; iterations 0 lets the library choose
// (a slow plain loop runs a fixed few times).
inline void AddFigure(const std::string& name, Goal goal, double target, Body ours, Body baseline,
                      int oursIterations = 0, int baselineIterations = 0) {
    Figures().push_back({name, goal, target, {}});
    const struct {
        const char* suffix;
        Body body;
        int iterations;
    } parts[] = {{"/ours", ours, oursIterations}, {"/baseline", baseline, baselineIterations}};
    for (const auto& part : parts) {
        auto* b = benchmark::RegisterBenchmark((name + part.suffix).c_str(), part.body);
        b->Unit(benchmark::kMillisecond)->UseRealTime();
        // Other work on the machine comes and goes: the median of several runs counts.
        if (part.iterations > 0)
            b->Iterations(part.iterations);
        else
            b->Repetitions(5)->ReportAggregatesOnly(true);
    }
}

// What the baselines of rows printed as plain lines do, by row name.
inline std::vector<std::pair<std::string, std::string>>& LineBaselines() {
    static std::vector<std::pair<std::string, std::string>> baselines;
    return baselines;
}

// Says what the baseline of the figure registered as name does (or of a plain line's
// row of that name).
inline void DescribeBaseline(const std::string& name, const std::string& what) {
    bool found = false;
    for (Figure& f : Figures())
        if (f.name == name) {
            f.baseline = what;
            found = true;
        }
    if (!found) LineBaselines().emplace_back(name, what);
}

inline void AddLine(const std::string& line) {
    ExtraLines().push_back(line);
}

inline std::string Time(double seconds) {
    char text[32];
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    return text;
}

inline std::string Bytes(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", bytes / (1024.0 * 1024.0));
    return text;
}

// Console output as usual, and the real time per iteration of every run kept by name.
class Collector : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred) continue;
            seconds[run.run_name.function_name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

inline std::string FigureLine(const Figure& f, double ours, double baseline) {
    const double ratio = f.goal == Goal::AtLeast ? baseline / ours : ours / baseline;
    char text[64];
    if (f.goal == Goal::None)
        std::snprintf(text, sizeof text, " ratio %.2f", ratio);
    else
        std::snprintf(text, sizeof text, " ratio %.2f goal %s %g", ratio,
                      f.goal == Goal::AtMost ? "<=" : ">=", f.target);
    return f.name + ": ours " + Time(ours) + " baseline " + Time(baseline) + text;
}

// Runs every registered benchmark, then prints the figures and appends them to the file
// named by --figures=<file>. Returns the process exit code.
inline int RunFigures(int argc, char** argv, const std::function<void()>& afterRuns = {}) {
    std::string out;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--figures=", 0) == 0)
            out = arg.substr(10);
        else
            rest.push_back(argv[i]);
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    if (afterRuns) afterRuns();

    std::vector<std::string> lines;
    for (const Figure& f : Figures()) {
        const auto ours = collector.seconds.find(f.name + "/ours");
        const auto base = collector.seconds.find(f.name + "/baseline");
        if (ours == collector.seconds.end() || base == collector.seconds.end()) continue;
        lines.push_back(FigureLine(f, ours->second, base->second));
    }
    for (const std::string& line : ExtraLines())
        lines.push_back(line);
    for (const Figure& f : Figures())
        if (!f.baseline.empty()) lines.push_back("Baseline: " + f.name + ": " + f.baseline);
    for (const auto& [name, what] : LineBaselines())
        lines.push_back("Baseline: " + name + ": " + what);
    std::printf("\n");
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    if (!out.empty()) {
        std::ofstream file(out, std::ios::app);
        for (const std::string& line : lines)
            file << line << "\n";
        if (!file) return 1;
    }
    return 0;
}

}  // namespace bench
