/*
 * Checks how records, enums, dates, bytes and plain values turn into JSON text and back, and which
 * input is refused. Sample and Lap stand in for real records: their toJson and fromJson go through
 * json::put and json::get, and Sport brings its own toString and parse. Most tests are tables of
 * input and expected text, with the failing row streamed into the message. The encoder is compared
 * character by character, so key order, number form and slash escaping are part of what is fixed
 * here. Refusals surface as JsonError, except in base64::decode, which returns nullopt.
 */
#include "foundation/Json.h"
#include "testing/MissingTool.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace tarvik {

namespace {

enum class Sport { ride,
                   run };

std::string_view toString(Sport sport)
{
    switch (sport) {
    case Sport::ride: return "ride";
    case Sport::run: return "run";
    }
    // Reached only by a value that is neither enumerator; the switch has no default.
    return "";
}

// Accepts exactly the words toString writes, case included, so "Run" is refused. On failure *out
// keeps its old value.
bool parse(std::string_view raw, Sport* out)
{
    if (raw == "ride")
        *out = Sport::ride;
    else if (raw == "run")
        *out = Sport::run;
    else
        return false;
    return true;
}

struct Lap {
    std::string name;
    double seconds = 0;

    Json toJson() const
    {
        // A default Json is null; the first put is what turns it into an object.
        Json j;
        json::put(j, "name", name);
        json::put(j, "seconds", seconds);
        return j;
    }
    // A braced list is evaluated left to right, so when both keys are bad the error names "name".
    static Lap fromJson(const Json& j) { return {json::get<std::string>(j, "name"), json::get<double>(j, "seconds")}; }
    // Seconds compare as exact doubles, so a Lap holding NaN is not equal even to itself.
    bool operator==(const Lap&) const = default;
};

// Declared in an order that is not alphabetical, so key order shows.
struct Sample {
    std::string title;
    Date startedAt;
    // The only member that may be missing or null in the text. The others are read with json::get
    // on types that need a value.
    std::optional<int> heartRate;
    Sport sport = Sport::ride;
    Data thumbnail;
    std::vector<Lap> laps;
    std::map<std::string, std::int64_t> counts;

    Json toJson() const
    {
        Json j;
        json::put(j, "title", title);
        json::put(j, "startedAt", startedAt);
        json::put(j, "heartRate", heartRate);
        json::put(j, "sport", sport);
        json::put(j, "thumbnail", thumbnail);
        json::put(j, "laps", laps);
        json::put(j, "counts", counts);
        return j;
    }
    static Sample fromJson(const Json& j)
    {
        // The values fill the members by position, so these lines must stay in the order of the
        // declarations above. Two members of convertible types swapped here could still compile
        // and would land in each other's place.
        return {
            json::get<std::string>(j, "title"),
            json::get<Date>(j, "startedAt"),
            json::getOptional<int>(j, "heartRate"),
            json::get<Sport>(j, "sport"),
            json::get<Data>(j, "thumbnail"),
            json::get<std::vector<Lap>>(j, "laps"),
            json::get<std::map<std::string, std::int64_t>>(j, "counts"),
        };
    }
    bool operator==(const Sample&) const = default;
};

Sample sample()
{
    // Each value shows one encoding rule. The slash in the title must be escaped, the bytes FF 00
    // 10 give the base64 text "/wAQ", which holds a slash too, and the counts are listed as b, a
    // but come out as a, b because std::map sorts its keys.
    return {"Hill/Valley", Date(0), std::nullopt, Sport::run, Data {0xFF, 0x00, 0x10}, {{"first", 61.5}}, {{"b", 2}, {"a", 1}}};
}

// Sets the process locale for one test and puts the previous one back.
class ScopedLocale {
public:
    // Tries the names in order and stops at the first one installed; a failed setlocale leaves the
    // locale as it was. The locale belongs to the whole process, so other threads see the change
    // as well.
    explicit ScopedLocale(std::initializer_list<const char*> candidates)
    {
        // A null name only asks for the current locale. The result is copied at once because a
        // later setlocale call may overwrite the buffer it points to.
        previous = std::setlocale(LC_ALL, nullptr);
        for (const char* name : candidates) {
            if (std::setlocale(LC_ALL, name)) {
                active = true;
                break;
            }
        }
    }
    // Runs whether or not a candidate was found; in the second case it sets the locale that is
    // already in force.
    ~ScopedLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    bool isActive() const { return active; }

private:
    std::string previous;
    bool active = false;
};

} // namespace

