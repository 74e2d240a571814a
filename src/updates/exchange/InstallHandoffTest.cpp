/*
 * Tests how an app launch and an update helper pass an install between them through files in one
 * store folder. The decision tests map lock results and build matches to going on, handing over or
 * refusing. The fixture tests leave request, result or launch-marker files in a temporary store,
 * call the function under test, and then check what it returned, which files remain and which log
 * lines appeared. The log sink appends to a vector of the fixture, so a check of the last line or
 * of an empty log depends on the calls made earlier in the same test.
 */
#include "updates/exchange/InstallHandoff.h"

#include "foundation/Uuid.h"
#include "updates/UpdateJSON.h"
#include "updates/UpdateLog.h"
#include "updates/exchange/UpdateStore.h"
#include "updates/testing/UpdateTestFeed.h"
#include "updates/testing/UpdateTestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using LaunchInterlock::LockOutcome;
using LaunchInterlock::Refusal;
using namespace InstallHandoff;

// One fixed instant is passed as the current time, so results compare equal field by field and the
// marker's launchedAt text can be checked exactly.
const Date now = UpdateJSON::parseDate("2026-10-09T12:00:00Z");

// The parse result is dereferenced without a check, so pass only text that parses, such as the
// literals used below.
UpdateVersion version(const char* text)
{
    return *UpdateVersion::parse(text);
}

class InstallHandoffTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so TearDown has to replace it before the vector is
        // destroyed. Each line arrives as a view and is copied to outlive the call.
        UpdateLog::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override { UpdateLog::setSink({}); }

    // Builds a downloaded update whose digest is 64 letters a and whose file name is that digest
    // plus ".zip"; RequestAndHandoffFile expects both to be carried over into the request.
    UpdateReadyRecord ready() const
    {
        UpdateRelease release = UpdateTestFeed::release("2.14.0+317");
        release.artifact.sha256 = std::string(64, 'a');
        return {release, std::string(64, 'a') + ".zip", Data {1}, Data {2}, now, std::nullopt};
    }

    // Writes the request straight into the store, without writeRequest, so the tests of
    // disarmRequest do not depend on that function.
    void leaveRequest(const InstallRequest& request) { store.write(UpdateJSON::encode(request.toJson()), store.installRequestURL()); }

    UpdateTestFolder folder;
    // Has to be declared after folder, because its path is built from it and members are
    // initialised in declaration order.
    UpdateStore store {folder / "tarvik Updates"};
    std::vector<std::string> lines;
};

TEST(InstallHandoffDecision, FromTheInterlocksAnswers)
{
    // Each row gives a lock outcome, a build match and the relaunched flag with the decision they
    // must lead to. Without the lock the launch is refused even when the builds match. With it, an
    // unknown match is refused and a match goes on, while a mismatch hands over once but is
    // refused if this launch is already a relaunch, so hand-overs cannot follow each other
    // forever.
    struct Case {
        LockOutcome outcome;
        std::optional<bool> matches;
        bool relaunched;
        LaunchDecision decision;
    } cases[] = {
        {LockOutcome::timedOut, true, false, Refusal::installInProgress},
        {LockOutcome::lockFailed, true, false, Refusal::lockUnavailable},
        {LockOutcome::acquired, std::nullopt, false, Refusal::identityUnknown},
        {LockOutcome::acquired, false, false, HandOver {}},
        {LockOutcome::acquired, false, true, Refusal::stillReplaced},
        {LockOutcome::acquired, true, true, GoOn {}},
        {LockOutcome::acquired, true, false, GoOn {}},
    };
    for (const auto& c : cases) {
        const auto decision = decideLaunch(c.outcome, c.matches, c.relaunched);
        // The variants must hold the same alternative before their values are compared: std::get
        // below would throw if the expected decision were not a refusal.
        ASSERT_EQ(decision.index(), c.decision.index());
        if (const auto* refusal = std::get_if<Refusal>(&decision)) {
            EXPECT_EQ(*refusal, std::get<Refusal>(c.decision));
        }
    }
}

TEST(InstallHandoffDecision, RefusalTexts)
{
    EXPECT_EQ(launchRefusalMessage(Refusal::installInProgress, "help@tarvik.app"),
              "An update is still being installed. Open tarvik again in a minute.");
    EXPECT_EQ(launchRefusalMessage(Refusal::stillReplaced, "help@tarvik.app"),
              "tarvik couldn't confirm that its last update finished, so it didn't open your rides. Open tarvik again. "
              "If this keeps happening, restart your computer or write to help@tarvik.app.");
}

