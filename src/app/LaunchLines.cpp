/*
 * Draws a launch line from those that differ from the stored one and stores it for the next draw,
 * going on when either store access fails.
 */
#include "app/LaunchLines.h"
#include "foundation/FailureNote.h"

#include <random>

namespace tarvik {

const std::vector<std::string>& LaunchLines::all()
{
    static const std::vector<std::string> lines {
        "Your bike missed you.",
        "Going nowhere never felt so good.",
        "Same room. New personal best.",
        "Big rides. Zero traffic.",
        "All the effort. None of the scenery.",
        "The couch will still be there after.",
        "No headwinds. No excuses.",
        "Today\u2019s route: right here.",
        "Your fan is your biggest fan.",
        "Legs loading\u2026",
        "Go absolutely nowhere. Give it everything.",
        "At least you can\u2019t get lost.",
    };
    return lines;
}

std::string LaunchLines::pick(KeyValueStore& defaults)
{
    std::optional<std::string> last;
    try {
        last = defaults.read(lastTaglineKey);
    } catch (...) {
        FailureNote::caught("read last tagline");
        last.reset();
    }
    // Pointers into the static list, which stays in place until the program ends, so only the
    // chosen text is copied.
    std::vector<const std::string*> candidates;
    // An empty optional differs from every line, so with nothing stored all twelve qualify.
    for (const auto& line : all())
        if (line != last)
            candidates.push_back(&line);

    std::random_device systemRandom;
    // The upper bound is inclusive. The lines are distinct, so at most one is left out and 11 or
    // 12 remain; the subtraction cannot wrap.
    std::uniform_int_distribution<std::size_t> index(0, candidates.size() - 1);
    const std::string chosen = *candidates[index(systemRandom)];
    try {
        defaults.write(lastTaglineKey, chosen);
    } catch (...) {
        FailureNote::caught("keep the launch line");
        // Only the variety of the next launch suffers.
    }
    return chosen;
}

} // namespace tarvik