TEST(JsonEncode, WritesKeysInDeclarationOrderCompactAndLeavesOutAbsentOptionals)
{
    // "heartRate" is absent here, not null, because the sample has no value for it.
    EXPECT_EQ(json::encode(json::toJson(sample())),
              R"({"title":"Hill\/Valley","startedAt":0,"sport":"run","thumbnail":"\/wAQ","laps":[{"name":"first","seconds":61.5}],"counts":{"a":1,"b":2}})");

    auto withHeartRate = sample();
    withHeartRate.heartRate = 140;
    // The neighbouring keys are part of the searched text, so this also proves that the optional
    // appears at its declared place and not at the end.
    EXPECT_NE(json::encode(json::toJson(withHeartRate)).find(R"("startedAt":0,"heartRate":140,"sport")"), std::string::npos);
}

TEST(JsonEncode, RoundTripsARecord)
{
    auto original = sample();
    original.heartRate = 152;
    // A negative fraction with an exact binary form, so the comparison needs no tolerance.
    original.startedAt = Date(-12.25);
    EXPECT_EQ(json::fromJson<Sample>(json::decode(json::encode(json::toJson(original)))), original);
}

TEST(JsonEncode, KeyPutAgainKeepsItsPlace)
{
    // The second put of "b" replaces 1 with 3 where it stands; a remove and append would give a, b
    // instead.
    Json j;
    json::put(j, "b", 1);
    json::put(j, "a", 2);
    json::put(j, "b", 3);
    EXPECT_EQ(json::encode(j), R"({"b":3,"a":2})");
}

