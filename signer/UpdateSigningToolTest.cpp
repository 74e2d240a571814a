#include "UpdateSigningTool.h"

#include "foundation/Base64.h"
#include "updates/UpdateSigningKey.h"
#include "updates/install/SignedManifest.h"
#include "updates/testing/UpdateTestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// The tool's commands on an app folder laid out as `cmake --install` lays it out, checked with the
// signature check the app and the helper use.
class UpdateSigningToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path contents = app() / "Contents";
        UpdateTestFolder::put(contents / "Info.plist", "{\"CFBundleIdentifier\": \"app.tarvik\", \"CFBundleVersion\": \"7\"}");
        UpdateTestFolder::put(contents / "MacOS" / "tarvik", "program");
        ::chmod((contents / "MacOS" / "tarvik").c_str(), 0755);
        UpdateTestFolder::put(contents / "Frameworks" / "libvelmora_world.so", "library");
        UpdateTestFolder::put(contents / "Resources" / "Info.json", "{}");
        UpdateTestFolder::put(contents / "Resources" / "Routes" / "a.json", "{}");
        UpdateTestFolder::put(contents / "Helpers" / "tarvik Updater.app" / "Contents" / "MacOS" / "tarvik-updater", "helper");
        fs::create_symlink("Resources/Info.json", contents / "current");
    }

    fs::path app() const { return folder / "install" / "tarvik.app"; }
    std::string file(const char* name) const { return (folder / name).string(); }

    // Runs one command; its exit status, with what it printed in `out` and `err`.
    int run(std::vector<std::string> arguments)
    {
        std::ostringstream o;
        std::ostringstream e;
        const int status = UpdateSigningTool::main(arguments, o, e);
        out = o.str();
        err = e.str();
        return status;
    }

    // The public key a keygen printed.
    std::string printedKey() const
    {
        const std::string prefix = "public key: ";
        EXPECT_EQ(out.rfind(prefix, 0), 0u) << out;
        return out.substr(prefix.size(), out.find('\n') - prefix.size());
    }

    // Makes the anchor and team keys and the team's certificate; the anchor's public key.
    std::string makeChain(const std::string& team = "T3AM")
    {
        EXPECT_EQ(run({"keygen", file("anchor.pem")}), 0) << err;
        const std::string anchor = printedKey();
        EXPECT_EQ(run({"keygen", file("team.pem")}), 0) << err;
        const std::string teamKey = printedKey();
        EXPECT_EQ(run({"certify", "--anchor-key", file("anchor.pem"), "--team", team, "--team-public-key", teamKey, file("team.cert")}), 0)
            << err;
        return anchor;
    }

    UpdatePublicKey key(const std::string& text) const { return UpdatePublicKey {*base64::decode(text)}; }

    UpdateTestFolder folder;
    std::string out;
    std::string err;
};

TEST_F(UpdateSigningToolTest, ASignedInstallVerifiesAndAChangedFileFails)
{
    const std::string anchor = makeChain();
    ASSERT_EQ(run({"sign", "--team-key", file("team.pem"), "--certificate", file("team.cert"), app().string()}), 0) << err;

    // As the app finds its own team and the helper checks the installed app.
    SignedManifest::Signer signer;
    ASSERT_EQ(SignedManifest::check(app(), key(anchor), &signer), SignedManifest::statusOK);
    EXPECT_EQ(signer.identifier, "app.tarvik") << "read from the app's Info.plist";
    EXPECT_EQ(signer.team, "T3AM");
    EXPECT_FALSE(signer.notarized);
    EXPECT_EQ(SignedManifest::teamIdentifier(app(), key(anchor)), "T3AM");
    EXPECT_TRUE(SignedManifest::isValidlySigned(app(), "T3AM", "app.tarvik", key(anchor)));
    EXPECT_EQ(run({"verify", "--anchor-public-key", anchor, app().string()}), 0) << err;
    EXPECT_EQ(out, "valid: identifier app.tarvik, team T3AM, notarized no\n");

    UpdateTestFolder::put(app() / "Contents" / "Frameworks" / "libvelmora_world.so", "patched");
    EXPECT_EQ(SignedManifest::check(app(), key(anchor)), SignedManifest::statusResourceModified);
    EXPECT_FALSE(SignedManifest::isValidlySigned(app(), "T3AM", "app.tarvik", key(anchor)));
    // The team is what the signature says, read without hashing the app's files: a changed app
    // still names it, so an intact update can replace it.
    EXPECT_EQ(SignedManifest::teamIdentifier(app(), key(anchor)), "T3AM");
    EXPECT_EQ(run({"verify", "--anchor-public-key", anchor, app().string()}), 1);
    EXPECT_NE(err.find("changed, added or removed"), std::string::npos) << err;
}

