/*
 * Runs one table of positions through the phase lookup and compares whole phases, so the kind, the
 * climb and the metres must all match.
 */
#include "ride/courses/ClimbPhase.h"

#include "ride/courses/Route.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Fields not set here keep their defaults, so climbs in the table differ only by foot, top and
// index.
Climb climbFrom(double start, double end, int index)
{
    Climb climb;
    climb.index = index;
    climb.startMeters = start;
    climb.endMeters = end;
    return climb;
}

TEST(ClimbPhaseTest, OnAheadOrNone)
{
    Route loop;
    loop.loop = true;
    loop.lengthMeters = 1000;
    // Copied from the loop, so the two routes differ only in whether distances wrap.
    Route line = loop;
    line.loop = false;
    const Climb early = climbFrom(100, 300, 0);
    const Climb late = climbFrom(600, 800, 1);
    struct Case {
        const Route* route;
        std::vector<Climb> climbs;
        double p;
        double lookahead;
        ClimbPhase phase;
    };
    // The lookahead is inclusive: 200 m reaches a foot 200 m away, 199 m does not. With the climbs
    // listed as late then early, at 350 both are in reach, 250 m ahead and 750 m after wrapping,
    // and the nearer wins. Where two climbs share a foot or overlap, the first listed is taken.
    const Case cases[] = {
        {&loop, {early}, 950, 200, ClimbPhase::ahead(early, 150)}, // across the start line
        {&line, {early}, 950, 200, ClimbPhase::noClimb()},
        {&loop, {early}, 150, 200, ClimbPhase::on(early, 50)},
        {&loop, {early}, 100, 200, ClimbPhase::on(early, 0)},
        {&loop, {early}, 300, 200, ClimbPhase::noClimb()}, // the top is no longer on it
        {&loop, {early, late}, 400, 200, ClimbPhase::ahead(late, 200)},
        {&loop, {early, late}, 400, 199, ClimbPhase::noClimb()},
        {&loop, {late, early}, 350, 1000, ClimbPhase::ahead(late, 250)},
        {&loop, {climbFrom(500, 700, 0), climbFrom(500, 600, 1)}, 450, 100, ClimbPhase::ahead(climbFrom(500, 700, 0), 50)},
        {&loop, {climbFrom(100, 700, 0), climbFrom(200, 300, 1)}, 250, 100, ClimbPhase::on(climbFrom(100, 700, 0), 150)},
        {&loop, {}, 150, 200, ClimbPhase::noClimb()},
    };
    for (const Case& c : cases) {
        RoutePosition position;
        position.lapDistanceMeters = c.p;
        position.distanceMeters = c.p + 3000; // only the lap distance counts
        EXPECT_EQ(ClimbPhase::at(c.climbs, *c.route, position, c.lookahead), c.phase) << c.p;
    }
}

} // namespace
} // namespace tarvik
