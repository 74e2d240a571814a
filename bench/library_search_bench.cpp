// Search as you type over a library of 2,000 workouts: each keystroke runs the query over the
// cached entries (the matches the page shows, and its tab counts).

#include "library/desk/DeskLibraryQuery.h"
#include "training/WorkoutBlock.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tarvik;

// Builds 2,000 workouts from ten names, 200 of each, with the index appended to keep names and ids
// distinct. The entries are prepared here once, and both benchmarks call this ahead of their
// loops, so that preparation is not timed.
DeskLibraryEntries library()
{
    const char* names[] = {"Sweet spot", "Tempo", "VO2 max", "Recovery spin", "Endurance", "Over-unders", "Sprint ladder",
                           "Threshold", "Ramp builder", "Long Z2"};
    std::vector<CatalogWorkout> items;
    for (int i = 0; i < 2000; ++i) {
        Workout w;
        w.name = std::string(names[i % 10]) + " " + std::to_string(i);
        w.description = "Warm up, then blocks of work with easy spinning between, and a cool-down.";
        // The work interval runs from 300 to 660 s in steps of a minute, so whole workouts last 34
        // to 52 minutes. For i = 10 it is 300 + 3 * 60 = 480 s, and 600 + 3 * (480 + 180) = 2,580
        // s, or 43 minutes.
        w.blocks = {WorkoutBlock::steady(600, 0.55), WorkoutBlock::repeated(3, {WorkoutBlock::steady(300 + i % 7 * 60, 0.9),
                                                                                WorkoutBlock::steady(180, 0.5)})};
        CatalogWorkout item = CatalogWorkout::builtIn("remote:" + std::to_string(i), w);
        item.likeCount = i % 97;
        item.author = "Velmora";
        items.push_back(std::move(item));
    }
    return makeDeskLibraryEntries(items);
}

void searchAsYouType(benchmark::State& state)
{
    const DeskLibraryEntries entries = library();
    const DeskLibraryQuery::SavedTest saved = [](const CatalogWorkout&) { return false; };
    const std::string typed = "45 min sweet";
    std::size_t at = 0;
    for (auto _ : state) {
        DeskLibraryQuery query;
        // Types one character more in each pass: "4", "45", up to all 12 characters, then "4"
        // again. The text is never empty, and the reported time is an average over short and long
        // queries.
        query.text = typed.substr(0, 1 + at % typed.size());
        ++at;
        benchmark::DoNotOptimize(query.matches(entries, saved));
    }
}
BENCHMARK(searchAsYouType)->Unit(benchmark::kMillisecond);

void keystrokeWithCounts(benchmark::State& state)
{
    const DeskLibraryEntries entries = library();
    const DeskLibraryQuery::SavedTest saved = [](const CatalogWorkout&) { return false; };
    for (auto _ : state) {
        DeskLibraryQuery query;
        // The text stays fixed here, unlike in searchAsYouType, so each pass costs the same: one
        // search plus one count of the tabs for the same query.
        query.text = "tempo";
        benchmark::DoNotOptimize(query.matches(entries, saved));
        benchmark::DoNotOptimize(query.tabCounts(entries, saved));
    }
}
BENCHMARK(keystrokeWithCounts)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
