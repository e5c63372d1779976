// Benchmark entry: runs under a headless QApplication and, after the usual table, prints
// every pair "<name>/corvane" and "<name>/qt" as the ratio of their times.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nratios (corvane / plain Qt, lower is better):\n");
        for (const auto &[name, time] : m_times) {
            const auto slash = name.find("/corvane");
            if (slash == std::string::npos)
                continue;
            std::string plain = name;
            plain.replace(slash, 8, "/qt");
            if (auto it = m_times.find(plain); it != m_times.end() && it->second > 0)
                std::printf("  %-48s %.2fx\n", name.substr(0, slash).c_str(), time / it->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Every case warms up first, so that one-time costs (fonts, style caches) do not land in
    // whichever case happens to run first.
    std::vector<char *> args(argv, argv + argc);
    std::string warmup = "--benchmark_min_warmup_time=0.2";
    if (std::none_of(args.begin(), args.end(), [](const char *a) { return std::strstr(a, "min_warmup_time"); }))
        args.insert(args.begin() + 1, warmup.data());
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