// A data folder made a file: the refusal says so, naming it, instead of blaming an update.
TEST_F(InstallHandoffTest, ALockThatCannotBeTakenInAFileSaysWhatIsWrongWithTheFolder)
{
    // With a plain file in the parent's place, the folder below it can be neither created nor
    // opened, whatever rights the user running the tests has.
    UpdateTestFolder::put(folder / "tarvik", "x");
    const fs::path updates = folder / "tarvik" / "tarvik Updates";
    // The failure comes from opening the folder, before any polling, so the wait of 0 plays no
    // part in it.
    EXPECT_EQ(LaunchInterlock::takeSharedLock(updates, 0, 0.05), LockOutcome::lockFailed);
    LaunchInterlock::releaseHeld();
    EXPECT_EQ(launchRefusalMessage(Refusal::lockUnavailable, "help@tarvik.app", updates),
              "tarvik couldn't open its data folder, so it didn't open your rides: " + (folder / "tarvik").string() + " is a file, not a folder. Make it a folder you can write to, then open tarvik again.");
    // A usable folder leaves the general text.
    EXPECT_TRUE(launchRefusalMessage(Refusal::lockUnavailable, "help@tarvik.app", folder / "fine" / "tarvik Updates")
                    .starts_with("tarvik couldn't confirm that its last update finished"));
    // Nothing in this test creates that folder: one that is merely missing does not count as
    // unusable.
    EXPECT_FALSE(unusableFolder(folder / "fine" / "tarvik Updates"));
}

TEST_F(InstallHandoffTest, AnUntakenRequestIsSettledByTheRunningVersion)
{
    const auto request = InstallHandoff::request(ready(), 42, false, now);
    EXPECT_FALSE(disarmRequest(store, version("2.13.9+300"), now)); // nothing left behind

    // Already running the version it asked for: removed, nothing written.
    leaveRequest(request);
    EXPECT_FALSE(disarmRequest(store, version("2.14.0+317"), now));
    EXPECT_FALSE(fs::exists(store.installRequestURL()));
    EXPECT_FALSE(fs::exists(store.installResultURL()));
    // Stops the test before back() is called on an empty vector, which would be undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "an untaken install request for 2.14.0+317 is already met by 2.14.0+317");

    // An older build runs: the helper never ran, which the result says.
    leaveRequest(request);
    const auto result = disarmRequest(store, version("2.13.9+300"), now);
    ASSERT_TRUE(result);
    // The result carries the request's nonce and the version asked for, not the one running, and
    // the same value has to come back from the store.
    EXPECT_EQ(*result, (UpdateInstallResult {request.nonce, UpdateInstallResult::Status::abandoned,
                                             UpdateInstallResult::Reason::notStarted, version("2.14.0+317"), now, false}));
    EXPECT_EQ(store.loadInstallResult(), result);
    EXPECT_EQ(lines.back(), "the updater helper never took the install request for 2.14.0+317");
}

TEST_F(InstallHandoffTest, ARequestTheHelperAnsweredIsRemovedSilently)
{
    const auto request = InstallHandoff::request(ready(), 42, false, now);
    // This answer has the request's own nonce. Its failure reason must survive the call below and
    // not be overwritten with notStarted.
    store.saveInstallResult({request.nonce, UpdateInstallResult::Status::failed, UpdateInstallResult::Reason::extraction,
                             std::nullopt, now, false});
    leaveRequest(request);
    EXPECT_FALSE(disarmRequest(store, version("2.13.9+300"), now));
    EXPECT_FALSE(fs::exists(store.installRequestURL()));
    EXPECT_EQ(store.loadInstallResult()->reason, UpdateInstallResult::Reason::extraction);
    EXPECT_TRUE(lines.empty());

    // A result too large to read does not count as the helper's answer.
    leaveRequest(request);
    // The 65536 spaces replace the answer saved above, so the request counts as untaken again and
    // this time a result is returned.
    UpdateTestFolder::put(store.installResultURL(), std::string(65536, ' '));
    EXPECT_TRUE(disarmRequest(store, version("2.13.9+300"), now));
}

