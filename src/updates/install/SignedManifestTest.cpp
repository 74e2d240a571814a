/*
 * Exercises signing and checking together on small app folders on disk. The fixture builds a
 * folder, signs it through ManifestSigner with test keys and turns verifyCandidate's exception
 * into a value to compare. Tests then alter a signed folder, change the claimed team or
 * identifier, swap the certifier or leave out the ticket, and expect the particular failure for
 * it. Signing has to follow the last intended change to a folder, because later changes are what
 * the checks must notice.
 */
#include "updates/install/SignedManifest.h"

#include "updates/install/ManifestSigner.h"
#include "updates/testing/UpdateTestFolder.h"
#include "updates/testing/UpdateTestKey.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using SignedManifest::Failure;
using Kind = Failure::Kind;

// GoogleTest builds a new fixture for each test, so the folder and keys are not shared between
// tests.
class SignedManifestTest : public ::testing::Test {
protected:
    // A small app folder: a program, a resource, a folder and a link inside.
    fs::path makeApp(const std::string& name, const std::string& program = "program v2")
    {
        const fs::path app = folder / name;
        UpdateTestFolder::put(app / "Contents" / "Info.plist", "{}");
        UpdateTestFolder::put(app / "Contents" / "MacOS" / "tarvik", program);
        ::chmod((app / "Contents" / "MacOS" / "tarvik").c_str(), 0755);
        UpdateTestFolder::put(app / "Contents" / "Resources" / "a.txt", "a");
        // A link's target is resolved from the link's own folder, so this one leads to
        // Contents/Resources/a.txt.
        fs::create_symlink("Resources/a.txt", app / "Contents" / "current");
        return app;
    }

    ManifestSigner signer(const std::string& team = "T3AM", const std::string& identifier = "velmora.app",
                          const UpdateTestKey* certifier = nullptr, bool notarize = true) const
    {
        // Passing another certifier yields a manifest whose team signature verifies but whose
        // certificate does not verify under the anchor.
        const UpdateTestKey& by = certifier ? *certifier : anchor;
        ManifestSigner s;
        s.identifier = identifier;
        s.team = team;
        s.teamKey = teamKey.publicKey();
        // The certificate is made for the team passed in, so signer("OTHER") is properly certified
        // and can fail only on the comparison with the installed team.
        s.teamCertificate = by.sign(SignedManifest::teamCertificateMessage(team, teamKey.publicKey()));
        // The functions capture the fixture by pointer, so the returned signer must not be used
        // after the test ends.
        s.signWithTeamKey = [this](std::string_view message) { return teamKey.sign(message); };
        if (notarize)
            s.notarizeWithAnchor = [this](std::string_view message) { return anchor.sign(message); };
        return s;
    }

    std::optional<Failure> verify(const fs::path& candidate, const fs::path& installed, bool requireNotarized = true)
    {
        try {
            // Other exception types are not caught and so fail the test instead of passing for a
            // refusal.
            SignedManifest::verifyCandidate(candidate, installed, requireNotarized, anchor.publicKey());
        } catch (const Failure& failure) {
            return failure;
        }
        return std::nullopt;
    }

    UpdateTestFolder folder;
    // Three different seeds give three roles: the anchor certifies and notarizes, the team key
    // signs manifests, and the stranger stands for a certifier the anchor does not know.
    UpdateTestKey anchor = UpdateTestKey::fromSeed(0x31);
    UpdateTestKey teamKey = UpdateTestKey::fromSeed(0x32);
    UpdateTestKey stranger = UpdateTestKey::fromSeed(0x33);
};

