/*
 * Checks the launch modes of the gallery, the plain app and the two kinds of test launch, passing
 * flags in directly instead of starting the program.
 */
#include "app/AppLaunchMode.h"

#include "storage/UserDefaultsKeyValueStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(AppLaunchMode, TheKitGalleryKeepsItsSettingsApartAndStandsAlone)
{
    const auto gallery = AppLaunchMode::from(ReviewFlags({"tarvik", "--ui-test-kit-gallery"}), false, false);
    EXPECT_TRUE(gallery.kitGallery);
    EXPECT_TRUE(gallery.standsAlone);
    ASSERT_TRUE(gallery.settingsSuite.has_value());
    // Reads the suite name through the optional, which the assertion above has shown to be set.
    EXPECT_TRUE(UserDefaultsKeyValueStore::isValidSuiteName(*gallery.settingsSuite));
    // Not the standard domain, and no rider's suite ("velmora.rider.<id>").
    EXPECT_FALSE(gallery.settingsSuite->starts_with("velmora.rider."));
}

TEST(AppLaunchMode, TheAppUsesTheStandardDomainAndForwardsUnlessTested)
{
    const auto app = AppLaunchMode::from(ReviewFlags({"tarvik", "ride.zwo"}), false, false);
    EXPECT_FALSE(app.kitGallery);
    EXPECT_FALSE(app.standsAlone);
    EXPECT_FALSE(app.settingsSuite.has_value());
    // Either argument is enough by itself: first isTestRun, then selfTest, each with no gallery
    // flag.
    EXPECT_TRUE(AppLaunchMode::from(ReviewFlags({"tarvik"}), false, true).standsAlone);
    EXPECT_TRUE(AppLaunchMode::from(ReviewFlags({"tarvik"}), true, false).standsAlone);
}

} // namespace
} // namespace tarvik
