// Benchmark entry: runs under a headless QApplication and, after the usual table, prints
// every pair "<name>/corvane" and "<name>/qt" as the ratio of their times, and every pair
// "<name>/warm" and "<name>/cold" (a restyle served from the caches against one that builds
// everything). With repetitions the ratio is that of the medians.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            // In seconds, so that the two sides of a pair may use different units.
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            Time &t = m_times[run.run_name.str()];
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                t = {seconds, true};
            else if (run.run_type == Run::RT_Iteration && !t.median)
                t.seconds = seconds; // the last repetition, until a median arrives
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        printPairs("corvane / plain Qt", "/corvane", "/qt");
        printPairs("warm / cold restyle", "/warm", "/cold");
    }

private:
    struct Time
    {
        double seconds = 0;
        bool median = false;
    };

    void printPairs(const char *title, const std::string &over, const std::string &under) const
    {
        bool any = false;
        for (const auto &[name, time] : m_times) {
            const auto at = name.find(over);
            if (at == std::string::npos)
                continue;
            std::string other = name;
            other.replace(at, over.size(), under);
            const auto it = m_times.find(other);
            if (it == m_times.end() || it->second.seconds <= 0)
                continue;
            if (!std::exchange(any, true))
                std::printf("\nratios (%s, lower is better):\n", title);
            std::string label = name;
            label.erase(at, over.size());
            std::printf("  %-48s %.2fx\n", label.c_str(), time.seconds / it->second.seconds);
        }
    }

    std::map<std::string, Time> m_times;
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
