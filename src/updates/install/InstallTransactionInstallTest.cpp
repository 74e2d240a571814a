/*
 * Runs the install transaction against real files in a test folder that holds the install folder,
 * the exchange folder and the helper's state folder, with time, process checks and relaunching
 * replaced by hooks. The fixture sets up an old signed app and a staged archive of a newer one.
 * Tests then hand a request to the transaction, directly or through the exchange as the helper
 * gets it, and judge the outcome by what is left on disk: the app at the target, the journal, the
 * result and any work folder. Journal and result are read back through a fresh transaction, so
 * they show what a later run would find. Tests that loop over cases rebuild the app and clear the
 * leftovers that would sway the next case.
 */
#include "updates/install/InstallTransaction.h"

#include "testing/ManualScheduler.h"
#include "updates/LaunchMarker.h"
#include "updates/UpdateHost.h"
#include "updates/UpdateJSON.h"
#include "updates/UpdateLog.h"
#include "updates/UpdateTrustState.h"
#include "updates/exchange/UpdateExchange.h"
#include "updates/install/SignedManifest.h"
#include "updates/testing/UpdateTestKey.h"
#include "updates/testing/UpdateTestFolder.h"
#include "updates/testing/UpdateTestReadOnlyVolume.h"
#include "updates/testing/UpdateTestRelease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Phase = InstallJournal::Phase;
using Status = UpdateInstallResult::Status;
using Reason = UpdateInstallResult::Reason;

// The two builds must differ, because the version read from the target is how the tests tell an
// app that was kept from one that was replaced.
const UpdateVersion oldVersion {2, 14, 0, 317};
const UpdateVersion newVersion {2, 15, 0, 402};

class InstallTransactionInstallTest : public ::testing::Test {
protected:
    // The exchange is opened once its folder exists, and staging comes last because it needs the
    // zipped new app. The "download" folder stays unchanged afterwards, so later cases can zip a
    // clean release from it again.
    void SetUp() override
    {
        fs::create_directories(folder / "state");
        fs::create_directories(folder / "tarvik Updates" / "ready");
        fs::create_directories(folder / "Applications");
        exchange = UpdateExchange::open(folder / "tarvik Updates");
        release.makeApp(target(), oldVersion, "old program");
        release.makeApp(folder / "download" / "tarvik.app", newVersion, "new program");
        stage(UpdateTestRelease::zip(folder / "download"));
    }

    fs::path target() const { return folder / "Applications" / "tarvik.app"; }

    // Publishes `archive` as the new version's release and stages it where the app keeps it.
    void stage(const std::string& archive)
    {
        // The release has to be made first, since the staged file is named after the digest it
        // carries. Replacing published also changes what request() returns from then on.
        published = release.release(newVersion, archive);
        UpdateTestFolder::put(folder / "tarvik Updates" / "ready" / (published.artifact.sha256 + ".zip"), archive);
    }

