#include "updates/install/MacInstallTransaction.h"

#include "foundation/ManualScheduler.h"
#include "updates/MacLaunchMarker.h"
#include "updates/UpdateJSON.h"
#include "updates/exchange/MacUpdateExchange.h"
#include "updates/install/MacCodeSignature.h"
#include "updates/install/MacCodeSigner.h"
#include "updates/testing/UpdateTestFolder.h"
#include "updates/testing/UpdateTestKey.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Phase = MacInstallJournal::Phase;
using Status = UpdateInstallResult::Status;
using Reason = UpdateInstallResult::Reason;

const UpdateVersion oldVersion{2, 14, 0, 317};
const UpdateVersion newVersion{2, 15, 0, 402};

class MacInstallTransactionInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(folder / "state");
        fs::create_directories(folder / "tarvik Updates");
        fs::create_directories(folder / "Applications");
        exchange = MacUpdateExchange::open(folder / "tarvik Updates");
        makeApp(target(), oldVersion, "old program");
        makeApp(folder / "download" / "tarvik.app", newVersion, "new program");
    }

    fs::path target() const { return folder / "Applications" / "tarvik.app"; }

    // A signed app folder of `version` with a program, a resource and a link.
    void makeApp(const fs::path& app, const UpdateVersion& version, const std::string& program) const
    {
        UpdateTestFolder::put(app / "Contents" / "Info.plist",
                              "{\"CFBundleIdentifier\": \"velmora.app\", \"CFBundleShortVersionString\": \"" + version.marketing()
                                  + "\", \"CFBundleVersion\": \"" + std::to_string(version.build) + "\"}");
        UpdateTestFolder::put(app / "Contents" / "MacOS" / "tarvik", program);
        ::chmod((app / "Contents" / "MacOS" / "tarvik").c_str(), 0755);
        for (int i = 0; i < 20; ++i)
            UpdateTestFolder::put(app / "Contents" / "Resources" / ("r" + std::to_string(i) + ".txt"), program + std::to_string(i));
        fs::create_symlink("Resources/r0.txt", app / "Contents" / "current");
        MacCodeSigner signer;
        signer.identifier = "velmora.app";
        signer.team = "T3AM";
        signer.teamKey = teamKey.publicKey();
        signer.teamCertificate = anchor.sign(MacCodeSignature::teamCertificateMessage("T3AM", teamKey.publicKey()));
        signer.signWithTeamKey = [this](std::string_view message) { return teamKey.sign(message); };
        signer.notarizeWithAnchor = [this](std::string_view message) { return anchor.sign(message); };
        signer.sign(app);
    }

    MacInstallEnvironment environment()
    {
        MacInstallEnvironment env;
        env.target = target();
        env.state = folder / "state";
        env.now = [this] { return Date(800000000 + scheduler.continuousSeconds()); };
        env.isAppRunning = [](std::optional<std::int32_t>) { return false; };
        env.helperTeam = "T3AM";
        env.isValidlySigned = [this](const fs::path& bundle, const std::string& team) {
            return MacCodeSignature::isValidlySigned(bundle, team, "velmora.app", anchor.publicKey());
        };
        env.verifyCandidate = [this](const fs::path& candidate, const fs::path& installed) {
            MacCodeSignature::verifyCandidate(candidate, installed, true, anchor.publicKey());
        };
        env.isReadOnlyVolume = [](const fs::path&) { return false; };
        env.uptime = [this] { return scheduler.continuousSeconds(); };
        env.sleep = [this](double s) { scheduler.advance(s); };
        env.checkpoint = [this](const std::string& name) { passed.push_back(name); };
        return env;
    }

    MacInstallTransaction::Candidate candidate(bool relaunch = false) const
    {
        return {folder / "download" / "tarvik.app", "n0nce", newVersion, relaunch};
    }

    // The relaunched build confirming its start, as the app does at launch.
    void newBuildLaunches()
    {
        const MacLaunchMarker marker{newVersion, 4242, Date(800000000 + scheduler.continuousSeconds())};
        exchange->write(UpdateJSON::encode(marker.toJson()), "launch.json");
    }

    // The installed app is one whole signed build; which one.
    std::optional<UpdateVersion> installedWholeApp() const
    {
        if (MacCodeSignature::check(target(), anchor.publicKey()) != MacCodeSignature::statusOK)
            return std::nullopt;
        const auto info = MacInstallTransaction::bundleInfo(target());
        return info ? std::optional(info->version) : std::nullopt;
    }

    bool workFolderLeft() const
    {
        for (const auto& entry : fs::directory_iterator(folder / "Applications")) {
            if (entry.path().filename().string().starts_with(".tarvik-update-"))
                return true;
        }
        return false;
    }

    std::optional<MacInstallJournal> journal()
    {
        return MacInstallTransaction(environment()).loadJournal();
    }

    std::optional<UpdateInstallResult> result() { return MacInstallTransaction(environment()).loadResult(*exchange); }

    UpdateTestFolder folder;
    std::unique_ptr<MacUpdateExchange> exchange;
    ManualScheduler scheduler;
    UpdateTestKey anchor = UpdateTestKey::fromSeed(0x41);
    UpdateTestKey teamKey = UpdateTestKey::fromSeed(0x42);
    std::vector<std::string> passed;
};

