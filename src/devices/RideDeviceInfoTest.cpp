/*
 * Checks the cleaning rules mostly through tables of inputs and expected results, chosen close to
 * where a rule changes its answer. Names come first, then cutting by UTF-16 units, merging of info
 * maps, and the decoding of characteristic bytes. The cluster and key helpers are private to the
 * implementation, so they are exercised through the public functions that use them.
 */
#include "devices/RideDeviceInfo.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Info = RideDeviceInfo::Info;

Data bytes(std::string_view text)
{
    return Data(text.begin(), text.end());
}

TEST(RideDeviceInfo, NamesThatSayNothingGiveNoName)
{
    struct Case {
        std::optional<std::string> name;
        std::string id;
        std::optional<std::string> expected;
    };
    // Each rejection has a near miss beside it: mixed separators still make a hardware address,
    // while a 'G' in the last pair or a seventh pair (20 characters instead of 17) leaves an
    // ordinary name. U+00A0 and U+2003 show that trimming covers more than ASCII white space.
    const Case cases[] = {
        {"  KICKR CORE 5A1B\n", "id", "KICKR CORE 5A1B"},
        {std::nullopt, "id", std::nullopt},
        {" \t\n", "id", std::nullopt},
        {"\u00a0Tickr\u2003", "id", "Tickr"},
        {"Ant:17:1:5", "ant:17:1:5", std::nullopt},
        {"3f2504e0-4f89-11d3-9a0c-0305e82c3301", "other", std::nullopt},
        {"3F2504E0-4F89-11D3-9A0C-0305E82C3301", "other", std::nullopt},
        {"AA:BB:CC:DD:EE:0F", "id", std::nullopt},
        {"aa-bb-cc-dd-ee-0f", "id", std::nullopt},
        {"aa:bb-cc:dd-ee:0f", "id", std::nullopt},
        {"AA:BB:CC:DD:EE:0G", "id", "AA:BB:CC:DD:EE:0G"},
        {"AA:BB:CC:DD:EE:0F:11", "id", "AA:BB:CC:DD:EE:0F:11"},
    };
    for (const auto& [name, id, expected] : cases)
        EXPECT_EQ(RideDeviceInfo::name(name, id), expected) << name.value_or("(none)");
}

TEST(RideDeviceInfo, LongNamesAreCutToWholeCharactersOfAtMost128Units)
{
    // 127 letters, then an emoji of two UTF-16 units: it does not fit and is dropped whole.
    std::string name(127, 'a');
    name += "\U0001F6B4"; // bicyclist
    // These letters would fit one by one, but the cut ends at the first cluster that does not fit,
    // so none of them may appear in the result.
    name += std::string(72, 'b');
    EXPECT_EQ(RideDeviceInfo::name(name, "id"), std::string(127, 'a'));

    // An accent made of a letter and a combining mark stays whole.
    std::string accented(127, 'x');
    accented += "e\u0301";
    accented += "tail";
    // The letter and its mark count 2 units, which makes 129 with the letters before: limit 128
    // drops both, limit 129 keeps both.
    EXPECT_EQ(RideDeviceInfo::truncated(accented, 128), std::string(127, 'x'));
    EXPECT_EQ(RideDeviceInfo::truncated(accented, 129), std::string(127, 'x') + "e\u0301");

    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    const Case cases[] = {
        {"short", 128, "short"},
        {"abc", 0, ""},
        {"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", 6, "\U0001F1E9\U0001F1EA"}, // two flags of 4 units each
        {"\U0001F469\u200D\U0001F4BBz", 5, "\U0001F469\u200D\U0001F4BB"},        // a joined emoji of 5 units
        {"\U0001F469\u200D\U0001F4BBz", 4, ""},
        {"a\r\nb", 2, "a"},
        {"\u1100\u1161\u11A8x", 3, "\u1100\u1161\u11A8"}, // one Hangul syllable of three jamo
        {"\u00e9\u00e9\u00e9", 2, "\u00e9\u00e9"},
    };
    for (const auto& [text, limit, expected] : cases)
        EXPECT_EQ(RideDeviceInfo::truncated(text, limit), expected) << text << " " << limit;
    // Units 1 + 2 + 1, although the text has 1 + 4 + 2 bytes.
    EXPECT_EQ(RideDeviceInfo::utf16Length("a\U0001F6B4\u00e9"), 4u);
}

TEST(RideDeviceInfo, MergedCleansKeysAndValuesAndKeepsFirstWinsKeys)
{
    const Info base {{"model", "  KICKR  "}, {"adManufacturerData", "0100"}};
    // One entry for each rule: a replaced value, a key with a space in it, a firstWins key that
    // the base already holds, and a value that is blank after trimming.
    const Info next {{"model", " KICKR CORE "}, {"bad key", "x"}, {"adManufacturerData", "0200"}, {"serial", "   "}};
    const Info result = RideDeviceInfo::merged(base, next);
    EXPECT_EQ(result, (Info {{"adManufacturerData", "0100"}, {"model", "KICKR CORE"}}));

    // Feeds a merged result back in as the base, the way a report collects info over time.
    const Info again = RideDeviceInfo::merged(result, {{"adManufacturerData", "0300"}});
    EXPECT_EQ(again.at("adManufacturerData"), "0100");

    // An empty value neither sets nor clears a key.
    EXPECT_EQ(RideDeviceInfo::merged(result, {{"model", ""}}).at("model"), "KICKR CORE");
}

