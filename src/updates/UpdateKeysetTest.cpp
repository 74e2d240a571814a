/*
 * Checks that a keyset is read from feed text, survives being written and read again, and is
 * refused when a member is missing or has the wrong form. The tests start from one valid text,
 * which keysetJson decodes anew on each call, so a change made by one case cannot reach the next.
 */
#include "updates/UpdateKeyset.h"

#include "foundation/Json.h"
#include "updates/UpdateJSON.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Holds two members that the reader does not know, "comment" inside the key and "note" at the top,
// to show that additions to the feed do not break reading.
const char* keysetText = R"({
  "purpose": "tarvik.update.keyset",
  "schema": 1,
  "version": 7,
  "issuedAt": "2026-12-01T12:00:00Z",
  "expiresAt": "2026-12-31T12:00:00Z",
  "keys": [
    {"keyID": "ed25519:0123456789abcdef0123456789abcdef", "publicKey": "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=",
     "notBefore": "2026-01-01T00:00:00Z", "notAfter": "2027-01-01T00:00:00Z", "comment": "ignored"}
  ],
  "revoked": ["ed25519:ffffffffffffffffffffffffffffffff"],
  "note": "ignored"
})";

Json keysetJson()
{
    return UpdateJSON::decode(keysetText);
}

TEST(UpdateKeyset, ReadsTheFeedShapeAndWritesItBack)
{
    const auto keyset = UpdateKeyset::fromJson(keysetJson());
    EXPECT_EQ(keyset.purpose, "tarvik.update.keyset");
    EXPECT_EQ(keyset.schema, 1);
    EXPECT_EQ(keyset.version, 7);
    EXPECT_EQ(keyset.issuedAt, UpdateJSON::parseDate("2026-12-01T12:00:00Z"));
    ASSERT_EQ(keyset.keys.size(), 1u);
    EXPECT_EQ(keyset.keys[0].publicKey.size(), 32u);
    // The last byte is checked as well as the size, so a decoder that gave 32 bytes with a wrong
    // end would fail.
    EXPECT_EQ(keyset.keys[0].publicKey[31], 31);
    EXPECT_EQ(keyset.revoked, std::vector<std::string> {"ed25519:ffffffffffffffffffffffffffffffff"});

    const auto written = keyset.toJson();
    EXPECT_FALSE(written.contains("note"));
    EXPECT_EQ(written["keys"][0]["notBefore"], "2026-01-01T00:00:00Z");
    // Goes through the text and not just the Json value, so encoding and decoding are covered too;
    // the comparison takes in each member of the keyset and its keys.
    EXPECT_EQ(UpdateKeyset::fromJson(UpdateJSON::decode(UpdateJSON::encode(written))), keyset);
}

// An empty array is a valid statement, unlike a missing one, which the next test expects to be
// refused.
TEST(UpdateKeyset, EmptyKeysAndRevocationsAreAKeyset)
{
    auto json = keysetJson();
    json["keys"] = Json::array();
    json["revoked"] = Json::array();
    const auto keyset = UpdateKeyset::fromJson(json);
    EXPECT_TRUE(keyset.keys.empty());
    EXPECT_TRUE(keyset.revoked.empty());
}

TEST(UpdateKeyset, RefusesWhatTheFeedCannotHaveMeant)
{
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
    };
    // Each case breaks one thing in a valid keyset. 18446744073709551615 fits an unsigned 64-bit
    // number but exceeds the signed maximum, 9223372036854775807, so it must be refused and not
    // wrap to -1. 13:00 at +01:00 is the same instant as the valid 12:00Z and fails for its form
    // alone. The bad Base64 is the valid key without its final "=".
    const Case cases[] = {
        {"revoked missing", [](Json& j) { j.erase("revoked"); }},
        {"keys missing", [](Json& j) { j.erase("keys"); }},
        {"version null", [](Json& j) { j["version"] = nullptr; }},
        {"fractional version", [](Json& j) { j["version"] = 7.5; }},
        {"fractional schema", [](Json& j) { j["schema"] = 1.25; }},
        {"version as text", [](Json& j) { j["version"] = "7"; }},
        {"version beyond 64 bits", [](Json& j) { j["version"] = 18446744073709551615ULL; }},
        {"fractional seconds", [](Json& j) { j["issuedAt"] = "2026-12-01T12:00:00.5Z"; }},
        {"date with offset", [](Json& j) { j["expiresAt"] = "2026-12-31T13:00:00+01:00"; }},
        {"date without zone", [](Json& j) { j["expiresAt"] = "2026-12-31T12:00:00"; }},
        {"date as number", [](Json& j) { j["issuedAt"] = 818078400; }},
        {"key without notAfter", [](Json& j) { j["keys"][0].erase("notAfter"); }},
        {"key with bad Base64", [](Json& j) { j["keys"][0]["publicKey"] = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8"; }},
        {"key with Base64 line break",
         [](Json& j) { j["keys"][0]["publicKey"] = "AAECAwQFBgcICQoLDA0ODxAR\nEhMUFRYXGBkaGxwdHh8="; }},
        {"revoked entry not text", [](Json& j) { j["revoked"][0] = 3; }},
        {"not an object", [](Json& j) { j = Json::array(); }},
    };
    for (const auto& c : cases) {
        auto json = keysetJson();
        c.change(json);
        // The case name is printed on failure, as the loop would otherwise not tell which change
        // was accepted.
        EXPECT_THROW(UpdateKeyset::fromJson(json), JsonError) << c.name;
    }
}

} // namespace
} // namespace tarvik
