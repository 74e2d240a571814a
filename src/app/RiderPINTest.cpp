/*
 * Checks the PIN's format rule, digest, salting, matching and JSON form. One fixed digest ties
 * down the exact hash input, while salts from make are random, so those tests check the form and
 * run digest again instead of expecting fixed texts.
 */
#include "app/RiderPIN.h"

#include "foundation/Json.h"
#include "foundation/JsonError.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik {
namespace {

// Upper-case digits fail too, because matches compares hashes byte by byte and digest gives lower
// case.
bool isLowerHex(const std::string& text, std::size_t length)
{
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

TEST(RiderPINTest, ValidPINsAreFourAsciiDigits)
{
    // The last three rows are four digits to a reader but take two or three UTF-8 bytes each, so
    // at 8 or 12 bytes they already fail the size check.
    const std::pair<std::string, bool> cases[] = {
        {"0000", true},
        {"1234", true},
        {"9999", true},
        {"123", false},
        {"12345", false},
        {"", false},
        {"12a4", false},
        {"12 4", false},
        {" 123", false},
        {"\u0661\u0662\u0663\u0664", false}, // Arabic-Indic digits
        {"\uFF11\uFF12\uFF13\uFF14", false}, // full-width digits
        {"\u0967\u0968\u0969\u096A", false}, // Devanagari digits
    };
    for (const auto& [candidate, valid] : cases)
        EXPECT_EQ(RiderPIN::isValid(candidate), valid) << candidate;
}

TEST(RiderPINTest, DigestIsSha256OfSaltThenPinInLowerHex)
{
    EXPECT_EQ(RiderPIN::digest("1234", "000102030405060708090a0b0c0d0e0f"),
              "916fe6c2ef501a1a57e27a56f333fe110da34c9c915d356054d55ddaf3b0558d");
    // Salt first, no separator: moving characters between the two changes nothing.
    EXPECT_EQ(RiderPIN::digest("f1234", "000102030405060708090a0b0c0d0e0"),
              RiderPIN::digest("1234", "000102030405060708090a0b0c0d0e0f"));
}

TEST(RiderPINTest, NewPINsHaveFreshSaltsAndReproducibleHashes)
{
    const auto first = RiderPIN::make("4821");
    const auto second = RiderPIN::make("4821");
    EXPECT_TRUE(isLowerHex(first.salt, 32)) << first.salt;
    EXPECT_TRUE(isLowerHex(first.hash, 64)) << first.hash;
    EXPECT_NE(first.salt, second.salt);
    // Equal PINs give different hashes because the salt is part of the hashed text.
    EXPECT_NE(first.hash, second.hash);
    EXPECT_EQ(RiderPIN::digest("4821", first.salt), first.hash);
    EXPECT_EQ(RiderPIN::digest("4821", second.salt), second.hash);
}

TEST(RiderPINTest, MatchesOnlyTheSamePIN)
{
    const auto pin = RiderPIN::make("0420");
    EXPECT_TRUE(pin.matches("0420"));
    // matches does not call isValid, so short, long and empty entries are hashed like any other
    // and fail by their digest.
    for (std::string wrong : {"0421", "042", "04200", "", "0420 "})
        EXPECT_FALSE(pin.matches(wrong)) << wrong;

    // A damaged stored hash never matches, whatever its length.
    for (std::string damaged : {std::string(), pin.hash.substr(0, 63), pin.hash + "0"})
        EXPECT_FALSE((RiderPIN {pin.salt, damaged}.matches("0420"))) << damaged;
}

TEST(RiderPINTest, JsonNeedsBothStrings)
{
    // Neither text is a real salt or hash: the JSON form asks only for two strings, not for a
    // length or for hex digits.
    const RiderPIN pin {"ab", "cd"};
    EXPECT_EQ(json::encode(pin.toJson()), R"({"salt":"ab","hash":"cd"})");
    // The order of the keys does not matter, and an unknown key is ignored.
    EXPECT_EQ(RiderPIN::fromJson(json::decode(R"({"hash":"cd","salt":"ab","extra":1})")), pin);
    for (std::string text : {R"({"salt":"ab"})", R"({"hash":"cd"})", R"({"salt":1,"hash":"cd"})", R"("ab")"})
        EXPECT_THROW(RiderPIN::fromJson(json::decode(text)), JsonError) << text;
}

} // namespace
} // namespace tarvik
