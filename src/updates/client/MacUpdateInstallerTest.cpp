#include "updates/client/MacUpdateInstaller.h"

#include "foundation/qt/testing/TestApplication.h"
#include "updates/client/AppUpdater.h"
#include "updates/exchange/UpdateStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <thread>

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

using Completion = MacUpdateInstaller::LaunchCompletion;

TEST(MacUpdateInstallerTest, ALaunchCountsOnlyWhenItsCompletionSaysItStartedInTime)
{
    EXPECT_TRUE(MacUpdateInstaller::waitForLaunch([](Completion done) { done(std::nullopt); }, 0));
    EXPECT_FALSE(MacUpdateInstaller::waitForLaunch([](Completion done) { done("refused"); }, 0));
    // A completion that never comes: the limit (none here) decides, and a later one changes
    // nothing.
    Completion late;
    EXPECT_FALSE(MacUpdateInstaller::waitForLaunch([&late](Completion done) { late = std::move(done); }, 0));
    late(std::nullopt);
    // Only the first completion counts.
    EXPECT_FALSE(MacUpdateInstaller::waitForLaunch(
        [](Completion done) {
            done("refused");
            done(std::nullopt);
        },
        0));
}

TEST(MacUpdateInstallerTest, AnOpenedProgramRunsDetachedAndAProgramThatCannotRunIsReported)
{
    // The completion comes from another thread once the program runs (or could not); the waits
    // end with it, their limit only guards against a hang.
    std::optional<std::string> error = "not called";
    EXPECT_TRUE(MacUpdateInstaller::waitForLaunch(
        [&error](Completion done) {
            MacUpdateInstaller::openProgram("/bin/true", {"ignored"}, [&error, done](std::optional<std::string> e) {
                error = e;
                done(e);
            });
        },
        60));
    EXPECT_EQ(error, std::nullopt);
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "the program is not this process's child to reap";
    EXPECT_EQ(errno, ECHILD);

    EXPECT_FALSE(MacUpdateInstaller::waitForLaunch(
        [&error](Completion done) {
            MacUpdateInstaller::openProgram("/nonexistent/tarvik-updater", {}, [&error, done](std::optional<std::string> e) {
                error = e;
                done(e);
            });
        },
        60, "test: "));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("/nonexistent/tarvik-updater"), std::string::npos) << *error;
}

} // namespace
} // namespace tarvik
