/*
 * Checks lapLines on one 5000 m course, ridden as a loop and as a single stretch.
 */
#include "ride/courses/RouteWindow.h"

#include "ride/courses/Route.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

TEST(RouteWindowTest, LapLines)
{
    Route loop;
    loop.loop = true;
    loop.lengthMeters = 5000;
    Route line = loop;
    line.loop = false;
    struct Case {
        const Route* route;
        double from;
        double to;
        std::vector<double> lines;
    };
    // On the loop both ends of the window count, so 5000 to 5000 finds one line. Without a loop
    // the start does not count: 0 to 5000 finds the finish, 5000 to 9000 finds nothing.
    const Case cases[] = {
        {&loop, 4000, 16000, {5000, 10000, 15000}},
        {&loop, 0, 1000, {0}},
        {&loop, 5000, 5000, {5000}},
        {&loop, -6000, -1000, {-5000}},
        {&line, 4000, 6000, {5000}},
        {&line, 0, 4000, {}},
        {&line, 5000, 9000, {}},
        {&line, 0, 5000, {5000}},
        {&loop, 0, std::numeric_limits<double>::infinity(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RouteWindow::lapLines(*c.route, c.from, c.to), c.lines) << c.from << " " << c.to;
}

} // namespace
} // namespace tarvik