TEST_F(SignedManifestTest, ASignedAppVerifies)
{
    // The two programs differ, which shows that an update is matched by its signer and not by its
    // content.
    const auto installed = makeApp("old/tarvik.app", "program v1");
    const auto candidate = makeApp("new/tarvik.app");
    signer().sign(installed);
    signer().sign(candidate);
    EXPECT_EQ(SignedManifest::check(candidate, anchor.publicKey()), SignedManifest::statusOK);
    EXPECT_EQ(SignedManifest::teamIdentifier(candidate, anchor.publicKey()), "T3AM");
    EXPECT_TRUE(SignedManifest::isValidlySigned(candidate, "T3AM", "velmora.app", anchor.publicKey()));
    EXPECT_FALSE(SignedManifest::isValidlySigned(candidate, "OTHER", "velmora.app", anchor.publicKey()));
    EXPECT_EQ(verify(candidate, installed), std::nullopt);
}

TEST_F(SignedManifestTest, AnyChangeAfterSigningInvalidatesIt)
{
    const auto installed = makeApp("old/tarvik.app");
    signer().sign(installed);
    using Change = std::function<void(const fs::path&)>;
    // "program v3" is as long as the "program v2" it replaces, so the size cannot reveal the
    // change and the digest has to. The mode case adds just the set-user-ID bit to 0755, which is
    // noticed because the listing keeps more than the nine permission bits.
    const std::vector<std::pair<const char*, Change>> changes = {
        {"changed file", [](const fs::path& app) { UpdateTestFolder::put(app / "Contents" / "MacOS" / "tarvik", "program v3"); }},
        {"added file", [](const fs::path& app) { UpdateTestFolder::put(app / "Contents" / "Resources" / "extra", "x"); }},
        {"removed file", [](const fs::path& app) { fs::remove(app / "Contents" / "Resources" / "a.txt"); }},
        {"changed mode", [](const fs::path& app) { ::chmod((app / "Contents" / "MacOS" / "tarvik").c_str(), 04755); }},
        {"retargeted link", [](const fs::path& app) {
             // The old link must go first, as create_symlink fails on an existing path. The new
             // target exists too, so only the recorded target text tells the links apart.
             fs::remove(app / "Contents" / "current");
             fs::create_symlink("Info.plist", app / "Contents" / "current");
         }},
    };
    int n = 0;
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // The counter gives each case its own folder, so one change cannot leak into the next.
        const auto candidate = makeApp("new" + std::to_string(n++) + "/tarvik.app");
        signer().sign(candidate);
        change(candidate);
        EXPECT_EQ(verify(candidate, installed), Failure(Kind::invalid, SignedManifest::statusResourceModified));
    }
}

TEST_F(SignedManifestTest, AnUnsignedInstallIsNotACandidatesJudge)
{
    const auto installed = makeApp("old/tarvik.app");
    const auto candidate = makeApp("new/tarvik.app");
    // Neither app is signed at this point. The installed one is read first, so its failure is the
    // one reported.
    EXPECT_EQ(verify(candidate, installed), Failure(Kind::unsignedApp));
    EXPECT_EQ(SignedManifest::teamIdentifier(installed, anchor.publicKey()), std::nullopt);
    // With the installed app signed, the same call gets as far as the candidate and reports that
    // one instead.
    signer().sign(installed);
    EXPECT_EQ(verify(candidate, installed), Failure(Kind::invalid, SignedManifest::statusUnsigned));
}

