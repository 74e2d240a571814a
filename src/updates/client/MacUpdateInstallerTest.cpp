#include "updates/client/MacUpdateInstaller.h"

#include "foundation/qt/TestApplication.h"
#include "updates/client/AppUpdater.h"
#include "updates/exchange/UpdateStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// A test program runs from the build folder, not from an app folder with its helper: updates are
// off, start-up still holds the launch lock, and a quit hands nothing off whatever was asked.
TEST(MacUpdateInstallerTest, AProgramOutsideAnAppFolderHasUpdatesOff)
{
    testApplication();
    EXPECT_FALSE(MacUpdateInstaller::bundleURL());
    EXPECT_FALSE(MacUpdateInstaller::helperURL());
    EXPECT_FALSE(MacUpdateInstaller::currentHost());

    MacUpdateInstaller::recordLaunch(1);
    const UpdateStore store(UpdateStore::defaultRoot());
    EXPECT_GE(MacLaunchInterlock::heldDescriptor(), 0);

    AppUpdater& updater = MacUpdateInstaller::updater();
    EXPECT_EQ(updater.phase(), AppUpdaterPhase {AppUpdaterPhase::Unavailable::notConfigured});
    MacUpdateInstaller::start();
    MacUpdateInstaller::restartRequested = true;
    MacUpdateInstaller::handOffIfReady(std::nullopt, false);
    EXPECT_FALSE(MacUpdateInstaller::restartRequested);
    ASSERT_TRUE(MacUpdateInstaller::lastHandOff);
    EXPECT_FALSE(MacUpdateInstaller::lastHandOff->handedOff);
    EXPECT_FALSE(std::filesystem::exists(store.installRequestURL()));
    MacLaunchInterlock::releaseHeld();
}

} // namespace
} // namespace tarvik