TEST_F(MacInstallTransactionInstallTest, AnInstallWithoutRelaunchKeepsTheBackupUntilTheNewBuildHasRun)
{
    MacInstallTransaction transaction(environment());
    const auto outcome = transaction.install(candidate(), *exchange);
    EXPECT_EQ(outcome.status, Status::installed);
    EXPECT_TRUE(outcome.backupRetained);
    EXPECT_EQ(installedWholeApp(), newVersion);
    EXPECT_EQ(passed, (std::vector<std::string>{"preparing", "prepared", "locked", "swapping", "exchanged", "swapped",
                                                "writing-result", "installed"}));
    ASSERT_TRUE(journal());
    EXPECT_EQ(journal()->phase, Phase::installed);
    const fs::path previous = transaction.workDirectory(journal()->transactionID) / "previous";
    EXPECT_EQ(MacInstallTransaction::bundleInfo(previous)->version, oldVersion);
    EXPECT_EQ(transaction.interlockFD, -1);

    // A later run that sees the new build has started commits and drops the backup.
    newBuildLaunches();
    EXPECT_TRUE(MacInstallTransaction(environment()).reconcile(*exchange));
    EXPECT_EQ(journal()->phase, Phase::committed);
    EXPECT_FALSE(workFolderLeft());
    EXPECT_FALSE(result()->backupRetained);
    EXPECT_EQ(result()->status, Status::installed);
}

TEST_F(MacInstallTransactionInstallTest, ARelaunchedBuildThatConfirmsCommitsAtOnce)
{
    auto env = environment();
    int relaunches = 0;
    env.relaunch = [&](const fs::path& app) {
        ++relaunches;
        EXPECT_EQ(MacInstallTransaction::bundleInfo(app)->version, newVersion);
        newBuildLaunches();
        return true;
    };
    const auto outcome = MacInstallTransaction(env).install(candidate(true), *exchange);
    EXPECT_EQ(relaunches, 1);
    EXPECT_EQ(outcome.status, Status::installed);
    EXPECT_FALSE(outcome.backupRetained);
    EXPECT_EQ(journal()->phase, Phase::committed);
    EXPECT_TRUE(journal()->relaunchAttempted);
    EXPECT_FALSE(workFolderLeft());
    EXPECT_FALSE(result()->backupRetained);
}

TEST_F(MacInstallTransactionInstallTest, ARelaunchedBuildThatNeverConfirmsKeepsTheBackupAfterTheTimeout)
{
    auto env = environment();
    env.relaunch = [](const fs::path&) { return true; };
    const auto outcome = MacInstallTransaction(env).install(candidate(true), *exchange);
    EXPECT_TRUE(outcome.backupRetained);
    EXPECT_TRUE(workFolderLeft());
    // Polled in virtual time, never more often than every 0.25 s.
    EXPECT_GE(scheduler.continuousSeconds(), 60);
    EXPECT_LT(scheduler.continuousSeconds(), 60.5);
}

