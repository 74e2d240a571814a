/*
 * Runs the transition rule through a table of steps; the rule is a static function, so no network
 * backend or event loop is needed.
 */
#include "app/SystemNetworkReachability.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Reachability = QNetworkInformation::Reachability;

TEST(SystemNetworkReachability, OnlyTheWayBackOnlineFromALossIsTheNetworkComingBack)
{
    const struct {
        Reachability from;
        Reachability to;
        bool back;
    } cases[] = {
        {Reachability::Disconnected, Reachability::Online, true},
        {Reachability::Local, Reachability::Online, true},
        {Reachability::Site, Reachability::Online, true},
        // What the system reports first says nothing about a loss.
        {Reachability::Unknown, Reachability::Online, false},
        {Reachability::Online, Reachability::Online, false},
        {Reachability::Disconnected, Reachability::Site, false},
        {Reachability::Online, Reachability::Disconnected, false},
    };
    for (const auto& c : cases) {
        // The two enum values are printed as numbers because the failing line is the same for
        // every row and would not tell which step broke.
        EXPECT_EQ(SystemNetworkReachability::isComeBack(c.from, c.to), c.back)
            << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to);
    }
}

} // namespace
} // namespace tarvik
