/*
 * Checks the identifier's text form, byte order, hash and JSON conversion. Fixed strings pin down
 * exact results, while random values are checked only for their marked bits, their distinctness
 * and a round trip through text. The refused inputs matter as much as the accepted ones, since
 * they set how strict the parser has to be.
 */
#include "foundation/Uuid.h"

#include "foundation/Json.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tarvik {

TEST(Uuid, RandomHasVersionFourAndTheRfcVariant)
{
    std::unordered_set<Uuid> seen;
    for (int i = 0; i < 64; ++i) {
        const Uuid uuid = Uuid::random();
        EXPECT_EQ(uuid.bytes()[6] >> 4, 4);
        // The variant is the top two bits, binary 10, hence 2 after the shift.
        EXPECT_EQ(uuid.bytes()[8] >> 6, 2);
        // Index 14 follows eight digits, a hyphen, four digits and a hyphen, so it shows the high
        // half of byte 6.
        EXPECT_EQ(uuid.toString()[14], '4');
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(Uuid, ParsesEitherCaseAndWritesUpperCase)
{
    const auto lower = Uuid::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    const auto mixed = Uuid::parse("0A1b2C3d-4E5f-4A6b-8C7d-9E0f1A2b3C4d");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower, mixed);
    EXPECT_EQ(lower->toString(), "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    EXPECT_EQ(lower->bytes()[0], 0x0A);
    EXPECT_EQ(lower->bytes()[15], 0x4D);
    EXPECT_EQ(Uuid().toString(), "00000000-0000-0000-0000-000000000000");

    const Uuid random = Uuid::random();
    EXPECT_EQ(Uuid::parse(random.toString()), random);
}

TEST(Uuid, RefusesOtherForms)
{
    // Several of these are exactly 36 characters long, so they pass the length check and must fail
    // on a misplaced hyphen or a bad digit. The leading plus sign would get through a parser built
    // on a signed number conversion.
    for (const char* text : {"", "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4", "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D0",
                             "0A1B2C3D4E5F4A6B8C7D9E0F1A2B3C4D", "0A1B2C3D-4E5F-4A6B-8C7D9E0F1A2B3C4D-",
                             "0A1B2C3-D4E5F-4A6B-8C7D-9E0F1A2B3C4D", "{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C}",
                             "0G1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D", " 0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4",
                             "0A1B2C3D_4E5F_4A6B_8C7D_9E0F1A2B3C4D", "+A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"})
        EXPECT_EQ(Uuid::parse(text), std::nullopt) << text;
}

TEST(Uuid, OrdersByBytes)
{
    const auto a = *Uuid::parse("00000000-0000-0000-0000-0000000000FF");
    const auto b = *Uuid::parse("00000000-0000-0000-0000-000000000100");
    const auto c = *Uuid::parse("01000000-0000-0000-0000-000000000000");
    // Byte 0 weighs most: 0x01 in byte 14 outranks 0xFF in byte 15.
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, *Uuid::parse("00000000-0000-0000-0000-0000000000ff"));
    EXPECT_NE(std::hash<Uuid>()(a), std::hash<Uuid>()(b));
}

TEST(Uuid, JsonIsUpperCaseTextAndBadTextFails)
{
    const auto uuid = *Uuid::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    EXPECT_EQ(json::encode(json::toJson(uuid)), "\"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D\"");
    EXPECT_EQ(json::fromJson<Uuid>(Json("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d")), uuid);
    EXPECT_THROW(json::fromJson<Uuid>(Json("not-a-uuid")), JsonError);
    EXPECT_THROW(json::fromJson<Uuid>(Json(12)), JsonError);
    try {
        json::get<Uuid>(json::decode(R"({"riderID":"x"})"), "riderID");
        ADD_FAILURE();
    } catch (const JsonError& error) {
        EXPECT_EQ(error.path(), "riderID");
    }
}

} // namespace tarvik