// Faults before and after the exchange: the old app stays or comes back whole, nothing is left
// half-done, and the outcome says why.
TEST_F(MacInstallTransactionInstallTest, FaultsAreRefusedOrRolledBackWithoutLeavingHalfAnInstall)
{
    struct Case {
        const char* name;
        std::set<std::string> failingWrites;
        bool readOnly;
        Status status;
        Reason reason;
        std::optional<Phase> phase;
    };
    const std::vector<Case> cases = {
        {"first journal write fails (disk full)", {"journal.preparing"}, false, Status::failed, Reason::internalError, std::nullopt},
        {"journal before the exchange fails", {"journal.swapping"}, false, Status::failed, Reason::internalError, Phase::abandoned},
        {"journal after the exchange fails", {"journal.swapped"}, false, Status::failed, Reason::internalError, Phase::rolledBack},
        {"read-only install folder", {}, true, Status::failed, Reason::readOnlyVolume, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(folder / "state" / "journal.json");
        auto env = environment();
        env.failingWrites = c.failingWrites;
        env.isReadOnlyVolume = [&](const fs::path&) { return c.readOnly; };
        const auto outcome = MacInstallTransaction(env).install(candidate(), *exchange);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.reason, c.reason);
        EXPECT_EQ(result()->reason, c.reason);
        EXPECT_EQ(installedWholeApp(), oldVersion);
        EXPECT_FALSE(workFolderLeft());
        EXPECT_EQ(journal() ? std::optional(journal()->phase) : std::nullopt, c.phase);
    }
}

// The install killed outright at every checkpoint, then recovered: the app at the target is
// always one whole signed build, never a mix, and once the new build has run the journal is
// finished and no work folder remains.
TEST_F(MacInstallTransactionInstallTest, AKillAtAnyCheckpointRecoversToOneWholeApp)
{
    struct Case {
        const char* checkpoint;
        bool relaunch;
        UpdateVersion settled;
    };
    const std::vector<Case> cases = {
        {"preparing", false, oldVersion},     {"prepared", false, oldVersion},    {"locked", false, oldVersion},
        {"swapping", false, oldVersion},      {"exchanged", false, newVersion},   {"swapped", false, newVersion},
        {"writing-result", false, newVersion}, {"installed", false, newVersion},  {"relaunching", true, newVersion},
        {"writing-result", true, newVersion}, {"installed", true, newVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.checkpoint) + (c.relaunch ? " with relaunch" : ""));
        fs::remove_all(target());
        makeApp(target(), oldVersion, "old program");
        fs::remove(folder / "state" / "journal.json");
        fs::remove(folder / "tarvik Updates" / "launch.json");

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto env = environment();
            env.checkpoint = [&](const std::string& name) {
                if (name == c.checkpoint)
                    ::raise(SIGKILL);
            };
            env.relaunch = [](const fs::path&) { return true; };
            MacInstallTransaction(env).install(candidate(c.relaunch), *exchange);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        EXPECT_TRUE(MacInstallTransaction(environment()).reconcile(*exchange));
        EXPECT_EQ(installedWholeApp(), c.settled);
        // The app that is installed starts, as it does at the next login.
        if (installedWholeApp() == newVersion)
            newBuildLaunches();
        EXPECT_TRUE(MacInstallTransaction(environment()).reconcile(*exchange));

        EXPECT_EQ(installedWholeApp(), c.settled);
        ASSERT_TRUE(journal());
        EXPECT_TRUE(journal()->isFinished());
        EXPECT_FALSE(workFolderLeft());
        ASSERT_TRUE(result());
        EXPECT_EQ(result()->status, c.settled == newVersion ? Status::installed : Status::failed);
        EXPECT_FALSE(result()->backupRetained);
    }
}

} // namespace
} // namespace tarvik
