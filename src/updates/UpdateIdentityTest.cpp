/*
 * Checks which identity fields decide a match on each platform, and how absent fields are written
 * and read. The match test is a table of release and installation pairs; the JSON test compares
 * parsed values, so key order and spacing play no part.
 */
#include "foundation/Json.h"
#include "updates/UpdateIdentity.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(UpdateIdentity, MatchesByThePlatformsOwnFields)
{
    const UpdateIdentity bundle {"app.tarvik", "TEAM1", std::nullopt, std::nullopt};
    const UpdateIdentity bundleAndPackage {"app.tarvik", "TEAM1", "Tarvik", "CN=Tarvik"};
    const UpdateIdentity otherTeam {"app.tarvik", "TEAM2", std::nullopt, std::nullopt};
    const UpdateIdentity noTeam {"app.tarvik", std::nullopt, std::nullopt, std::nullopt};
    const UpdateIdentity emptyTeam {"app.tarvik", "", std::nullopt, std::nullopt};
    const UpdateIdentity package {std::nullopt, std::nullopt, "Tarvik", "CN=Tarvik"};
    const UpdateIdentity packageOtherBundle {"other.app", "TEAM9", "Tarvik", "CN=Tarvik"};

    // The references point at the identities declared above, which outlive the loop.
    struct Case {
        const char* name;
        const UpdateIdentity& release;
        const UpdateIdentity& installed;
        const char* platform;
        bool expected;
    };
    // "release without team" and "both teams empty" compare an identity with itself, so the fields
    // are equal and still must not match: absent or empty proves nothing. The two "ignores" cases
    // differ only in fields that the platform does not use.
    const Case cases[] = {
        {"macos, same bundle and team", bundle, bundle, "macos", true},
        {"macos ignores package fields", bundleAndPackage, bundle, "macos", true},
        {"linux takes the bundle rule", bundle, bundleAndPackage, "linux", true},
        {"linux, other team", bundle, otherTeam, "linux", false},
        {"release without team", noTeam, noTeam, "macos", false},
        {"both teams empty", emptyTeam, emptyTeam, "macos", false},
        {"installation without team", bundle, noTeam, "linux", false},
        {"windows, same package", package, package, "windows", true},
        {"windows ignores bundle fields", packageOtherBundle, package, "windows", true},
        {"windows without package", bundle, bundle, "windows", false},
        {"unknown platform", bundleAndPackage, bundleAndPackage, "freebsd", false},
        {"platform in capitals", bundle, bundle, "macOS", false},
        {"linux in capitals", bundle, bundle, "Linux", false},
        {"empty platform", bundle, bundle, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.release.matches(c.installed, c.platform), c.expected) << c.name;
}

TEST(UpdateIdentity, WritesOnlyPresentFieldsAndReadsNullAsAbsent)
{
    const UpdateIdentity bundle {"app.tarvik", "TEAM1", std::nullopt, std::nullopt};
    // An absent field has to be left out altogether; written as null it would make the two values
    // unequal.
    EXPECT_EQ(bundle.toJson(), Json::parse(R"({"bundleID":"app.tarvik","teamID":"TEAM1"})"));
    EXPECT_EQ(UpdateIdentity::fromJson(Json::parse(R"({"bundleID":"app.tarvik","teamID":"TEAM1","publisher":null})")), bundle);
    EXPECT_EQ(UpdateIdentity::fromJson(Json::object()), UpdateIdentity {});
    // Absent and null are both accepted, but a value of the wrong type is an error and is not
    // treated as absent.
    EXPECT_THROW(UpdateIdentity::fromJson(Json::parse(R"({"bundleID":1})")), JsonError);
}

} // namespace
} // namespace tarvik
