/*
 * Pins the exact wording for each blocker; as the text is also the translation key, rewording it
 * means changing the string tables along with this test.
 */
#include "updates/UpdateInstallBlocker.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(UpdateInstallBlocker, EachBlockerHasTheRidersText)
{
    EXPECT_EQ(message(UpdateInstallBlocker::activeRide), "Finish your ride first. The update installs the next time you quit.");
    EXPECT_EQ(message(UpdateInstallBlocker::unsavedRide), "Your last ride hasn't been saved yet. The update waits until it is.");
    EXPECT_EQ(message(UpdateInstallBlocker::unsavedWorkout), "Save or discard your workout changes first.");
}

} // namespace
} // namespace tarvik