TEST(RideDeviceInfo, MergedKeyRulesAndLimits)
{
    struct Case {
        std::string key;
        bool kept;
    };
    const Case cases[] = {
        {"firmware", true},
        {"ftms_Feature2", true},
        {std::string(32, 'k'), true},
        {std::string(33, 'k'), false},
        {"", false},
        {"model-name", false},
        {"mod\u00e9l", false},
    };
    for (const auto& [key, kept] : cases)
        EXPECT_EQ(RideDeviceInfo::merged(std::nullopt, {{key, "v"}}).contains(key), kept) << key;

    Info many;
    // Starting at 100 gives the numbers equal length, so byte order is also numeric order and the
    // 32 keys that fit are k100 to k131.
    for (int i = 0; i < 40; ++i)
        many["k" + std::to_string(100 + i)] = "v";
    const Info limited = RideDeviceInfo::merged(std::nullopt, many);
    EXPECT_EQ(limited.size(), 32u);
    EXPECT_TRUE(limited.contains("k131"));
    EXPECT_FALSE(limited.contains("k132"));
    // A full map still takes new values for keys it holds.
    EXPECT_EQ(RideDeviceInfo::merged(limited, {{"k100", "w"}, {"zz", "x"}}).at("k100"), "w");
    EXPECT_FALSE(RideDeviceInfo::merged(limited, {{"zz", "x"}}).contains("zz"));

    // ASCII letters take one byte and one unit each, so the byte size can stand for the unit
    // count.
    const Info longValue = RideDeviceInfo::merged(std::nullopt, {{"serial", std::string(300, 's')}});
    EXPECT_EQ(longValue.at("serial").size(), 256u);
}

TEST(RideDeviceInfo, TextOfCharacteristicValues)
{
    struct Case {
        Data data;
        std::string expected;
    };
    // The hex results show both reasons for falling back: bytes that are not valid UTF-8 (C3
    // without its continuation byte, FF) and control characters (an inner zero, 1B). A tab is a
    // control character too but also white space, so that text stays readable.
    const Case cases[] = {
        {{'W', 'a', 'h', 'o', 'o', 0, 0}, "Wahoo"},
        {bytes(" 4.2.1\n"), "4.2.1"},
        {{'A', 0, 'B'}, "410042"},
        {{0xC3, 0x28}, "c328"},
        {{0xFF, 0x00}, "ff00"},
        {{0, 0}, ""},
        {{}, ""},
        {{'a', '\t', 'b'}, "a\tb"},
        {{'a', 0x1B, 'b'}, "611b62"},
        {bytes("Caf\xC3\xA9"), "Caf\xC3\xA9"},
    };
    for (const auto& [data, expected] : cases)
        EXPECT_EQ(RideDeviceInfo::text(data), expected) << RideDeviceInfo::hex(data);
}

TEST(RideDeviceInfo, DeviceInformationAndFitnessMachineCharacteristics)
{
    // All three bytes are control characters, yet the hex result for "2a50" comes from the table's
    // flag and not from the fallback in text().
    const Data pnp {0x01, 0x02, 0x03};
    EXPECT_EQ(RideDeviceInfo::dis("2a50", pnp), (Info {{"pnpId", "010203"}}));
    EXPECT_EQ(RideDeviceInfo::dis("2A50", pnp), std::nullopt);
    EXPECT_EQ(RideDeviceInfo::dis("2a29", bytes("Wahoo Fitness\0")), (Info {{"manufacturer", "Wahoo Fitness"}}));
    EXPECT_EQ(RideDeviceInfo::dis("2a26", bytes("4.1")), (Info {{"firmware", "4.1"}}));
    EXPECT_EQ(RideDeviceInfo::dis("2a19", pnp), std::nullopt);
    EXPECT_EQ(RideDeviceInfo::disKeys().size(), 7u);

    EXPECT_EQ(RideDeviceInfo::ftms("2acc", Data {0x87, 0x44, 0x00, 0x00}), (Info {{"ftmsFeature", "87440000"}}));
    // The bytes D0 07 appear as "d007": the byte order is not swapped.
    EXPECT_EQ(RideDeviceInfo::ftms("2ad8", Data {0x00, 0x00, 0xD0, 0x07, 0x01, 0x00}), (Info {{"ftmsPowerRange", "0000d0070100"}}));
    EXPECT_EQ(RideDeviceInfo::ftms("2ad2", pnp), std::nullopt);
    // A byte below 0x10 keeps its leading zero.
    EXPECT_EQ(RideDeviceInfo::hex(Data {0x0a, 0xff}), "0aff");
}

} // namespace
} // namespace tarvik
