/*
 * Checks that a request survives encoding and decoding unchanged, and that a damaged one is
 * refused. Both tests start from the same valid request().
 */
#include "updates/InstallRequest.h"

#include "foundation/Json.h"
#include "updates/UpdateJSON.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvik {
namespace {

// The second envelope holds bytes such as 0 and 0xFF that are not plain text, so it survives only
// if the writer encodes binary data properly.
InstallRequest request()
{
    return {
        "6F9619FF-8B86-D011-B42D-00C04FC964FF",
        4242,
        *UpdateVersion::parse("2.14.0+317"),
        "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef.zip",
        "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
        Data {'{', '}'},
        Data {0, 1, 2, 0xFF},
        true,
        UpdateJSON::parseDate("2026-12-01T12:00:00Z"),
    };
}

TEST(InstallRequest, RoundTripsThroughTheUpdateWriter)
{
    const auto text = UpdateJSON::encode(request().toJson());
    EXPECT_NE(text.find("\"createdAt\" : \"2026-12-01T12:00:00Z\""), std::string::npos) << text;
    EXPECT_LT(text.find("\"appPID\""), text.find("\"artifactFileName\""));
    EXPECT_EQ(InstallRequest::fromJson(UpdateJSON::decode(text)), request());

    // An unknown key must not stop the reader, so a writer may add one without breaking it.
    auto withExtra = request().toJson();
    withExtra["future"] = true;
    EXPECT_EQ(InstallRequest::fromJson(withExtra), request());
}

TEST(InstallRequest, RefusesIncompleteOrMistypedRequests)
{
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
    };
    // Some rows are near misses. 4294967296 is 2^32, which a plain cast to 32 bits would turn into
    // 0. "e30" is the Base64 of "{}" without its final pad. 13:00+01:00 is the same instant as the
    // valid 12:00Z, so it is refused for its form, not its value.
    const Case cases[] = {
        {"relaunch missing", [](Json& j) { j.erase("relaunch"); }},
        {"appPID as text", [](Json& j) { j["appPID"] = "4242"; }},
        {"appPID beyond 32 bits", [](Json& j) { j["appPID"] = 4294967296LL; }},
        {"fractional appPID", [](Json& j) { j["appPID"] = 4242.5; }},
        {"version unparsable", [](Json& j) { j["version"] = "2.14"; }},
        {"envelope not Base64", [](Json& j) { j["keysetEnvelope"] = "e30"; }},
        {"date with offset", [](Json& j) { j["createdAt"] = "2026-12-01T13:00:00+01:00"; }},
        {"date as seconds", [](Json& j) { j["createdAt"] = 818078400; }},
        {"nonce null", [](Json& j) { j["nonce"] = nullptr; }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each row keeps one change from hiding the next.
        auto json = request().toJson();
        c.change(json);
        EXPECT_THROW(InstallRequest::fromJson(json), JsonError) << c.name;
    }
}

} // namespace
} // namespace tarvik