    // Each call builds a new environment, so a test can override one hook without touching the
    // next run. The hooks capture this and share the fixture's scheduler and checkpoint list. No
    // relaunch hook is set here; tests that ask for a relaunch supply their own.
    InstallEnvironment environment()
    {
        InstallEnvironment env;
        env.target = target();
        env.exchange = folder / "tarvik Updates";
        env.exchangeRoot = folder.path();
        env.state = folder / "state";
        env.configuration = UpdateConfiguration {release.feed.roots(), *UpdateURL::parse("https://updates.tarvik.test/feed/stable/"), "stable"};
        env.architecture = std::string(UpdateHost::currentArchitecture());
        env.systemVersion = *UpdateOSVersion::parse("6.1");
        // Wall clock and uptime both come from the scheduler, so they advance together: 60 s of
        // virtual waiting moves the date from 800000000 to 800000060.
        env.now = [this] { return Date(800000000 + scheduler.continuousSeconds()); };
        // The argument is a process id when one process is asked about, and empty when the
        // question is whether any instance runs. Both get no for an answer here, so an install
        // doesn't wait for the app.
        env.isAppRunning = [](std::optional<std::int32_t>) { return false; };
        env.helperTeam = "T3AM";
        // The signature hooks use the public key of the test release's own anchor, the same key
        // installedWholeApp() checks with.
        env.teamIdentifier = [this](const fs::path& bundle) { return SignedManifest::teamIdentifier(bundle, release.anchor.publicKey()); };
        env.isValidlySigned = [this](const fs::path& bundle, const std::string& team) {
            return SignedManifest::isValidlySigned(bundle, team, "velmora.app", release.anchor.publicKey());
        };
        env.verifyCandidate = [this](const fs::path& candidate, const fs::path& installed) {
            SignedManifest::verifyCandidate(candidate, installed, true, release.anchor.publicKey());
        };
        env.isReadOnlyVolume = [](const fs::path&) { return false; };
        env.uptime = [this] { return scheduler.continuousSeconds(); };
        // Sleeping moves the virtual clock, which lets a wait measured by uptime run out at once
        // in real time. A hook that did nothing would leave such a wait without an end.
        env.sleep = [this](double s) { scheduler.advance(s); };
        env.checkpoint = [this](const std::string& name) { passed.push_back(name); };
        return env;
    }

    InstallRequest request(bool relaunch = false) const
    {
        // Dated 5 s before the clock's base, well inside the accepted age: the tests below expect
        // refusal at 600 s old and at 61 s ahead.
        return release.request(published, relaunch, Date(800000000 - 5));
    }

    // The helper's whole run over a request the app left behind.
    UpdateInstallResult runWith(const InstallEnvironment& env, const InstallRequest& r)
    {
        // run() takes no request, so it has to find this one in the exchange folder under this
        // name.
        exchange->write(UpdateJSON::encode(r.toJson()), "install-request.json");
        const auto outcome = InstallTransaction(env).run();
        EXPECT_TRUE(outcome);
        // With no outcome the expectation above has already failed the test; the default result
        // merely lets the caller go on without reading an empty optional.
        return outcome.value_or(UpdateInstallResult {});
    }

    // The relaunched build confirming its start, as the app does at launch.
    void newBuildLaunches()
    {
        // The marker names the new version and carries the current virtual time, so it is dated
        // after any waiting the install has done.
        const LaunchMarker marker {newVersion, 4242, Date(800000000 + scheduler.continuousSeconds())};
        exchange->write(UpdateJSON::encode(marker.toJson()), "launch.json");
    }

    // The installed app is one whole signed build; which one.
    std::optional<UpdateVersion> installedWholeApp() const
    {
        // The signature is checked before the version is read. A bundle mixed from two builds or
        // with a changed file gives nullopt, which equals neither version, so comparing with one
        // version also proves the app whole.
        if (SignedManifest::check(target(), release.anchor.publicKey()) != SignedManifest::statusOK)
            return std::nullopt;
        const auto info = InstallTransaction::bundleInfo(target());
        return info ? std::optional(info->version) : std::nullopt;
    }

    // Looks for the name prefix instead of asking for one transaction's folder, so it also finds
    // leftovers when no journal is there to give the id.
    bool workFolderLeft() const
    {
        for (const auto& entry : fs::directory_iterator(folder / "Applications")) {
            if (entry.path().filename().string().starts_with(".tarvik-update-"))
                return true;
        }
        return false;
    }

    // Loads from disk through a new transaction on every call, so successive calls can give
    // different answers as runs rewrite the journal.
    std::optional<InstallJournal> journal()
    {
        return InstallTransaction(environment()).loadJournal();
    }

    std::optional<UpdateInstallResult> result() { return InstallTransaction(environment()).loadResult(*exchange); }