TEST_F(InstallHandoffTest, ADamagedRequestIsRemoved)
{
    // A lone brace is not complete JSON, so no request can be decoded from it. The file still has
    // to go, or it would be met again at the next launch, and this must work without a known
    // running version.
    UpdateTestFolder::put(store.installRequestURL(), "{");
    EXPECT_FALSE(disarmRequest(store, std::nullopt, now));
    EXPECT_FALSE(fs::exists(store.installRequestURL()));
}

TEST_F(InstallHandoffTest, LaunchMarkerCarriesThePreviousVersion)
{
    // A launch has to ask for the previous version before it calls recordLaunch, which puts its
    // own version in the marker.
    EXPECT_FALSE(previousLaunchVersion(store));
    recordLaunch(store, version("2.13.9+300"), 7, now);
    EXPECT_EQ(previousLaunchVersion(store), version("2.13.9+300"));
    const Json marker = UpdateJSON::decode(UpdateTestFolder::contents(store.launchMarkerURL()));
    EXPECT_EQ(marker["pid"], 7);
    EXPECT_EQ(marker["launchedAt"], "2026-10-09T12:00:00Z");

    // A launch record that cannot be written is logged; the launch goes on.
    UpdateTestFolder::put(folder / "file", "x");
    // The store's parent is a plain file, so the write is bound to fail; recordLaunch has to
    // return normally all the same.
    UpdateStore blocked(folder / "file" / "tarvik Updates");
    recordLaunch(blocked, version("2.13.9+300"), 7, now);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("write launch marker failed: ")) << lines.back();
}

// A folder or a pipe where the launch record belongs neither ends nor holds the launch: it is
// moved aside with one line, this launch's record is written, and the next launch reads it quietly.
TEST_F(InstallHandoffTest, ALaunchRecordThatIsNoFileIsSetAsideOnce)
{
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        store.prepare();
        // The second round finds the regular marker written by the first, so the name is cleared
        // before the pipe takes it.
        fs::remove_all(store.launchMarkerURL());
        if (pipe)
            ASSERT_EQ(::mkfifo(store.launchMarkerURL().c_str(), 0600), 0);
        else
            fs::create_directories(store.launchMarkerURL() / "inside");
        lines.clear();

        EXPECT_FALSE(previousLaunchVersion(store));
        recordLaunch(store, version("2.13.9+300"), 7, now);
        // Reading and recording both go to the marker's path, yet the two calls together may log
        // one line only.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("\"launch.json\" is not a file")) << lines[0];
        EXPECT_NE(lines[0].find("moved aside as \"launch.json.damaged-"), std::string::npos) << lines[0];

        lines.clear();
        EXPECT_EQ(previousLaunchVersion(store), version("2.13.9+300"));
        EXPECT_TRUE(lines.empty());
    }
}

TEST_F(InstallHandoffTest, RequestAndHandoffFile)
{
    const auto request = InstallHandoff::request(ready(), 42, true, now);
    // The text form of a UUID has 32 hex digits and 4 hyphens, 36 characters in all.
    EXPECT_EQ(request.nonce.size(), 36u);
    EXPECT_TRUE(Uuid::parse(request.nonce));
    // Hex letters in the nonce have to be upper case, since nonces are kept and compared as text.
    EXPECT_EQ(request.nonce.find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ(request.artifactFileName, ready().fileName);
    EXPECT_EQ(request.artifactSHA256, std::string(64, 'a'));
    EXPECT_EQ(request.version, version("2.14.0+317"));
    EXPECT_TRUE(request.relaunch);
    // The same input gives a new nonce each time, so two requests for one update can be told
    // apart.
    EXPECT_NE(InstallHandoff::request(ready(), 42, true, now).nonce, request.nonce);

    EXPECT_TRUE(writeRequest(store, request));
    EXPECT_EQ(InstallRequest::fromJson(UpdateJSON::decode(UpdateTestFolder::contents(store.installRequestURL()))), request);
    const auto handoff = writeHandoff(store);
    ASSERT_TRUE(handoff);
    EXPECT_EQ(*handoff, store.root() / "updater.tarvikhandoff");
    EXPECT_TRUE(fs::is_regular_file(*handoff));
    // The hand-off file is empty: the details of the install are in the request file written
    // before it.
    EXPECT_EQ(fs::file_size(*handoff), 0u);
}

} // namespace
} // namespace tarvik
