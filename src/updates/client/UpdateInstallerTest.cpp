#include "updates/client/UpdateInstaller.h"

#include "foundation/qt/testing/TestApplication.h"
#include "updates/client/AppUpdater.h"
#include "updates/client/UpdateCopy.h"
#include "updates/exchange/UpdateStore.h"
#include "updates/install/InstallTransaction.h"
#include "updates/testing/UpdateTestReadOnlyVolume.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/wait.h>

#include <cerrno>
#include <thread>

namespace tarvik {
namespace {

// A test program runs from the build folder, not from an app folder with its helper: updates are
// off, start-up still holds the launch lock, and a quit hands nothing off whatever was asked.
TEST(UpdateInstallerTest, AProgramOutsideAnAppFolderHasUpdatesOff)
{
    testApplication();
    EXPECT_FALSE(UpdateInstaller::bundleURL());
    EXPECT_FALSE(UpdateInstaller::helperURL());
    EXPECT_FALSE(UpdateInstaller::currentHost());

    UpdateInstaller::recordLaunch(1);
    const UpdateStore store(UpdateStore::defaultRoot());
    EXPECT_GE(LaunchInterlock::heldDescriptor(), 0);

    AppUpdater& updater = UpdateInstaller::updater();
    EXPECT_EQ(updater.phase(), AppUpdaterPhase {AppUpdaterPhase::Unavailable::notConfigured});
    UpdateInstaller::start();
    UpdateInstaller::restartRequested = true;
    UpdateInstaller::handOffIfReady(std::nullopt, false);
    EXPECT_FALSE(UpdateInstaller::restartRequested);
    ASSERT_TRUE(UpdateInstaller::lastHandOff);
    EXPECT_FALSE(UpdateInstaller::lastHandOff->handedOff);
    EXPECT_FALSE(std::filesystem::exists(store.installRequestURL()));
    LaunchInterlock::releaseHeld();
}

using Completion = UpdateInstaller::LaunchCompletion;

TEST(UpdateInstallerTest, ALaunchCountsOnlyWhenItsCompletionSaysItStartedInTime)
{
    EXPECT_TRUE(UpdateInstaller::waitForLaunch([](Completion done) { done(std::nullopt); }, 0));
    EXPECT_FALSE(UpdateInstaller::waitForLaunch([](Completion done) { done("refused"); }, 0));
    // A completion that never comes: the limit (none here) decides, and a later one changes
    // nothing.
    Completion late;
    EXPECT_FALSE(UpdateInstaller::waitForLaunch([&late](Completion done) { late = std::move(done); }, 0));
    late(std::nullopt);
    // Only the first completion counts.
    EXPECT_FALSE(UpdateInstaller::waitForLaunch(
        [](Completion done) {
            done("refused");
            done(std::nullopt);
        },
        0));
}

TEST(UpdateInstallerTest, AnOpenedProgramRunsDetachedAndAProgramThatCannotRunIsReported)
{
    // The completion comes from another thread once the program runs (or could not); the waits
    // end with it, their limit only guards against a hang.
    std::optional<std::string> error = "not called";
    EXPECT_TRUE(UpdateInstaller::waitForLaunch(
        [&error](Completion done) {
            UpdateInstaller::openProgram("/bin/true", {"ignored"}, [&error, done](std::optional<std::string> e) {
                error = e;
                done(e);
            });
        },
        60));
    EXPECT_EQ(error, std::nullopt);
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "the program is not this process's child to reap";
    EXPECT_EQ(errno, ECHILD);

    EXPECT_FALSE(UpdateInstaller::waitForLaunch(
        [&error](Completion done) {
            UpdateInstaller::openProgram("/nonexistent/tarvik-updater", {}, [&error, done](std::optional<std::string> e) {
                error = e;
                done(e);
            });
        },
        60, "test: "));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("/nonexistent/tarvik-updater"), std::string::npos) << *error;
}

// The last install's outcome as the helper left it, and the next launch's updater from the same app
// folder and from the folder the rider moved it to.
TEST(UpdateInstallerTest, AFolderTheHelperRefusedKeepsUpdatesOffUntilTheAppIsMoved)
{
    using Status = UpdateInstallResult::Status;
    using Reason = UpdateInstallResult::Reason;
    constexpr auto move = AppUpdaterPhase::Unavailable::moveToApplications;
    struct Case {
        const char* name;
        std::optional<Status> status;
        Reason reason;
        bool refused;
    };
    const Case cases[] = {
        {"a folder it cannot write", Status::failed, Reason::locationNotWritable, true},
        {"a read-only volume", Status::failed, Reason::readOnlyVolume, true},
        {"a translocated copy", Status::failed, Reason::translocated, true},
        {"an update that failed its checks", Status::failed, Reason::verification, false},
        {"an install that went through", Status::installed, Reason::none, false},
        {"an app still open", Status::abandoned, Reason::appStillRunning, false},
        {"no install yet", std::nullopt, Reason::none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const std::filesystem::path root = folder.path().toStdString();
        const UpdateStore store(root / "tarvik Updates");
        const auto bundle = root / "Programs" / "tarvik.app";
        const auto moved = root / "Applications" / "tarvik.app";
        std::filesystem::create_directories(bundle);
        std::filesystem::create_directories(moved);
        if (c.status) {
            UpdateInstallResult last;
            last.nonce = "n1";
            last.status = *c.status;
            last.reason = c.reason;
            store.saveInstallResult(last);
        }

        EXPECT_EQ(UpdateInstaller::unavailableReason(store, bundle, true), c.refused ? std::optional(move) : std::nullopt);
        EXPECT_EQ(store.loadRefusedLocation(), c.refused ? std::optional(bundle.string()) : std::nullopt);
        // The Updates page sets the shown result aside; the marker stays and still answers.
        store.clearInstallResult();
        EXPECT_EQ(UpdateInstaller::installLocationRefused(store, bundle), c.refused);
        EXPECT_EQ(UpdateInstaller::unavailableReason(store, moved, true), std::nullopt);
    }
    EXPECT_EQ(UpdateCopy::status(AppUpdaterPhase {move}), "Move tarvik to your applications folder (~/Applications) to get updates.");
}

// The rider moves the app as the Updates page asks, before anything set the failed install's
// result aside: the folder it runs from now is no refused folder. A later refusal there marks it.
TEST(UpdateInstallerTest, AnAppMovedAfterARefusalGetsUpdatesWhileTheRefusalIsStillTheLastResult)
{
    QTemporaryDir folder;
    const std::filesystem::path root = folder.path().toStdString();
    const UpdateStore store(root / "tarvik Updates");
    const auto bundle = root / "Programs" / "tarvik.app";
    const auto moved = root / "Applications" / "tarvik.app";
    std::filesystem::create_directories(bundle);
    std::filesystem::create_directories(moved);
    UpdateInstallResult last;
    last.nonce = "n1";
    last.status = UpdateInstallResult::Status::failed;
    last.reason = UpdateInstallResult::Reason::locationNotWritable;
    store.saveInstallResult(last);
    constexpr auto move = AppUpdaterPhase::Unavailable::moveToApplications;

    EXPECT_EQ(UpdateInstaller::unavailableReason(store, bundle, true), move);
    EXPECT_EQ(UpdateInstaller::unavailableReason(store, moved, true), std::nullopt);
    EXPECT_EQ(UpdateInstaller::unavailableReason(store, moved, true), std::nullopt) << "and at every launch after";
    EXPECT_EQ(store.loadRefusedLocation(), bundle.string());
    EXPECT_EQ(UpdateInstaller::unavailableReason(store, bundle, true), move) << "the refused folder stays refused";

    last.nonce = "n2";
    store.saveInstallResult(last);
    EXPECT_EQ(UpdateInstaller::unavailableReason(store, moved, true), move);
    EXPECT_EQ(UpdateInstaller::unavailableReason(store, bundle, true), std::nullopt);
}

TEST(UpdateInstallerTest, WithoutAHelperNoLocationIsLookedAtAndAnUnreadableMarkerRefusesNothing)
{
    QTemporaryDir folder;
    const std::filesystem::path root = folder.path().toStdString();
    const UpdateStore store(root / "tarvik Updates");
    const auto bundle = root / "Programs" / "tarvik.app";
    std::filesystem::create_directories(bundle);
    UpdateInstallResult last;
    last.nonce = "n1";
    last.reason = UpdateInstallResult::Reason::locationNotWritable;
    store.saveInstallResult(last);

    EXPECT_EQ(UpdateInstaller::unavailableReason(store, bundle, false), AppUpdaterPhase::Unavailable::notConfigured);
    EXPECT_EQ(UpdateInstaller::unavailableReason(store, std::nullopt, true), AppUpdaterPhase::Unavailable::notConfigured);
    EXPECT_FALSE(std::filesystem::exists(store.refusedLocationURL()));

    // A folder where the marker should be: it cannot be written or read, so nothing is refused.
    store.clearInstallResult();
    std::filesystem::create_directories(store.refusedLocationURL());
    EXPECT_FALSE(UpdateInstaller::installLocationRefused(store, bundle));
    store.saveInstallResult(last);
    EXPECT_FALSE(UpdateInstaller::installLocationRefused(store, bundle));
    EXPECT_EQ(UpdateInstaller::unavailableReason(store, bundle, true), std::nullopt);
}

// An app folder on a volume mounted read-only can never be replaced: the rider is asked to move
// the app before any update is fetched. One whose volume the system cannot tell about counts as
// writable; the helper, which refuses such a place, looks again before it touches anything.
TEST(UpdateInstallerTest, AnAppFolderOnAReadOnlyVolumeIsToBeMovedAndAnUnknownVolumeIsWritable)
{
    QTemporaryDir folder;
    const std::filesystem::path root = folder.path().toStdString();
    const UpdateStore store(root / "tarvik Updates");
    const auto volume = root / "Volume";
    const auto bundle = volume / "Programs" / "tarvik.app";
    std::filesystem::create_directories(bundle);
    constexpr auto move = AppUpdaterPhase::Unavailable::moveToApplications;
    // The answer as an exit status: 0 for none, else 1 + the reason.
    const auto reasonCode = [&](const std::optional<AppUpdaterPhase::Unavailable>& reason) {
        return reason ? 1 + static_cast<int>(*reason) : 0;
    };

    EXPECT_FALSE(UpdateInstaller::isTranslocatedOrReadOnly(bundle));
    EXPECT_EQ(UpdateInstaller::unavailableReason(store, bundle, true), std::nullopt);

    std::string whyNot;
    const auto onReadOnly = UpdateTestReadOnlyVolume::run(
        volume, [&](const std::filesystem::path& at) { std::filesystem::create_directories(at / "Programs" / "tarvik.app"); },
        [&] {
            const bool readOnly = UpdateInstaller::isTranslocatedOrReadOnly(bundle);
            return readOnly ? reasonCode(UpdateInstaller::unavailableReason(store, bundle, true)) : 100;
        },
        whyNot);
    if (!onReadOnly)
        GTEST_SKIP() << "no read-only volume of the test's own: " << whyNot;
    EXPECT_EQ(*onReadOnly, reasonCode(move));
    EXPECT_FALSE(std::filesystem::exists(store.refusedLocationURL())) << "no refusal is recorded for it";

    // No folder to ask the system about: writable for the app, not for the helper.
    const auto nowhere = root / "Gone" / "Programs" / "tarvik.app";
    EXPECT_FALSE(UpdateInstaller::isTranslocatedOrReadOnly(nowhere));
    EXPECT_EQ(UpdateInstaller::unavailableReason(store, nowhere, true), std::nullopt);
    EXPECT_TRUE(InstallTransaction::isReadOnlyVolume(nowhere));
}

// The read-only volume's child that never answers is killed after its last poll: the test ends
// with the answer of a child that died, however the child hung.
TEST(UpdateInstallerTest, AReadOnlyVolumeWhoseCheckHangsEndsAsFailed)
{
    QTemporaryDir folder;
    const std::filesystem::path volume = std::filesystem::path(folder.path().toStdString()) / "Volume";
    std::filesystem::create_directories(volume);
    std::string whyNot;
    const auto answer = UpdateTestReadOnlyVolume::run(
        volume, [](const std::filesystem::path&) {},
        [] {
            for (;;)
                ::pause();
            return 0;
        },
        whyNot, 2);
    if (!answer)
        GTEST_SKIP() << "no read-only volume of the test's own: " << whyNot;
    EXPECT_EQ(*answer, 127);
}

} // namespace
} // namespace tarvik
