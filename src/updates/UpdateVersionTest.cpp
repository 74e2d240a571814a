/*
 * Pins down the accepted version grammar, the ordering, the hash and the JSON form. The cases work
 * through the public functions alone, so the digit and range rules are checked by their effect on
 * whole texts. Texts dereferenced without a check must be valid versions.
 */
#include "foundation/Json.h"
#include "updates/UpdateVersion.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tarvik {
namespace {

TEST(UpdateVersion, ParsesOnlyTheStrictGrammar)
{
    struct Case {
        const char* text;
        std::optional<UpdateVersion> expected;
    };
    // The accepted rows include both ends of the range, 0 and 65535. The refused rows cover
    // missing, extra and empty parts, leading zeros, values just past the limit, a six-digit part,
    // and signs, spaces, letters or non-ASCII digits.
    const Case cases[] = {
        {"1.2.3+4", UpdateVersion {1, 2, 3, 4}},
        {"0.0.0+0", UpdateVersion {0, 0, 0, 0}},
        {"1.0.3+0", UpdateVersion {1, 0, 3, 0}},
        {"65535.65535.65535+65535", UpdateVersion {65535, 65535, 65535, 65535}},
        {"1.2.3", std::nullopt},
        {"1.2.3+", std::nullopt},
        {"+1.2.3+4", std::nullopt},
        {"1.2.3+4+5", std::nullopt},
        {"1.2+4", std::nullopt},
        {"1.2.3.4+5", std::nullopt},
        {"01.2.3+4", std::nullopt},
        {"1.2.3+04", std::nullopt},
        {"1.00.3+4", std::nullopt},
        {"65536.0.0+1", std::nullopt},
        {"1.0.0+65536", std::nullopt},
        {"100000.0.0+1", std::nullopt},
        {"1.2.3+ 4", std::nullopt},
        {"1.2.-3+4", std::nullopt},
        {"1.2.3+4a", std::nullopt},
        {"1.2.\xD9\xA3+4", std::nullopt}, // ARABIC-INDIC DIGIT THREE
        {"1..3+4", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpdateVersion::parse(c.text), c.expected) << c.text;
        // Accepted texts must also come back unchanged, which shows that parsing loses nothing.
        if (c.expected) {
            EXPECT_EQ(UpdateVersion::parse(c.text)->description(), c.text);
        }
    }
}

TEST(UpdateVersion, BuildsFromMarketingAndBuildTexts)
{
    EXPECT_EQ(UpdateVersion::parse("2.14.0", "317"), (UpdateVersion {2, 14, 0, 317}));
    EXPECT_EQ(UpdateVersion::parse("2.14.0", "317")->description(), "2.14.0+317");
    EXPECT_EQ(UpdateVersion::parse("2.14.0", "317")->marketing(), "2.14.0");
    EXPECT_EQ(UpdateVersion::parse("2.14", "317"), std::nullopt);
    EXPECT_EQ(UpdateVersion::parse("2.14.0", ""), std::nullopt);
    // A plus sign inside the marketing text is not cut off here: the third piece is "0+1", which
    // is not all digits.
    EXPECT_EQ(UpdateVersion::parse("2.14.0+1", "317"), std::nullopt);
}

TEST(UpdateVersion, OrdersByMarketingPartsThenBuild)
{
    // Each text is compared with its neighbour, so the list must stay strictly ascending.
    // "2.13.9+900" before "2.14.0+1" shows that a high build number does not outweigh a lower
    // marketing version.
    const char* ascending[] = {"0.0.0+0", "2.13.9+900", "2.14.0+1", "2.14.0+317", "2.14.0+318", "2.14.1+0", "3.0.0+0"};
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        const auto lower = *UpdateVersion::parse(ascending[i]);
        const auto higher = *UpdateVersion::parse(ascending[i + 1]);
        EXPECT_LT(lower, higher) << ascending[i] << " < " << ascending[i + 1];
        EXPECT_NE(lower, higher);
    }
    // The two ways of parsing must give equal values with equal hashes, as unordered containers
    // require.
    const auto a = *UpdateVersion::parse("2.14.0+317");
    const auto b = *UpdateVersion::parse("2.14.0", "317");
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<UpdateVersion> {}(a), std::hash<UpdateVersion> {}(b));
    std::unordered_set<UpdateVersion> set {a, *UpdateVersion::parse("2.14.0+318")};
    EXPECT_EQ(set.size(), 2u);
}

TEST(UpdateVersion, TravelsInJsonAsItsDescription)
{
    const auto version = *UpdateVersion::parse("2.14.0+317");
    EXPECT_EQ(version.toJson(), Json("2.14.0+317"));
    EXPECT_EQ(UpdateVersion::fromJson(Json("2.14.0+317")), version);

    try {
        // "2.14" has no build part, so the error must name the refused text.
        UpdateVersion::fromJson(Json("2.14"));
        FAIL() << "2.14 was read as a version";
    } catch (const JsonError& error) {
        EXPECT_EQ(error.reason(), "Invalid version 2.14");
    }
    // A number or null is refused with the same exception type as a malformed text.
    EXPECT_THROW(UpdateVersion::fromJson(Json(2)), JsonError);
    EXPECT_THROW(UpdateVersion::fromJson(Json(nullptr)), JsonError);
}

} // namespace
} // namespace tarvik
