/*
 * Checks how a release manifest is read from JSON and written back, with one valid text as the
 * starting point. manifestJson decodes that text anew on each call, so a test can alter its own
 * document freely. One test makes the round trip, one spoils a single field at a time and expects
 * JsonError, and one compares and hashes changed copies of a release.
 */
#include "updates/UpdateReleaseManifest.h"

#include "updates/UpdateJSON.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tarvik {
namespace {

// The "mirror" key in the artifact and the "notes" key in the release are there to be dropped on
// reading. The tests below repeat several of the other values, such as 42 and "2.14.0+317", so
// both places must change together.
const char* manifestText = R"({
  "purpose": "tarvik.update.release",
  "schema": 1,
  "sequence": 42,
  "issuedAt": "2026-12-01T12:00:00Z",
  "expiresAt": "2026-12-08T12:00:00Z",
  "channel": "stable",
  "releases": [{
    "platform": "linux",
    "architecture": "x86_64",
    "version": "2.14.0+317",
    "minimumSourceVersion": "2.0.0+1",
    "minimumOS": "6.1",
    "installerSchema": 1,
    "identity": {"bundleID": "app.tarvik", "teamID": "TEAM123456"},
    "artifact": {"kind": "mac-app-zip", "url": "https://updates.tarvik.app/a/tarvik-2.14.0.zip", "size": 104857600,
                 "sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", "mirror": "ignored"},
    "notes": "ignored"
  }]
})";

Json manifestJson()
{
    return UpdateJSON::decode(manifestText);
}

TEST(UpdateReleaseManifest, ReadsReleasesAndWritesThemBack)
{
    const auto manifest = UpdateReleaseManifest::fromJson(manifestJson());
    EXPECT_EQ(manifest.sequence, 42);
    EXPECT_EQ(manifest.channel, "stable");
    ASSERT_EQ(manifest.releases.size(), 1u);
    const auto& release = manifest.releases[0];
    EXPECT_EQ(release.version, *UpdateVersion::parse("2.14.0+317"));
    EXPECT_EQ(release.minimumOS, *UpdateOSVersion::parse("6.1"));
    EXPECT_EQ(release.identity.bundleID, "app.tarvik");
    EXPECT_EQ(release.identity.packageName, std::nullopt);
    EXPECT_EQ(release.artifact.url.text(), "https://updates.tarvik.app/a/tarvik-2.14.0.zip");
    EXPECT_EQ(release.artifact.size, 104857600);

    // The whole identity object is compared, so an absent packageName must be left out of the
    // output: a null written in its place would fail here.
    const auto written = release.toJson();
    EXPECT_EQ(written["identity"], Json::parse(R"({"bundleID": "app.tarvik", "teamID": "TEAM123456"})"));
    EXPECT_FALSE(written.contains("notes"));
    EXPECT_FALSE(written["artifact"].contains("mirror"));
    // This trip goes through encoded text and so covers the encoder and decoder too; the manifest
    // check after it passes the Json value straight back.
    EXPECT_EQ(UpdateRelease::fromJson(UpdateJSON::decode(UpdateJSON::encode(written))), release);
    EXPECT_EQ(UpdateReleaseManifest::fromJson(manifest.toJson()), manifest);
}

TEST(UpdateReleaseManifest, RefusesMalformedReleases)
{
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
    };
    const Case cases[] = {
        {"channel missing", [](Json& j) { j.erase("channel"); }},
        {"releases not an array", [](Json& j) { j["releases"] = Json::object(); }},
        {"fractional sequence", [](Json& j) { j["sequence"] = 42.5; }},
        {"fractional seconds", [](Json& j) { j["issuedAt"] = "2026-12-01T12:00:00.000Z"; }},
        {"date with offset", [](Json& j) { j["issuedAt"] = "2026-12-01T12:00:00-00:00"; }},
        {"version without build", [](Json& j) { j["releases"][0]["version"] = "2.14.0"; }},
        {"OS version as a word", [](Json& j) { j["releases"][0]["minimumOS"] = "fourteen"; }},
        {"fractional installer schema", [](Json& j) { j["releases"][0]["installerSchema"] = 1.5; }},
        {"identity missing", [](Json& j) { j["releases"][0].erase("identity"); }},
        {"identity field not text", [](Json& j) { j["releases"][0]["identity"]["teamID"] = 5; }},
        {"artifact URL unparsable", [](Json& j) { j["releases"][0]["artifact"]["url"] = "https://host/a zip"; }},
        {"artifact URL empty", [](Json& j) { j["releases"][0]["artifact"]["url"] = ""; }},
        {"fractional size", [](Json& j) { j["releases"][0]["artifact"]["size"] = 1024.5; }},
        {"size as text", [](Json& j) { j["releases"][0]["artifact"]["size"] = "1024"; }},
        {"sha256 missing", [](Json& j) { j["releases"][0]["artifact"].erase("sha256"); }},
    };
    for (const auto& c : cases) {
        // A fresh document for each case keeps one change from reaching the next, so the named
        // change alone must cause the throw.
        auto json = manifestJson();
        c.change(json);
        EXPECT_THROW(UpdateReleaseManifest::fromJson(json), JsonError) << c.name;
    }
}

TEST(UpdateRelease, EqualityAndHashCoverEveryField)
{
    const auto release = UpdateReleaseManifest::fromJson(manifestJson()).releases[0];
    auto otherURL = release;
    otherURL.artifact.url = *UpdateURL::parse("https://updates.tarvik.app/a/other.zip");
    EXPECT_NE(release, otherURL);

    // 6.1 and 6.1.0 count as the same OS version. Equal releases must also hash alike, or an
    // unordered container could keep both.
    auto equalOS = release;
    equalOS.minimumOS = *UpdateOSVersion::parse("6.1.0");
    EXPECT_EQ(release, equalOS);
    EXPECT_EQ(std::hash<UpdateRelease> {}(release), std::hash<UpdateRelease> {}(equalOS));

    // The document has no publisher, and an absent publisher is not the same as one present with
    // empty text.
    auto emptyPublisher = release;
    emptyPublisher.identity.publisher = "";
    EXPECT_NE(release, emptyPublisher);

    // Four releases go in and three stay: equalOS equals release, while otherURL and
    // emptyPublisher differ from it and from each other.
    const std::unordered_set<UpdateRelease> set {release, otherURL, equalOS, emptyPublisher};
    EXPECT_EQ(set.size(), 3u);
}

} // namespace
} // namespace tarvik
