/*
 * Checks the texts of the ANT+ status and error types, and the equality and hashing that callers
 * rely on when they compare or collect them.
 */
#include "devices/ANTPlusStatus.h"

#include "devices/ANTPlusError.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tarvik {
namespace {

TEST(ANTPlusStatus, Messages)
{
    // Covers every status kind; the failed entry shows that its own text comes back unchanged,
    // without a prefix.
    const std::pair<ANTPlusStatus, std::string> cases[] = {
        {ANTPlusStatus::noStick(), "No ANT+ stick. Plug one in to use ANT+ devices too."},
        {ANTPlusStatus::needsKey(), "ANT+ is not available in this build."},
        {ANTPlusStatus::starting(), "Starting the ANT+ stick…"},
        {ANTPlusStatus::ready(), "ANT+ stick ready. ANT+ devices show up next to Bluetooth ones."},
        {ANTPlusStatus::failed("The stick stopped answering."), "The stick stopped answering."},
    };
    for (const auto& [status, message] : cases)
        EXPECT_EQ(status.message(), message);
}

TEST(ANTPlusStatus, FailuresAreEqualOnlyWithTheSameText)
{
    EXPECT_EQ(ANTPlusStatus::failed("a"), ANTPlusStatus::failed("a"));
    EXPECT_NE(ANTPlusStatus::failed("a"), ANTPlusStatus::failed("b"));
    // Both sides carry an empty text here, so only the kind can tell them apart.
    EXPECT_NE(ANTPlusStatus::failed(""), ANTPlusStatus::noStick());
    // A stray text on a case without payload does not make two equal states differ.
    EXPECT_EQ((ANTPlusStatus {ANTPlusStatus::Kind::ready, "x"}), ANTPlusStatus::ready());
}

TEST(ANTPlusError, DescriptionsAndHashing)
{
    EXPECT_EQ(ANTPlusError(ANTPlusError::Kind::noStick).description(), "Plug in your ANT+ USB stick, then try again.");
    EXPECT_EQ(ANTPlusError(ANTPlusError::Kind::needsKey).description(), "ANT+ is not available in this build.");
    // Hash and equality both depend on the kind alone. The repeated `noStick` is therefore dropped
    // on insertion, and three errors leave two entries.
    std::unordered_set<ANTPlusError> errors {ANTPlusError(ANTPlusError::Kind::noStick), ANTPlusError(ANTPlusError::Kind::noStick),
                                             ANTPlusError(ANTPlusError::Kind::needsKey)};
    EXPECT_EQ(errors.size(), 2u);
}

} // namespace
} // namespace tarvik
