#include "foundation/Json.h"
#include "updates/UpdateTrustState.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(UpdateTrustState, RoundTripsAndLeavesAbsentOptionalsOut)
{
    EXPECT_EQ(UpdateTrustState {}.toJson(), Json::parse(R"({"keysetVersion":0,"releaseSequence":0,"revokedKeyIDs":[]})"));
    EXPECT_EQ(UpdateTrustState::fromJson(UpdateTrustState {}.toJson()), UpdateTrustState {});

    const UpdateTrustState state {5, std::string(64, 'a'), 9, std::string(64, 'b'), {"ed25519:b", "ed25519:a"}, Data {'{', '}'}, Data {0, 0xFF}};
    const auto text = json::encode(state.toJson());
    EXPECT_EQ(UpdateTrustState::fromJson(json::decode(text)), state);
}

TEST(UpdateTrustState, ReadsRevocationsAsASetAndNullOptionalsAsAbsent)
{
    const auto state = UpdateTrustState::fromJson(Json::parse(
        R"({"keysetVersion":1,"keysetDigest":null,"releaseSequence":2,"revokedKeyIDs":["b","a","b"],"releaseEnvelope":null})"));
    EXPECT_EQ(state.revokedKeyIDs, (std::set<std::string> {"a", "b"}));
    EXPECT_EQ(state.keysetDigest, std::nullopt);
    EXPECT_EQ(state.releaseEnvelope, std::nullopt);
}

TEST(UpdateTrustState, RefusesAStateMissingARequiredKey)
{
    const char* cases[] = {
        R"({"releaseSequence":0,"revokedKeyIDs":[]})",
        R"({"keysetVersion":0,"revokedKeyIDs":[]})",
        R"({"keysetVersion":0,"releaseSequence":0})",
        R"({"keysetVersion":0.5,"releaseSequence":0,"revokedKeyIDs":[]})",
        R"({"keysetVersion":0,"releaseSequence":0,"revokedKeyIDs":[],"keysetEnvelope":"e30"})",
        R"([])",
    };
    for (const char* text : cases)
        EXPECT_THROW(UpdateTrustState::fromJson(Json::parse(text)), JsonError) << text;
}

} // namespace
} // namespace tarvik