    // Declared first and therefore destroyed last, so the folder outlives the exchange that is
    // opened inside it.
    UpdateTestFolder folder;
    std::unique_ptr<UpdateExchange> exchange;
    ManualScheduler scheduler;
    UpdateTestRelease release {Date(800000000)};
    UpdateRelease published;
    // Checkpoint names pile up over every run that uses an environment from this fixture; a test
    // that compares the whole list has to do so after a single install.
    std::vector<std::string> passed;
};

TEST_F(InstallTransactionInstallTest, AnInstallWithoutRelaunchKeepsTheBackupUntilTheNewBuildHasRun)
{
    InstallTransaction transaction(environment());
    const auto outcome = transaction.install(request(), *exchange);
    EXPECT_EQ(outcome.status, Status::installed);
    EXPECT_TRUE(outcome.backupRetained);
    EXPECT_EQ(installedWholeApp(), newVersion);
    // The order matters for recovery: "swapping" is passed before the apps trade places and
    // "exchanged" right after. The kill test below relies on that border, settling on the old app
    // up to "swapping" and on the new one from "exchanged".
    EXPECT_EQ(passed, (std::vector<std::string> {"preparing", "prepared", "locked", "swapping", "exchanged", "swapped",
                                                 "writing-result", "installed"}));
    ASSERT_TRUE(journal());
    EXPECT_EQ(journal()->phase, Phase::installed);
    const fs::path previous = transaction.workDirectory(journal()->transactionID) / "previous";
    EXPECT_EQ(InstallTransaction::bundleInfo(previous)->version, oldVersion);
    // The transaction object is still alive here, so the closed descriptor shows that install()
    // itself let go of the interlock and did not leave it to the destructor.
    EXPECT_EQ(transaction.interlockFD, -1);

    // A later run that sees the new build has started commits and drops the backup.
    newBuildLaunches();
    // A new transaction knows nothing of the install above except what is on disk, as in a later
    // start of the helper.
    EXPECT_TRUE(InstallTransaction(environment()).reconcile(*exchange));
    EXPECT_EQ(journal()->phase, Phase::committed);
    EXPECT_FALSE(workFolderLeft());
    // Committing also rewrites the stored result: it still says installed, but no longer promises
    // a backup that has been deleted.
    EXPECT_FALSE(result()->backupRetained);
    EXPECT_EQ(result()->status, Status::installed);
}

// An installed app with one changed file still names its team and judges the update by its own
// signature; the update replaces it with one whole signed build.
TEST_F(InstallTransactionInstallTest, AnInstalledAppWithAChangedFileIsReplacedByTheWholeUpdate)
{
    UpdateTestFolder::put(target() / "Contents" / "MacOS" / "tarvik", "old program, patched");
    // Guards the premise: the patched file must really have broken the signature, or the test
    // would only repeat a plain install.
    ASSERT_EQ(installedWholeApp(), std::nullopt);
    const auto outcome = InstallTransaction(environment()).install(request(), *exchange);
    EXPECT_EQ(outcome.status, Status::installed);
    EXPECT_EQ(outcome.reason, Reason::none);
    EXPECT_EQ(installedWholeApp(), newVersion);
}

TEST_F(InstallTransactionInstallTest, ARelaunchedBuildThatConfirmsCommitsAtOnce)
{
    auto env = environment();
    int relaunches = 0;
    // The hook writes the launch marker before it returns, so the confirmation is already there
    // when the helper starts to look for it. It also checks that the new build is in place by the
    // time of the relaunch.
    env.relaunch = [&](const fs::path& app) {
        ++relaunches;
        EXPECT_EQ(InstallTransaction::bundleInfo(app)->version, newVersion);
        newBuildLaunches();
        return true;
    };
    const auto outcome = runWith(env, request(true));
    EXPECT_EQ(relaunches, 1);
    EXPECT_EQ(outcome.status, Status::installed);
    EXPECT_FALSE(outcome.backupRetained);
    EXPECT_EQ(journal()->phase, Phase::committed);
    EXPECT_TRUE(journal()->relaunchAttempted);
    EXPECT_FALSE(workFolderLeft());
    EXPECT_FALSE(result()->backupRetained);
}