TEST(JsonEncode, WritesScalarsAsThePlatformEncoderDoes)
{
    // Whole doubles lose their fraction (1.0 gives "1"), and small ones switch to an exponent
    // between 0.0001 and 0.00001. The two integer limits must keep all their digits, which a
    // detour through double would lose. Slashes are escaped in keys as well as in values, while
    // text outside ASCII is written as it is.
    const struct {
        Json value;
        std::string text;
    } cases[] = {
        {Json(0.0), "0"},
        {Json(1.0), "1"},
        {Json(-2.5), "-2.5"},
        {Json(0.1), "0.1"},
        {Json(1e20), "1e+20"},
        {Json(700000000.0), "700000000"},
        {Json(-4e15), "-4000000000000000"},
        {Json(0.0001), "0.0001"},
        {Json(0.00001), "1e-05"},
        {Json(123.456), "123.456"},
        {Json(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Json(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {Json(true), "true"},
        {Json(nullptr), "null"},
        {Json("a/b/"), R"("a\/b\/")"},
        {Json("quote\" back\\ \b\f\n\r\t \x01\x1f"), R"("quote\" back\\ \b\f\n\r\t \u0001\u001f")"},
        {Json("grüße ✓ 😀"), "\"grüße ✓ 😀\""},
        {Json::object({{"url/path", "x"}}), R"({"url\/path":"x"})"},
        {Json::array(), "[]"},
        {Json::object(), "{}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(json::encode(c.value), c.text) << c.text;
}

TEST(JsonEncode, ReplacesInvalidUtf8WithTheReplacementCharacter)
{
    const std::string fffd = "\xEF\xBF\xBD";
    // The literal "a\xFF" is split from "b" because a hex escape takes in every hex digit that
    // follows, and b is one.
    const struct {
        std::string input;
        std::string output;
    } cases[] = {
        {"a\xFF"
         "b",
         "a" + fffd + "b"},
        {"\xC0\xAF", fffd + fffd},            // overlong '/': each byte on its own
        {"\xED\xA0\x80", fffd + fffd + fffd}, // a surrogate
        {"\xE2\x9C", fffd},                   // truncated sequence: one replacement
        {"\xF0\x9F\x98", fffd},
        {"\xE2\x9C"
         "x",
         fffd + "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(json::encode(Json(c.input)), "\"" + c.output + "\"");
}

TEST(JsonEncode, RefusesNonFiniteNumbersAnywhere)
{
    // The bad number is tried at the top, nested in an array inside an object, in the sorted form
    // and through a record. A check of the outermost value alone would miss the nested one.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(json::encode(Json(bad)), JsonError);
        EXPECT_THROW(json::encode(Json::object({{"a", 1}, {"b", Json::array({1, bad})}})), JsonError);
        EXPECT_THROW(json::encodeSortedPretty(Json::object({{"a", bad}})), JsonError);
        Lap lap {"x", bad};
        // Both toJson and encode stand inside the macro, so the test leaves open which of the two
        // throws.
        EXPECT_THROW(json::encode(json::toJson(lap)), JsonError);
    }
}

TEST(JsonEncode, RefusesBinaryValues)
{
    // The library's binary type has no form in JSON text. Bytes travel as base64 strings through
    // Data instead.
    EXPECT_THROW(json::encode(Json::binary({1, 2})), JsonError);
}

TEST(JsonDecode, IgnoresUnknownKeysAndReadsOptionals)
{
    // "extra" and "more" belong to no member, and the null "heartRate" must read like a missing
    // one.
    auto j = json::decode(R"({"extra":{"deep":[1]},"title":"t","startedAt":12.5,"heartRate":null,"sport":"ride",)"
                          R"("thumbnail":"","laps":[],"counts":{},"more":true})");
    auto s = json::fromJson<Sample>(j);
    EXPECT_EQ(s.title, "t");
    EXPECT_EQ(s.startedAt, Date(12.5));
    EXPECT_EQ(s.heartRate, std::nullopt);
    EXPECT_TRUE(s.thumbnail.empty());
    EXPECT_EQ(json::getOptional<int>(json::decode(R"({"heartRate":99})"), "heartRate"), 99);
    // Asking json::get for an optional type makes a missing key yield nullopt, where a plain type
    // would throw.
    EXPECT_EQ(json::get<std::optional<int>>(json::decode("{}"), "heartRate"), std::nullopt);
}

TEST(JsonDecode, NamesTheKeyThatFails)
{
    // Each text has one fault, so the expected path is unambiguous. In the laps row the second
    // element lacks its name: "name" seen from index 1 is "[1].name", and seen from the key "laps"
    // it is "laps[1].name". The thumbnail "abc" fails because its length is not a multiple of
    // four.
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"startedAt":0,"sport":"ride","thumbnail":"","laps":[],"counts":{}})", "title"},
        {R"({"title":null,"startedAt":0,"sport":"ride","thumbnail":"","laps":[],"counts":{}})", "title"},
        {R"({"title":1,"startedAt":0,"sport":"ride","thumbnail":"","laps":[],"counts":{}})", "title"},
        {R"({"title":"t","startedAt":"0","sport":"ride","thumbnail":"","laps":[],"counts":{}})", "startedAt"},
        {R"({"title":"t","startedAt":0,"heartRate":"x","sport":"ride","thumbnail":"","laps":[],"counts":{}})", "heartRate"},
        {R"({"title":"t","startedAt":0,"sport":"swim","thumbnail":"","laps":[],"counts":{}})", "sport"},
        {R"({"title":"t","startedAt":0,"sport":"ride","thumbnail":"abc","laps":[],"counts":{}})", "thumbnail"},
        {R"({"title":"t","startedAt":0,"sport":"ride","thumbnail":"","laps":[{"name":"a","seconds":1},{"seconds":1}],"counts":{}})",
         "laps[1].name"},
        {R"({"title":"t","startedAt":0,"sport":"ride","thumbnail":"","laps":[],"counts":{"a":1.5}})", "counts.a"},
    };
    for (const auto& c : cases) {
        // A try block replaces EXPECT_THROW because the path of the caught error is examined.
        // ADD_FAILURE is reached only when nothing was thrown.
        try {
            json::fromJson<Sample>(json::decode(c.text));
            ADD_FAILURE() << "decoded " << c.text;
        } catch (const JsonError& error) {
            EXPECT_EQ(error.path(), c.path) << c.text;
            EXPECT_NE(error.description().find(c.path), std::string::npos) << error.description();
        }
    }
    // An array where the record needs an object; only the throw is checked, not a path.
    EXPECT_THROW(json::fromJson<Sample>(json::decode("[]")), JsonError);
}

TEST(JsonDecode, UnknownEnumValueFails)
{
    EXPECT_EQ(json::fromJson<Sport>(Json("run")), Sport::run);
    // Enum words are matched with case, and a number is not taken as an enumerator's position.
    EXPECT_THROW(json::fromJson<Sport>(Json("Run")), JsonError);
    EXPECT_THROW(json::fromJson<Sport>(Json(1)), JsonError);
    EXPECT_EQ(json::encode(json::toJson(std::vector<Sport> {Sport::ride, Sport::run})), R"(["ride","run"])");
}

TEST(JsonDecode, IntegersTakeExactValuesInRangeOnly)
{
    // What counts is the value, not the spelling: "7.0" and "1e2" are whole and fit, so they are
    // accepted.
    EXPECT_EQ(json::fromJson<int>(json::decode("7")), 7);
    EXPECT_EQ(json::fromJson<int>(json::decode("7.0")), 7);
    EXPECT_EQ(json::fromJson<int>(json::decode("1e2")), 100);
    EXPECT_EQ(json::fromJson<int>(json::decode("-2147483648")), std::numeric_limits<int>::min());
    EXPECT_EQ(json::fromJson<std::int64_t>(json::decode("-9223372036854775808")), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(json::fromJson<std::uint64_t>(json::decode("18446744073709551615")), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(json::fromJson<std::uint8_t>(json::decode("255")), 255);

    // Fractions, other JSON types and values just past either end of int all fail; none is
    // rounded, wrapped or clamped. "2147483648.0" is whole but one above the maximum.
    for (const char* text : {"7.5", "true", "\"7\"", "null", "[7]", "2147483648", "-2147483649", "2147483648.0", "1e300"})
        EXPECT_THROW(json::fromJson<int>(json::decode(text)), JsonError) << text;
    EXPECT_THROW(json::fromJson<unsigned>(json::decode("-1")), JsonError);
    EXPECT_THROW(json::fromJson<std::uint8_t>(json::decode("256")), JsonError);
    // 2^63 is one above the int64 maximum, though it fits an unsigned 64-bit integer.
    EXPECT_THROW(json::fromJson<std::int64_t>(json::decode("9223372036854775808")), JsonError);
    // The same value as a double. The int64 maximum itself rounds up to 2^63 when converted to
    // double, so a range check written as "not greater than the maximum" would let this through.
    EXPECT_THROW(json::fromJson<std::int64_t>(json::decode("9223372036854775808.0")), JsonError);
}

TEST(JsonDecode, OtherScalarTypesAreStrict)
{
    EXPECT_EQ(json::fromJson<double>(json::decode("3")), 3.0);
    EXPECT_THROW(json::fromJson<double>(json::decode("\"3\"")), JsonError);
    // 1e300 is finite as a double but far above the largest float, so narrowing must fail and not
    // give infinity.
    EXPECT_THROW(json::fromJson<float>(json::decode("1e300")), JsonError);
    EXPECT_THROW(json::fromJson<bool>(json::decode("1")), JsonError);
    EXPECT_THROW(json::fromJson<std::string>(json::decode("1")), JsonError);
    EXPECT_THROW(json::fromJson<std::vector<std::string>>(json::decode(R"({"a":"b"})")), JsonError);
    EXPECT_THROW(json::fromJson<std::vector<std::string>>(json::decode(R"(["a",null])")), JsonError);
    // With an optional element type the null that failed above is a valid element and still counts
    // towards the size.
    EXPECT_EQ(json::fromJson<std::vector<std::optional<std::string>>>(json::decode(R"(["a",null])")).size(), 2u);
}

TEST(JsonDecode, RefusesMalformedTextAndInvalidUtf8)
{
    // The brackets are balanced, so depth is the only reason to refuse this text.
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    // The number rows cover words that are not JSON and values too large for a double. The string
    // rows cover bad UTF-8, half surrogate pairs and a raw tab. Unlike the encoder, which replaces
    // bad bytes, the decoder refuses them.
    const std::string cases[] = {
        "",
        " ",
        "{",
        "[1,]",
        R"({"a":1,})",
        R"({"a":1} x)",
        "{'a':1}",
        "NaN",
        "Infinity",
        "-Infinity",
        "1e400",
        "-1e400",
        "01",
        "\"\xFF\"",
        "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"",
        "\"\xE2\x9C\"",
        R"("\ud800")",
        R"("\udc00x")",
        "\"tab\there\"",
        "[1] /* comment */",
        deep,
    };
    for (const auto& text : cases)
        EXPECT_THROW(json::decode(text), JsonError) << text;

    // The escaped slash reads back as a plain one, undoing what the encoder does.
    EXPECT_EQ(json::decode(R"("a\/b")"), Json("a/b"));
    EXPECT_EQ(json::decode(R"("\ud83d\ude00")"), Json("😀"));
    EXPECT_EQ(json::decode(std::string(500, '[') + std::string(500, ']')).is_array(), true);
}

TEST(JsonDecode, ReadsNumbersWhateverTheLocale)
{
    // These locales write a decimal comma. A parser built on the C locale would stop at the point
    // and read 1.5 as 1.
    ScopedLocale locale({"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"});
    // Without such a locale the checks below would run in the one already set and show nothing
    // about the comma.
    if (!locale.isActive())
        TARVIK_SKIP_WITHOUT_TOOL("no locale with a decimal comma is installed");
    EXPECT_EQ(json::decode("[1.5]")[0].get<double>(), 1.5);
    EXPECT_EQ(json::encode(Json(1234.5)), "1234.5");
}

TEST(JsonBase64, EncodesTheStandardVectorsAndRoundTrips)
{
    // The lengths 0 to 6 pass through each padding case twice. The last row gives the two symbols
    // outside letters and digits: FB FF BF splits into the six-bit values 62, 63, 62, 63.
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF\xBF", "+/+/"},
    };
    for (const auto& c : cases) {
        Data bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(base64::encode(bytes), c.text);
        EXPECT_EQ(base64::decode(c.text), bytes) << c.text;
    }
    // Every byte value occurs once. 256 leaves a remainder of 1 when divided by 3, so the text
    // also ends in padding.
    Data all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(base64::decode(base64::encode(all)), all);
    EXPECT_EQ(json::fromJson<Data>(json::decode(json::encode(json::toJson(all)))), all);
}

TEST(JsonBase64, RefusesAnythingButStrictPaddedText)
{
    // Missing or surplus padding, white space, padding before the end and the URL alphabet are all
    // refused, so these variants of valid text do not decode.
    for (const char* text : {"Zg", "Zg=", "Zm9", "Zm9v\n", "Zm9v ", " Zm9v", "Zm 9v", "Zg==Zg==", "Zg=a", "====", "Z===", "-_8=",
                             "Zm9v=", "Zm9vYg==="})
        EXPECT_EQ(base64::decode(text), std::nullopt) << text;
    EXPECT_THROW(json::fromJson<Data>(Json("Zg")), JsonError);
    EXPECT_THROW(json::fromJson<Data>(Json::array({1, 2})), JsonError);
}

TEST(JsonSortedPretty, WritesSortedIndentedText)
{
    // Keys sort by bytes, not by letters of a language: "Alpha" comes before "at" because capitals
    // have lower codes, and the accented key starts with byte C3 and so follows "zeta". Empty
    // containers stay on one line.
    Json j;
    json::put(j, "zeta", 1);
    json::put(j, "Alpha", std::string("a/b"));
    json::put(j, "beta", Json::object({{"y", true}, {"x", nullptr}}));
    json::put(j, "empty", Json::array());
    json::put(j, "none", Json::object());
    json::put(j, "list", std::vector<int> {3, 1});
    json::put(j, "\xC3\xA9t\xC3\xA9", 2.5);
    // The fraction .75 is dropped, so the text ends in 05Z.
    json::put(j, "at", json::IsoDate {Date::fromUnix(1767323045.75)});

    EXPECT_EQ(json::encodeSortedPretty(j), "{\n"
                                           "  \"Alpha\" : \"a\\/b\",\n"
                                           "  \"at\" : \"2026-01-02T03:04:05Z\",\n"
                                           "  \"beta\" : {\n"
                                           "    \"x\" : null,\n"
                                           "    \"y\" : true\n"
                                           "  },\n"
                                           "  \"empty\" : [],\n"
                                           "  \"list\" : [\n"
                                           "    3,\n"
                                           "    1\n"
                                           "  ],\n"
                                           "  \"none\" : {},\n"
                                           "  \"zeta\" : 1,\n"
                                           "  \"\xC3\xA9t\xC3\xA9\" : 2.5\n"
                                           "}");
    // Decoding the text and writing it again must change nothing, although the decoded object now
    // holds its keys in sorted order.
    EXPECT_EQ(json::encodeSortedPretty(json::decode(json::encodeSortedPretty(j))), json::encodeSortedPretty(j));
    EXPECT_EQ(json::encodeSortedPretty(Json("x")), "\"x\"");
}

TEST(JsonIsoDate, WritesWholeSecondsInUtcAndReadsThemBack)
{
    // Seconds are floored, not truncated towards zero: -1.5 becomes -2 and gives 23:59:58. The
    // last two rows are the ends of what a four-digit year can hold.
    const struct {
        double unix;
        const char* text;
    } cases[] = {
        {1767323045.0, "2026-01-02T03:04:05Z"},
        {1767323045.999, "2026-01-02T03:04:05Z"},
        {Date::unixOffset, "2001-01-01T00:00:00Z"},
        {0, "1970-01-01T00:00:00Z"},
        {-1.5, "1969-12-31T23:59:58Z"},
        {1709164800, "2024-02-29T00:00:00Z"},
        {-62167219200.0, "0000-01-01T00:00:00Z"},
        {253402300799.0, "9999-12-31T23:59:59Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::isoDate(Date::fromUnix(c.unix)), c.text);
        // The text carries no fraction, so the date read back equals the floored one.
        EXPECT_EQ(json::parseIsoDate(c.text), Date::fromUnix(std::floor(c.unix))) << c.text;
    }
    EXPECT_EQ(json::parseIsoDate("2026-01-02T04:04:05+01:00"), json::parseIsoDate("2026-01-02T03:04:05Z"));
    EXPECT_EQ(json::parseIsoDate("2026-01-01T23:34:05-03:30"), json::parseIsoDate("2026-01-02T03:04:05Z"));
    EXPECT_EQ(json::fromJson<json::IsoDate>(Json("2001-01-01T00:00:00Z")).date, Date(0));

    EXPECT_THROW(json::isoDate(Date(std::numeric_limits<double>::quiet_NaN())), JsonError);
    // One second past the last row of the table falls in year 10000, which needs a fifth digit.
    EXPECT_THROW(json::isoDate(Date::fromUnix(253402300800.0)), JsonError);
}

TEST(JsonIsoDate, RefusesAnyOtherForm)
{
    // The form is fixed to the character, and the fields are checked against the calendar: 29
    // February fails in 2026 but is accepted above for 2024. Hour 24 and second 60 are refused
    // too, as are digits outside ASCII.
    for (const char* text : {"", "2026-01-02T03:04:05", "2026-01-02T03:04:05.000Z", "2026-01-02T03:04:05.5Z", "2026-01-02 03:04:05Z",
                             "2026-01-02t03:04:05Z", "2026-01-02T03:04:05z", "2026-01-02T03:04Z", "2026-1-02T03:04:05Z",
                             "2026-01-02T03:04:05+0100", "2026-01-02T03:04:05+01", "2026-01-02T03:04:05+24:00",
                             "2026-13-02T03:04:05Z", "2026-00-02T03:04:05Z", "2026-02-29T03:04:05Z", "2026-04-31T03:04:05Z",
                             "2026-01-00T03:04:05Z", "2026-01-02T24:00:00Z", "2026-01-02T03:60:05Z", "2026-01-02T03:04:60Z",
                             "+2026-01-02T03:04:05Z", "2026-01-02T03:04:05Z ", "２０２６-01-02T03:04:05Z"})
        EXPECT_THROW(json::parseIsoDate(text), JsonError) << text;
    EXPECT_THROW(json::fromJson<json::IsoDate>(Json(0)), JsonError);
}

TEST(JsonDecode, RefusesNestingBeyondTheLimitButNotBracketsInStrings)
{
    const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    // 512 levels are the deepest accepted; one more fails.
    EXPECT_NO_THROW(json::decode(nested(512)));
    EXPECT_THROW(json::decode(nested(513)), JsonError);
    // Brackets inside a string add no depth. The escaped quote after them does not end the string,
    // so a scan that counts brackets has to follow escapes as well.
    EXPECT_NO_THROW(json::decode("[\"" + std::string(2000, '[') + "\\\"\"]"));
}

} // namespace tarvik