TEST_F(UpdateSigningToolTest, OnlyTheAnchorThatCertifiedTheTeamVerifiesIt)
{
    makeChain();
    ASSERT_EQ(run({"sign", "--team-key", file("team.pem"), "--certificate", file("team.cert"), app().string()}), 0) << err;
    ASSERT_EQ(run({"keygen", file("other.pem")}), 0);
    const std::string other = printedKey();
    EXPECT_EQ(SignedManifest::check(app(), key(other)), SignedManifest::statusSignatureFailed);
    EXPECT_EQ(run({"verify", "--anchor-public-key", other, app().string()}), 1);
}

TEST_F(UpdateSigningToolTest, NotarizingAddsTheAnchorsTicket)
{
    const std::string anchor = makeChain();
    ASSERT_EQ(run({"sign", "--team-key", file("team.pem"), "--certificate", file("team.cert"), "--identifier", "velmora.app",
                   app().string()}),
              0)
        << err;
    ASSERT_EQ(run({"notarize", "--anchor-key", file("anchor.pem"), app().string()}), 0) << err;
    SignedManifest::Signer signer;
    ASSERT_EQ(SignedManifest::check(app(), key(anchor), &signer), SignedManifest::statusOK);
    EXPECT_EQ(signer.identifier, "velmora.app");
    EXPECT_TRUE(signer.notarized);

    // Signing and notarizing in one step gives the same.
    ASSERT_EQ(run({"sign", "--team-key", file("team.pem"), "--certificate", file("team.cert"), "--notarize-key", file("anchor.pem"),
                   app().string()}),
              0)
        << err;
    ASSERT_EQ(SignedManifest::check(app(), key(anchor), &signer), SignedManifest::statusOK);
    EXPECT_TRUE(signer.notarized);
    // A ticket of another key is no notarization.
    ASSERT_EQ(run({"keygen", file("other.pem")}), 0);
    ASSERT_EQ(run({"notarize", "--anchor-key", file("other.pem"), app().string()}), 0);
    ASSERT_EQ(SignedManifest::check(app(), key(anchor), &signer), SignedManifest::statusOK);
    EXPECT_FALSE(signer.notarized);
}

TEST_F(UpdateSigningToolTest, KeysAreTheirOwnersAloneAndNeverOverwritten)
{
    ASSERT_EQ(run({"keygen", file("team.pem")}), 0) << err;
    const std::string printed = printedKey();
    struct stat info {};
    ASSERT_EQ(::stat(file("team.pem").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(UpdateSigningKey::read(file("team.pem")).publicKey(), key(printed));
    ASSERT_EQ(run({"public-key", file("team.pem")}), 0);
    EXPECT_EQ(out, printed + "\n");

    const std::string before = UpdateTestFolder::contents(file("team.pem"));
    EXPECT_EQ(run({"keygen", file("team.pem")}), 1);
    EXPECT_EQ(UpdateTestFolder::contents(file("team.pem")), before);
}

TEST_F(UpdateSigningToolTest, RefusesWhatCannotMakeAValidSignature)
{
    makeChain();
    ASSERT_EQ(run({"keygen", file("stranger.pem")}), 0);
    UpdateTestFolder::put(folder / "not-a-key.pem", "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int status;
    };
    const std::vector<Case> cases {
        {"a certificate of another team key",
         {"sign", "--team-key", file("stranger.pem"), "--certificate", file("team.cert"), app().string()},
         1},
        {"an identifier the check would refuse",
         {"sign", "--team-key", file("team.pem"), "--certificate", file("team.cert"), "--identifier", "velmora app", app().string()},
         1},
        {"a team the check would refuse",
         {"certify", "--anchor-key", file("anchor.pem"), "--team", "T\"M", "--team-public-key", "AAAA", file("bad.cert")},
         1},
        {"a team public key that is no key",
         {"certify", "--anchor-key", file("anchor.pem"), "--team", "T3AM", "--team-public-key", "AAAA", file("bad.cert")},
         1},
        {"a key file without a key", {"public-key", file("not-a-key.pem")}, 1},
        {"a missing key file", {"public-key", file("missing.pem")}, 1},
        {"a missing option", {"sign", "--certificate", file("team.cert"), app().string()}, 2},
        {"an unknown option", {"verify", "--anchor", "x", app().string()}, 2},
        {"no folder", {"notarize", "--anchor-key", file("anchor.pem")}, 2},
        {"an unknown command", {"seal", app().string()}, 2},
        {"nothing", {}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments), c.status) << c.name;
        EXPECT_FALSE(err.empty()) << c.name;
    }
    EXPECT_FALSE(fs::exists(app() / SignedManifest::manifestPath)) << "nothing was signed";
    EXPECT_FALSE(fs::exists(folder / "bad.cert"));
}

} // namespace
} // namespace tarvik
