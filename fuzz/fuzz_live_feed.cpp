// Fuzz target: the backend's live feed of riders on a course, as the sign-in page reads it. The
// first byte picks the course the page asked about; the rest is the answer's body. An answer is
// either unreadable or a list of riders whose places and speeds are numbers the world can move;
// the count is the list's length, and only for an answer about the course asked for.
#include "FuzzInput.h"
#include "desktop/courses/WorldLiveFeed.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarvik::WorldLiveFeed;
    tarvik::fuzz::FuzzInput input(data, size);
    static const std::string routes[] = {"harbour-loop", "alpine-climb", ""};
    const std::string& route = routes[input.byte() % 3];
    const std::string_view body = tarvik::fuzz::FuzzInput::text(input.rest());
    const std::optional<WorldLiveFeed::View> view = WorldLiveFeed::decode(body);
    const std::optional<int> count = WorldLiveFeed::count(body, route);
    if (!view) {
        if (count)
            tarvik::fuzz::fail("riders counted from an unreadable answer");
        return 0;
    }
    for (const WorldLiveFeed::Rider& rider : view->riders) {
        if (!std::isfinite(rider.d) || !std::isfinite(rider.v))
            tarvik::fuzz::fail("a rider placed or moving at a value that is no number");
    }
    if (view->routeId == route) {
        if (count != static_cast<int>(view->riders.size()))
            tarvik::fuzz::fail("a count other than the riders of the answer");
    } else if (count) {
        tarvik::fuzz::fail("riders counted from an answer about another course");
    }
    if (WorldLiveFeed::decode(body) != view)
        tarvik::fuzz::fail("the same answer read two ways");
    return 0;
}
