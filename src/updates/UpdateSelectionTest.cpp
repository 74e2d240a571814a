/*
 * Tests the choice of a release at three levels: a single release against a host, an artifact on
 * its own, and a whole manifest. The first two run tables in which a case changes or supplies the
 * values under test and states the expected answer. Releases and hosts come from UpdateTestFeed as
 * a matching pair, so a refusal can be traced to the one thing a case changed.
 */
#include "updates/UpdateSelection.h"

#include "updates/testing/UpdateTestFeed.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvik {
namespace {

UpdateRelease release(const char* version)
{
    return UpdateTestFeed::release(version);
}

TEST(UpdateSelection, EligibilityRules)
{
    // The change gets both sides, since some rules need the host altered too. The expected answers
    // fit a host at version 1.0.0+1 with installer schema 1: build 2 of 1.0.0 is an update, and
    // also too high as a minimum source version.
    struct Case {
        const char* name;
        std::function<void(UpdateRelease&, UpdateHost&)> change;
        bool expected;
    };
    const Case cases[] = {
        {"as made", [](UpdateRelease&, UpdateHost&) {}, true},
        {"windows release", [](UpdateRelease& r, UpdateHost&) { r.platform = "windows"; }, false},
        {"macos release on linux", [](UpdateRelease& r, UpdateHost&) { r.platform = "macos"; }, false},
        {"macos release on a macos host",
         [](UpdateRelease& r, UpdateHost& h) {
             // Both sides move to the same platform, which shows that the rule is a match between
             // them and not a fixed list of names.
             r.platform = "macos";
             h.platform = "macos";
         },
         true},
        {"other architecture", [](UpdateRelease& r, UpdateHost&) { r.architecture = "arm64"; }, false},
        {"other archive kind", [](UpdateRelease& r, UpdateHost&) { r.artifact.kind = "msix"; }, false},
        {"release without team", [](UpdateRelease& r, UpdateHost&) { r.identity.teamID.reset(); }, false},
        {"other team", [](UpdateRelease& r, UpdateHost&) { r.identity.teamID = "OTHER"; }, false},
        {"other bundle", [](UpdateRelease& r, UpdateHost&) { r.identity.bundleID = "app.other"; }, false},
        {"installed version", [](UpdateRelease& r, UpdateHost& h) { r.version = h.version; }, false},
        {"older version", [](UpdateRelease& r, UpdateHost&) { r.version = *UpdateVersion::parse("0.9.0+99"); }, false},
        {"higher build only", [](UpdateRelease& r, UpdateHost&) { r.version = *UpdateVersion::parse("1.0.0+2"); }, true},
        {"minimum source is the installed version",
         [](UpdateRelease& r, UpdateHost& h) { r.minimumSourceVersion = h.version; }, true},
        {"minimum source above the installed version",
         [](UpdateRelease& r, UpdateHost&) { r.minimumSourceVersion = *UpdateVersion::parse("1.0.0+2"); }, false},
        {"minimum OS 14.0 on 14.0.0",
         [](UpdateRelease& r, UpdateHost& h) {
             // Missing parts count as zero, so 14.0 equals 14.0.0 and the "at least" comparison
             // holds.
             r.minimumOS = *UpdateOSVersion::parse("14.0");
             h.osVersion = *UpdateOSVersion::parse("14.0.0");
         },
         true},
        {"minimum OS 14.0 on 14.0.1",
         [](UpdateRelease& r, UpdateHost& h) {
             r.minimumOS = *UpdateOSVersion::parse("14.0");
             h.osVersion = *UpdateOSVersion::parse("14.0.1");
         },
         true},
        {"minimum OS 14.1 on 14.0.9",
         [](UpdateRelease& r, UpdateHost& h) {
             // The second part decides before the third is looked at: 14.0.9 is below 14.1
             // although 9 is greater than 0.
             r.minimumOS = *UpdateOSVersion::parse("14.1");
             h.osVersion = *UpdateOSVersion::parse("14.0.9");
         },
         false},
        {"minimum OS 15 on 15.0.0",
         [](UpdateRelease& r, UpdateHost& h) {
             r.minimumOS = *UpdateOSVersion::parse("15");
             h.osVersion = *UpdateOSVersion::parse("15.0.0");
         },
         true},
        {"installer schema 2 on 1", [](UpdateRelease& r, UpdateHost&) { r.installerSchema = 2; }, false},
        {"installer schema 0 on 1", [](UpdateRelease& r, UpdateHost&) { r.installerSchema = 0; }, true},
        {"invalid artifact", [](UpdateRelease& r, UpdateHost&) { r.artifact.size = 0; }, false},
    };
    for (const auto& c : cases) {
        // Both are made anew for each case, so no change carries over. 2.0.0+1 is above the host's
        // version, which leaves room for the cases that expect true.
        auto r = release("2.0.0+1");
        auto h = UpdateTestFeed::host();
        c.change(r, h);
        EXPECT_EQ(UpdateSelection::isEligible(r, h), c.expected) << c.name;
    }
}

// The size limits are tried on both sides: 1 and 4294967296 pass, 0 and 4294967297 do not. The
// upper pair does not fit in 32 bits, so the field has to stay 64 bits wide.
TEST(UpdateSelection, ArtifactRules)
{
    struct Case {
        const char* name;
        const char* url;
        std::int64_t size;
        std::string sha256;
        bool expected;
    };
    const std::string digest(64, 'a');
    const Case cases[] = {
        {"valid", "https://updates.tarvik.app/a.zip", 1, digest, true},
        {"scheme in capitals", "HTTPS://updates.tarvik.app/a.zip", 1, digest, true},
        {"exactly 4 GiB", "https://updates.tarvik.app/a.zip", 4294967296, digest, true},
        {"4 GiB and a byte", "https://updates.tarvik.app/a.zip", 4294967297, digest, false},
        {"empty", "https://updates.tarvik.app/a.zip", 0, digest, false},
        {"negative size", "https://updates.tarvik.app/a.zip", -1, digest, false},
        {"http to loopback", "http://127.0.0.1/a.zip", 1, digest, false},
        {"http", "http://updates.tarvik.app/a.zip", 1, digest, false},
        {"no host", "https:///a.zip", 1, digest, false},
        {"relative", "/a.zip", 1, digest, false},
        {"capital digest", "https://updates.tarvik.app/a.zip", 1, std::string(64, 'A'), false},
        {"63 digits", "https://updates.tarvik.app/a.zip", 1, std::string(63, 'a'), false},
        {"65 digits", "https://updates.tarvik.app/a.zip", 1, std::string(65, 'a'), false},
    };
    for (const auto& c : cases) {
        // The parse result is used unchecked, so each URL in the table must parse, even the
        // relative one and the one without a host. Their refusal then comes from isValidArtifact
        // and not from the parser.
        const UpdateRelease::Artifact artifact {"mac-app-zip", *UpdateURL::parse(c.url), c.size, c.sha256};
        EXPECT_EQ(UpdateSelection::isValidArtifact(artifact), c.expected) << c.name;
    }
}

TEST(UpdateSelection, ChoosesTheHighestEligibleVersionFirstListedOnTies)
{
    const auto host = UpdateTestFeed::host();
    // The feed's date has no effect here, because selection reads nothing of the manifest but its
    // releases.
    const auto manifestOf = [](std::vector<UpdateRelease> releases) {
        return UpdateTestFeed(Date()).manifest(std::move(releases));
    };

    // An empty list gives no release, and neither does a list holding just the installed version,
    // since an update must be strictly newer.
    EXPECT_EQ(UpdateSelection::best(manifestOf({}), host), std::nullopt);
    EXPECT_EQ(UpdateSelection::best(manifestOf({release("1.0.0+1")}), host), std::nullopt);
    EXPECT_EQ(UpdateSelection::best(manifestOf({release("1.0.0+2")}), host), release("1.0.0+2"));
    // The highest stands in the middle, so taking the first or the last would fail: 3.0.0+1
    // replaces 2.0.0+1, and 2.5.0+1 does not replace it.
    EXPECT_EQ(UpdateSelection::best(manifestOf({release("2.0.0+1"), release("3.0.0+1"), release("2.5.0+1")}), host),
              release("3.0.0+1"));

    auto first = release("3.0.0+1");
    auto second = release("3.0.0+1");
    // The two share a version and both stay eligible. The different URL and size make them
    // unequal, so the checks can tell which one was returned, and swapping the order must swap the
    // answer.
    second.artifact.url = *UpdateURL::parse("https://mirror.tarvik.app/a.zip");
    second.artifact.size = 7;
    EXPECT_EQ(UpdateSelection::best(manifestOf({first, second}), host), first);
    EXPECT_EQ(UpdateSelection::best(manifestOf({second, first}), host), second);

    // Higher versions that do not suit this installation lose to a lower one that does.
    auto windows = release("9.0.0+1");
    // Each of the five releases from here on breaks one rule and has a higher version than the
    // 2.0.0+1 that suits the host. Choosing the highest version before testing eligibility would
    // therefore fail.
    windows.platform = "windows";
    auto arm = release("8.0.0+1");
    arm.architecture = "arm64";
    auto foreign = release("7.0.0+1");
    foreign.identity.teamID = "OTHER";
    auto zipless = release("6.0.0+1");
    zipless.artifact.kind = "tarball";
    auto newerOS = release("5.0.0+1");
    newerOS.minimumOS = *UpdateOSVersion::parse("99");
    EXPECT_EQ(UpdateSelection::best(manifestOf({windows, arm, foreign, zipless, newerOS, release("2.0.0+1")}), host),
              release("2.0.0+1"));
    // With no suitable release left the answer is nothing, not the closest match.
    EXPECT_EQ(UpdateSelection::best(manifestOf({windows, arm, foreign, zipless, newerOS}), host), std::nullopt);
}

TEST(UpdateSelection, ThisBuildIsOfferedReleasesTaggedWithItsOwnPlatform)
{
    EXPECT_EQ(UpdateHost::currentPlatform(), "linux");
#if defined(__x86_64__)
    EXPECT_EQ(UpdateHost::currentArchitecture(), "x86_64");
#elif defined(__aarch64__)
    EXPECT_EQ(UpdateHost::currentArchitecture(), "arm64");
#endif
    // Platform and architecture come from the running build, and the release copies them. A build
    // whose own names did not agree with the feed's would never be offered an update.
    auto host = UpdateTestFeed::host();
    host.platform = std::string(UpdateHost::currentPlatform());
    host.architecture = std::string(UpdateHost::currentArchitecture());
    auto own = release("2.0.0+1");
    own.platform = host.platform;
    own.architecture = host.architecture;
    EXPECT_TRUE(UpdateSelection::isEligible(own, host));
}

} // namespace
} // namespace tarvik