// The installed app's team and requirement come from its signature alone, as the platform reads
// them: a changed file in the installed app neither hides its team nor keeps an intact update out;
// a signature that does not verify still names no team.
TEST_F(SignedManifestTest, AChangedInstalledAppStillNamesItsTeamAndJudgesItsUpdate)
{
    const auto installed = makeApp("old/tarvik.app", "program v1");
    signer().sign(installed);
    // The manifest is left as it was, so its signatures still verify while the listed size and
    // digest no longer match.
    UpdateTestFolder::put(installed / "Contents" / "MacOS" / "tarvik", "program v1, patched");
    EXPECT_EQ(SignedManifest::check(installed, anchor.publicKey()), SignedManifest::statusResourceModified);
    EXPECT_FALSE(SignedManifest::isValidlySigned(installed, "T3AM", "velmora.app", anchor.publicKey()));
    EXPECT_EQ(SignedManifest::teamIdentifier(installed, anchor.publicKey()), "T3AM");

    const auto candidate = makeApp("new/tarvik.app");
    signer().sign(candidate);
    EXPECT_EQ(verify(candidate, installed), std::nullopt);
    const auto otherTeam = makeApp("other/tarvik.app");
    // The same team key signs here under a certificate for another team, so the candidate is valid
    // in itself and is refused for its team alone.
    signer("OTHER").sign(otherTeam);
    EXPECT_EQ(verify(otherTeam, installed), Failure(Kind::requirementMismatch));

    const auto forged = makeApp("forged/tarvik.app");
    signer("T3AM", "velmora.app", &stranger).sign(forged);
    EXPECT_EQ(SignedManifest::teamIdentifier(forged, anchor.publicKey()), std::nullopt);
    // The forged app now takes the installed place. Its certificate fails before the candidate is
    // looked at, so even a good candidate is refused.
    EXPECT_EQ(verify(candidate, forged), Failure(Kind::invalid, SignedManifest::statusSignatureFailed));
}

TEST_F(SignedManifestTest, AnotherTeamOrIdentifierDoesNotMeetTheRequirement)
{
    const auto installed = makeApp("old/tarvik.app");
    signer().sign(installed);
    const auto otherTeam = makeApp("a/tarvik.app");
    signer("OTHER").sign(otherTeam);
    EXPECT_EQ(verify(otherTeam, installed), Failure(Kind::requirementMismatch));
    const auto otherIdentifier = makeApp("b/tarvik.app");
    // The certificate does not mention the identifier; the team's signature over the manifest
    // covers it, so this app is valid but is a different app.
    signer("T3AM", "velmora.other").sign(otherIdentifier);
    EXPECT_EQ(verify(otherIdentifier, installed), Failure(Kind::requirementMismatch));
}

TEST_F(SignedManifestTest, ATeamKeyTheAnchorDidNotCertifyIsRefused)
{
    const auto installed = makeApp("old/tarvik.app");
    signer().sign(installed);
    const auto candidate = makeApp("new/tarvik.app");
    // The manifest claims the right team and identifier, so the certificate is the one thing that
    // gives it away.
    signer("T3AM", "velmora.app", &stranger).sign(candidate);
    EXPECT_EQ(verify(candidate, installed), Failure(Kind::invalid, SignedManifest::statusSignatureFailed));
}

TEST_F(SignedManifestTest, NotarizationIsRequiredOnlyWhenAsked)
{
    const auto installed = makeApp("old/tarvik.app");
    signer().sign(installed);
    const auto candidate = makeApp("new/tarvik.app");
    signer("T3AM", "velmora.app", nullptr, false).sign(candidate);
    // One folder is judged twice, so the flag alone explains the different answers.
    EXPECT_EQ(verify(candidate, installed, false), std::nullopt);
    EXPECT_EQ(verify(candidate, installed, true), Failure(Kind::notNotarized));
}

TEST_F(SignedManifestTest, RequirementTokensMustBePlain)
{
    const auto app = makeApp("tarvik.app");
    signer().sign(app);
    // The cases are an empty team, a space, a quote, a slash and a non-ASCII letter. The last
    // literal is split because the 'A' of "AM" would otherwise be read as a further hex digit of
    // \xA9.
    for (const std::string_view team : {"", "T3 AM", "T3\"AM", "T3/AM", "T\xC3\xA9"
                                                                        "AM"})
        EXPECT_FALSE(SignedManifest::isValidlySigned(app, team, "velmora.app", anchor.publicKey())) << team;
    EXPECT_FALSE(SignedManifest::isValidlySigned(app, "T3AM", "velmora app", anchor.publicKey()));
}

} // namespace
} // namespace tarvik
