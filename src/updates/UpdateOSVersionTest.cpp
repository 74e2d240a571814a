/*
 * Covers the texts that parse as a version, the equality of versions that differ only in trailing
 * zeros, and the JSON form. The table in the first test checks both the parsed parts and the text
 * written from them, since the two can differ from the input.
 */
#include "foundation/Json.h"
#include "updates/UpdateOSVersion.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Parts = std::vector<std::int64_t>;

TEST(UpdateOSVersion, ParsesOneToFourPartsOfDigits)
{
    struct Case {
        const char* text;
        std::optional<Parts> parts;
        const char* written;
    };
    // "999999" and "1234567" stand on either side of the six-digit limit. "0014.02" loses its
    // leading zeros when written, while "14.0" keeps its trailing part.
    const Case cases[] = {
        {"14", Parts {14}, "14"},
        {"14.4.1", Parts {14, 4, 1}, "14.4.1"},
        {"1.2.3.4", Parts {1, 2, 3, 4}, "1.2.3.4"},
        {"999999", Parts {999999}, "999999"},
        {"0014.02", Parts {14, 2}, "14.2"},
        {"14.0", Parts {14, 0}, "14.0"},
        {"1.2.3.4.5", std::nullopt, ""},
        {"14.", std::nullopt, ""},
        {".14", std::nullopt, ""},
        {"14..1", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"1234567", std::nullopt, ""},
        {"14.a", std::nullopt, ""},
        {"-14", std::nullopt, ""},
        {" 14", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto parsed = UpdateOSVersion::parse(c.text);
        // ASSERT and not EXPECT: it leaves the test on a mismatch, so c.parts is not dereferenced
        // below when it is empty.
        ASSERT_EQ(parsed.has_value(), c.parts.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->parts, *c.parts) << c.text;
            EXPECT_EQ(parsed->description(), c.written) << c.text;
        }
    }
}

TEST(UpdateOSVersion, MissingTrailingPartsCountAsZero)
{
    const auto v14 = *UpdateOSVersion::parse("14");
    const auto v140 = *UpdateOSVersion::parse("14.0");
    const auto v1400 = *UpdateOSVersion::parse("14.0.0");
    const auto v1401 = *UpdateOSVersion::parse("14.0.1");
    const auto v1399 = *UpdateOSVersion::parse("13.9.9");

    EXPECT_EQ(v14, v140);
    EXPECT_EQ(v140, v1400);
    // Equal versions may still hold different parts, so code that needs the given form has to
    // compare parts.
    EXPECT_NE(v14.parts, v140.parts);
    // Unordered containers need equal keys to have equal hashes.
    EXPECT_EQ(std::hash<UpdateOSVersion> {}(v14), std::hash<UpdateOSVersion> {}(v140));
    EXPECT_EQ(std::hash<UpdateOSVersion> {}(v14), std::hash<UpdateOSVersion> {}(v1400));
    EXPECT_GT(v1401, v14);
    EXPECT_GT(v1401, v140);
    // The first differing part decides: 13 < 14, whatever the later nines say.
    EXPECT_LT(v1399, v14);
    EXPECT_GE(*UpdateOSVersion::parse("15.0.0"), *UpdateOSVersion::parse("15"));
}

TEST(UpdateOSVersion, TravelsInJsonAsItsDescription)
{
    EXPECT_EQ(UpdateOSVersion::parse("14.4.1")->toJson(), Json("14.4.1"));
    EXPECT_EQ(UpdateOSVersion::fromJson(Json("14.0")).parts, (Parts {14, 0}));
    // The exception is caught by hand because the message is checked as well as the type.
    try {
        UpdateOSVersion::fromJson(Json("fourteen"));
        FAIL() << "fourteen was read as an OS version";
    } catch (const JsonError& error) {
        EXPECT_EQ(error.reason(), "Invalid OS version fourteen");
    }
    // A JSON number is refused even though the text "14" would parse.
    EXPECT_THROW(UpdateOSVersion::fromJson(Json(14)), JsonError);
}

} // namespace
} // namespace tarvik