TEST_F(InstallTransactionInstallTest, ARelaunchedBuildThatNeverConfirmsKeepsTheBackupAfterTheTimeout)
{
    auto env = environment();
    // The relaunch reports success but no launch marker is ever written, so the wait can end only
    // by its timeout.
    env.relaunch = [](const fs::path&) { return true; };
    const auto outcome = InstallTransaction(env).install(request(true), *exchange);
    EXPECT_TRUE(outcome.backupRetained);
    EXPECT_TRUE(workFolderLeft());
    // Polled in virtual time, never more often than every 0.25 s.
    EXPECT_GE(scheduler.continuousSeconds(), 60);
    // The sleep hook is what moves this clock, so the reading is the time spent waiting. Ending at
    // 60 or 60.25 passes; a wait that overshoots to 60.5 fails.
    EXPECT_LT(scheduler.continuousSeconds(), 60.5);
}

// The installed app on a volume mounted read-only: the helper's own look at the volume refuses it
// before it makes any folder there, and the old app is started again. A place the system cannot
// tell about is refused alike.
TEST_F(InstallTransactionInstallTest, AnAppOnAReadOnlyVolumeIsRefusedBeforeAnythingIsMade)
{
    std::string whyNot;
    // Only the install folder is put on the read-only volume. State and exchange lie beside it and
    // stay writable, so the refusal can still be recorded and read back after the run.
    const auto answer = UpdateTestReadOnlyVolume::run(
        folder / "Applications", [this](const fs::path&) { release.makeApp(target(), oldVersion, "old program"); },
        [this] {
            auto env = environment();
            // Clearing the hook makes the helper examine the volume itself; the fixture's hook
            // would answer that it is writable.
            env.isReadOnlyVolume = nullptr;
            int relaunches = 0;
            env.relaunch = [&](const fs::path&) { return ++relaunches > 0; };
            exchange->write(UpdateJSON::encode(request(true).toJson()), "install-request.json");
            const auto outcome = InstallTransaction(env).run();
            // The body answers with a number, 0 for success, and the caller checks it after the
            // run. The first check that fails decides the number.
            if (!outcome || outcome->reason != Reason::readOnlyVolume)
                return 1;
            if (installedWholeApp() != oldVersion || workFolderLeft() || journal())
                return 2;
            return relaunches == 1 ? 0 : 3;
        },
        whyNot);
    // No answer means the volume could not be set up, which says nothing about the installer, so
    // the test is skipped and not failed.
    if (!answer)
        GTEST_SKIP() << "no read-only volume of the test's own: " << whyNot;
    EXPECT_EQ(*answer, 0) << "1: not refused for the volume; 2: something made there; 3: the old app not started again";
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->status, Status::failed);
    EXPECT_EQ(result()->reason, Reason::readOnlyVolume);

    EXPECT_FALSE(InstallTransaction::isReadOnlyVolume(target()));
    // readOnlyVolume() has three answers, with nullopt for a path it cannot tell about.
    // isReadOnlyVolume() turns that unknown into true, so the missing "Gone" folder is refused
    // like a read-only one.
    EXPECT_EQ(InstallTransaction::readOnlyVolume(folder / "Gone" / "tarvik.app"), std::nullopt);
    EXPECT_TRUE(InstallTransaction::isReadOnlyVolume(folder / "Gone" / "tarvik.app"));
}

