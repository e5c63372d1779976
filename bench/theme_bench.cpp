// useTheme() per call, from one thread and from four at once, against the standard way of
// handing every thread a reference to one immutable snapshot: a C++20
// std::atomic<std::shared_ptr> load. (Qt has no shared pointer that several threads may load
// and replace at once.) Both sides take a counted reference and drop it again, as a caller
// that reads the theme does. The counter ns_per_call is the time of one call as each thread
// sees it (Google Benchmark's own time of a threaded case is the wall time over the calls of
// all threads together).
#include "corvane/material/styles.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace {

std::atomic<corvane::ThemePtr> &plainTheme()
{
    static std::atomic<corvane::ThemePtr> theme{corvane::useTheme()};
    return theme;
}

template <class Call>
void perCall(benchmark::State &state, Call call)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(call().get());
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["ns_per_call"] =
        benchmark::Counter(elapsed.count() / double(state.iterations()), benchmark::Counter::kAvgThreads);
}

void UseTheme_corvane(benchmark::State &state)
{
    corvane::useTheme(); // the first call may build the default theme
    perCall(state, [] { return corvane::useTheme(); });
}

void UseTheme_qt(benchmark::State &state)
{
    std::atomic<corvane::ThemePtr> &theme = plainTheme();
    perCall(state, [&theme] { return theme.load(); });
}

} // namespace

BENCHMARK(UseTheme_corvane)->Name("usetheme/corvane")->UseRealTime();
BENCHMARK(UseTheme_qt)->Name("usetheme/qt")->UseRealTime();
BENCHMARK(UseTheme_corvane)->Name("usetheme/corvane")->Threads(4)->UseRealTime();
BENCHMARK(UseTheme_qt)->Name("usetheme/qt")->Threads(4)->UseRealTime();