// Every way a request can be refused or an install undone, through the helper's whole run: the
// installed app stays or comes back whole, nothing is left half-done, the outcome says why, and the
// app that quit comes back exactly when it should.
TEST_F(InstallTransactionInstallTest, RefusedOrUndoneInstallsLeaveTheOldAppWhole)
{
    using Setup = std::function<void(InstallEnvironment&, InstallRequest&)>;
    struct Case {
        const char* name;
        Setup setup;
        Status status;
        Reason reason;
        // nullopt means that no journal exists at the end, because the request was refused before
        // one was written.
        std::optional<Phase> phase;
        // In the table this goes with the status: failed requests bring the old app back, while
        // abandoned ones, which are invalid or find the app still running, start nothing.
        bool relaunchesOldApp;
    };
    const auto failing = [](std::set<std::string> names) {
        // The names are captured by value because the returned setup runs long after failing() has
        // returned.
        return [names](InstallEnvironment& env, InstallRequest&) { env.failingWrites = names; };
    };
    // Builds an altered release from the clean download and publishes it anew, so its digest and
    // documents match the altered archive. The refusal must then come from extraction or from the
    // check of the app, not from a digest mismatch.
    const auto restaged = [this](std::function<void(const fs::path& app)> change) {
        return [this, change](InstallEnvironment&, InstallRequest& r) {
            // Starts from an empty folder so that the change made for one case doesn't carry over
            // into the next.
            fs::remove_all(folder / "release");
            fs::copy(folder / "download", folder / "release", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
            change(folder / "release");
            stage(UpdateTestRelease::zip(folder / "release"));
            // The request was made before the setup ran and still describes the earlier archive,
            // so it has to be rebuilt from the new published release.
            r = request(true);
        };
    };
    // The expected phase follows how far the install got. Without a first journal there is none; a
    // failure before the exchange ends as abandoned; one after it, such as a "journal.swapped"
    // write that fails, has to put the old app back and ends as rolledBack.
    const std::vector<Case> cases = {
        {"the first journal cannot be written (disk full)", failing({"journal.preparing"}), Status::failed, Reason::internalError,
         std::nullopt, true},
        {"the journal before the exchange cannot be written", failing({"journal.swapping"}), Status::failed, Reason::internalError,
         Phase::abandoned, true},
        {"the journal after the exchange cannot be written", failing({"journal.swapped"}), Status::failed, Reason::internalError,
         Phase::rolledBack, true},
        {"the swap record cannot be written", failing({"swap-record"}), Status::failed, Reason::internalError, Phase::rolledBack, true},
        {"the relaunch cannot be journaled", failing({"journal.relaunching"}), Status::failed, Reason::internalError,
         Phase::rolledBack, true},
        {"the install folder is read-only",
         [](InstallEnvironment& env, InstallRequest&) { env.isReadOnlyVolume = [](const fs::path&) { return true; }; },
         Status::failed, Reason::readOnlyVolume, std::nullopt, true},
        {"a request dated 61 s ahead", [](InstallEnvironment&, InstallRequest& r) { r.createdAt = Date(800000000 + 61); },
         Status::abandoned, Reason::requestInvalid, std::nullopt, false},
        {"a request exactly 600 s old", [](InstallEnvironment&, InstallRequest& r) { r.createdAt = Date(800000000 - 600); },
         Status::abandoned, Reason::requestInvalid, std::nullopt, false},
        {"an app that never quits",
         [](InstallEnvironment& env, InstallRequest&) {
             // Only the one process is reported as running. An empty pid compares unequal to 4242,
             // so the question about any instance gets no.
             env.isAppRunning = [](std::optional<std::int32_t> pid) { return pid == 4242; };
         },
         Status::abandoned, Reason::appStillRunning, std::nullopt, false},
        {"an app instance that keeps running after the request's one quit",
         [](InstallEnvironment& env, InstallRequest&) {
             // The reverse case: the process asked about by id is gone, but some instance still
             // runs. A journal exists by then, hence the abandoned phase.
             env.isAppRunning = [](std::optional<std::int32_t> pid) { return !pid; };
         },
         Status::abandoned, Reason::appStillRunning, Phase::abandoned, false},
        {"a staged archive one byte short",
         [this](InstallEnvironment&, InstallRequest&) {
             const fs::path staged = folder / "tarvik Updates" / "ready" / (published.artifact.sha256 + ".zip");
             // Cut after the digest was published, so the request stays valid and only the stored
             // bytes are wrong.
             fs::resize_file(staged, fs::file_size(staged) - 1);
         },
         Status::failed, Reason::verification, Phase::abandoned, true},
        {"an artifact name that is not its digest",
         [](InstallEnvironment&, InstallRequest& r) { r.artifactFileName = "../../Applications/tarvik.app"; },
         Status::failed, Reason::verification, Phase::abandoned, true},
        {"documents signed by a root the helper does not trust",
         [](InstallEnvironment& env, InstallRequest&) {
             // Another key takes the root's place in the helper's configuration alone; the
             // documents in the request stay correctly signed by the test's own root.
             env.configuration->roots.keys.front().publicKey = UpdateTestKey::fromSeed(0x77).publicKey();
         },
         Status::failed, Reason::verification, std::nullopt, true},
        {"a helper trust state that cannot be read",
         [this](InstallEnvironment&, InstallRequest&) { fs::create_directories(folder / "state" / "trust.json"); },
         Status::failed, Reason::verification, std::nullopt, true},
        {"an advanced trust state that cannot be saved", failing({"trust"}), Status::failed, Reason::verification, std::nullopt, true},
        {"an installed app not signed by the helper's team",
         [](InstallEnvironment& env, InstallRequest&) { env.helperTeam = "OTHERTEAM"; }, Status::failed, Reason::verification,
         std::nullopt, true},
        {"an archive with a second top-level folder",
         restaged([](const fs::path& release) { fs::copy(release / "tarvik.app", release / "other.app", fs::copy_options::recursive); }),
         Status::failed, Reason::extraction, Phase::abandoned, true},
        {"an archive whose app links outside itself",
         restaged([](const fs::path& release) { fs::create_symlink("/etc", release / "tarvik.app" / "Contents" / "etc"); }),
         Status::failed, Reason::extraction, Phase::abandoned, true},
        {"a new app changed after it was signed",
         restaged([](const fs::path& release) { UpdateTestFolder::put(release / "tarvik.app" / "Contents" / "MacOS" / "tarvik", "patched"); }),
         Status::failed, Reason::verification, Phase::abandoned, true},
        {"the installed app replaced while the helper waited for the lock",
         [this](InstallEnvironment& env, InstallRequest&) {
             // Shared, because the hook is copied along with the environment and outlives this
             // setup; all copies must agree that the swap has happened once.
             auto replaced = std::make_shared<bool>(false);
             env.isAppRunning = [this, replaced](std::optional<std::int32_t> pid) {
                 if (!pid && !*replaced) {
                     *replaced = true;
                     // The original is kept until the copy is complete, so both exist at once and
                     // the copy cannot be given the same inode. The content and signature stay the
                     // same, so only the identity of the folder betrays the replacement.
                     fs::rename(target(), folder / "Applications" / "moved.app");
                     fs::copy(folder / "Applications" / "moved.app", target(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
                     fs::remove_all(folder / "Applications" / "moved.app");
                 }
                 return false;
             };
         },
         Status::failed, Reason::verification, Phase::abandoned, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the journal, the trust state and, after one of the cases, a folder named
        // trust.json that would make every later case fail.
        fs::remove_all(folder / "state");
        fs::create_directories(folder / "state");
        fs::remove_all(target());
        release.makeApp(target(), oldVersion, "old program");
        // Earlier cases may have shortened the staged archive or published an altered one, so the
        // good release is staged again before the request is made from it.
        stage(UpdateTestRelease::zip(folder / "download"));
        // Without this, a run that wrote no result could be judged by the one from the case
        // before.
        exchange->remove("install-result.json");
        auto env = environment();
        auto r = request(true);
        // Runs after both defaults are built so it can override either. The relaunch hook is
        // assigned afterwards and would replace one set here.
        c.setup(env, r);
        int relaunches = 0;
        env.relaunch = [&](const fs::path& app) {
            EXPECT_EQ(InstallTransaction::bundleInfo(app)->version, oldVersion);
            ++relaunches;
            return true;
        };
        const std::optional outcome = runWith(env, r);
        EXPECT_EQ(outcome->status, c.status);
        EXPECT_EQ(outcome->reason, c.reason);
        // The nonce ties the outcome to this very request; refused requests have to carry it too,
        // both in the returned result and in the stored one.
        EXPECT_EQ(outcome->nonce, r.nonce);
        ASSERT_TRUE(result());
        EXPECT_EQ(result()->nonce, r.nonce);
        EXPECT_EQ(result()->reason, c.reason);
        EXPECT_EQ(installedWholeApp(), oldVersion);
        EXPECT_FALSE(workFolderLeft());
        // The swap record must be gone as well, including in the cases that failed after the apps
        // had been exchanged.
        EXPECT_FALSE(fs::exists(folder / "tarvik Updates" / "install-swap.json"));
        EXPECT_EQ(journal() ? std::optional(journal()->phase) : std::nullopt, c.phase);
        EXPECT_EQ(relaunches, c.relaunchesOldApp ? 1 : 0);
    }
}

// An undone install leaves a line naming the step that failed and why, for whoever reads the log.
TEST_F(InstallTransactionInstallTest, AnUndoneInstallLogsTheStepThatFailed)
{
    struct Case {
        const char* name;
        std::set<std::string> failingWrites;
        const char* step;
    };
    const std::vector<Case> cases = {
        {"the first journal", {"journal.preparing"}, "prepare install folder failed: "},
        {"the journal before the exchange", {"journal.swapping"}, "save install journal failed: "},
        {"the swap record", {"swap-record"}, "write swap record failed: "},
        {"the journal after the exchange", {"journal.swapped"}, "save install journal failed: "},
    };
    std::vector<std::string> lines;
    // The sink holds a reference to lines, which is why it is taken out again before the function
    // returns.
    UpdateLog::setSink([&](std::string_view line) { lines.emplace_back(line); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        fs::remove_all(folder / "state");
        fs::create_directories(folder / "state");
        fs::remove_all(target());
        release.makeApp(target(), oldVersion, "old program");
        stage(UpdateTestRelease::zip(folder / "download"));
        exchange->remove("install-result.json");
        auto env = environment();
        env.failingWrites = c.failingWrites;
        env.relaunch = [](const fs::path&) { return true; };
        EXPECT_EQ(runWith(env, request(true)).status, Status::failed);
        // A line counts only if text follows the prefix: "save install journal failed: " with
        // nothing after it has the same length as the step and is not accepted, since the reason
        // would be missing.
        const bool named = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(c.step) && line.size() > std::string_view(c.step).size(); });
        EXPECT_TRUE(named) << ::testing::PrintToString(lines);
    }
    UpdateLog::setSink({});
}

TEST_F(InstallTransactionInstallTest, ARequestMayRunAMinuteAheadOfTheHelpersClock)
{
    auto r = request();
    // Just inside the limit; the table of refused requests holds the other side, 61 s ahead.
    r.createdAt = Date(800000000 + 59);
    EXPECT_EQ(InstallTransaction(environment()).install(r, *exchange).status, Status::installed);
}

TEST_F(InstallTransactionInstallTest, TheHelpersTrustStateAdvancesWithTheDocumentsItAccepts)
{
    InstallTransaction transaction(environment());
    // Nothing has been saved yet, so loading gives the default state; whatever is found later was
    // put there by the install.
    ASSERT_EQ(transaction.loadTrustState(), UpdateTrustState {});
    transaction.install(request(), *exchange);
    const auto state = transaction.loadTrustState();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->keysetVersion, 1);
    EXPECT_EQ(state->releaseSequence, 1);
    EXPECT_EQ(state->releaseEnvelope, request().releaseEnvelope);

    // Even when no release of the manifest suits the request, what was accepted stays accepted.
    fs::remove(folder / "state" / "trust.json");
    auto other = request();
    // The signed documents stay valid and are accepted; only the version asked for has no release
    // in them.
    other.version = {9, 0, 0, 1};
    EXPECT_EQ(InstallTransaction(environment()).install(other, *exchange).reason, Reason::verification);
    EXPECT_EQ(transaction.loadTrustState()->releaseSequence, 1);
}

// The install killed outright at every checkpoint, then recovered: the app at the target is
// always one whole signed build, never a mix, and once the new build has run the journal is
// finished and no work folder remains.
TEST_F(InstallTransactionInstallTest, AKillAtAnyCheckpointRecoversToOneWholeApp)
{
    struct Case {
        const char* checkpoint;
        bool relaunch;
        UpdateVersion settled;
    };
    // Cases up to "swapping" settle on the old app and those from "exchanged" on settle on the new
    // one. "writing-result" and "installed" are passed with and without a relaunch, so both paths
    // are killed there; "relaunching" needs a relaunch.
    const std::vector<Case> cases = {
        {"preparing", false, oldVersion},
        {"prepared", false, oldVersion},
        {"locked", false, oldVersion},
        {"swapping", false, oldVersion},
        {"exchanged", false, newVersion},
        {"swapped", false, newVersion},
        {"writing-result", false, newVersion},
        {"installed", false, newVersion},
        {"relaunching", true, newVersion},
        {"writing-result", true, newVersion},
        {"installed", true, newVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.checkpoint) + (c.relaunch ? " with relaunch" : ""));
        fs::remove_all(target());
        release.makeApp(target(), oldVersion, "old program");
        fs::remove(folder / "state" / "journal.json");
        // A marker left by the previous case would pass for a confirmed start of the new build
        // before it had run.
        fs::remove(folder / "tarvik Updates" / "launch.json");

        // The child works on the same files but on its own copy of memory, so its virtual waiting
        // and its transaction's state never reach the parent. SIGKILL lets no destructor or
        // handler run, which leaves the disk exactly as it was at the checkpoint.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto env = environment();
            env.checkpoint = [&](const std::string& name) {
                if (name == c.checkpoint)
                    ::raise(SIGKILL);
            };
            env.relaunch = [](const fs::path&) { return true; };
            // If the checkpoint is never reached, the child leaves through _exit, which skips the
            // destructors that belong to the parent's test as well.
            InstallTransaction(env).install(request(c.relaunch), *exchange);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Proves the child died at the checkpoint; a misspelt name would let it exit normally and
        // fail here, not pass without testing anything.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // The first recovery must settle on a whole app before the new build has started. The
        // second one, after the launch marker, finishes the journal; for the old app it has to
        // succeed without changing anything at the target.
        EXPECT_TRUE(InstallTransaction(environment()).reconcile(*exchange));
        EXPECT_EQ(installedWholeApp(), c.settled);
        // The app that is installed starts, as it does at the next login.
        if (installedWholeApp() == newVersion)
            newBuildLaunches();
        EXPECT_TRUE(InstallTransaction(environment()).reconcile(*exchange));

        EXPECT_EQ(installedWholeApp(), c.settled);
        ASSERT_TRUE(journal());
        EXPECT_TRUE(journal()->isFinished());
        EXPECT_FALSE(workFolderLeft());
        ASSERT_TRUE(result());
        // An install that recovery took back to the old app is reported as failed, and one that it
        // carried through as installed. In neither case may a backup remain.
        EXPECT_EQ(result()->status, c.settled == newVersion ? Status::installed : Status::failed);
        EXPECT_FALSE(result()->backupRetained);
    }
}

} // namespace
} // namespace tarvik
