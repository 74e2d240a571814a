/*
 * Pins down the formatter through tables of finished texts beside the expected ones: placeholders
 * that are filled, placeholders that stay as written, and output under a locale with a decimal
 * comma. The last test covers shownWhole, whose rounding differs from that of "%.0f".
 */
#include "foundation/TextFormat.h"
#include "testing/MissingTool.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

namespace tarvik {

TEST(TextFormat, FillsPlaceholders)
{
    const std::string text = "world";
    // The decimals follow the exact binary value, and a true tie goes to the even digit: 2.5 with
    // "%.0f" gives "2". A negative value that rounds to zero keeps its sign, as in "-0.00".
    const struct {
        std::string result;
        std::string expected;
    } cases[] = {
        {formatText("Too many tries. Wait %lld seconds.", 30), "Too many tries. Wait 30 seconds."},
        {formatText("Secure storage could not be accessed (%d).", -26275), "Secure storage could not be accessed (-26275)."},
        {formatText("%ld and %u and %i", 7L, 8u, -9), "7 and 8 and -9"},
        {formatText("%lld", std::numeric_limits<long long>::min()), "-9223372036854775808"},
        {formatText("%llu", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {formatText("%d", std::int64_t {5000000000}), "5000000000"},
        {formatText("Hello, %@!", text), "Hello, world!"},
        {formatText("%@ %@ %@", "a", std::string_view("b"), std::string("c")), "a b c"},
        {formatText("%.1f km", 12.345), "12.3 km"},
        {formatText("%.0f", 2.5), "2"},
        {formatText("%.2f", -0.004), "-0.00"},
        {formatText("%f", 1.5), "1.500000"},
        {formatText("%.3f", 1e21), "1000000000000000000000.000"},
        {formatText("100%% done"), "100% done"},
        {formatText("%2$@ rode %1$lld km", 42, "Ana"), "Ana rode 42 km"},
        {formatText("%1$@ and %1$@", "x"), "x and x"},
        {formatText("%2$.1f%%", 1, 99.95), "100.0%"},
        {formatText(""), ""},
        {formatText("no placeholders"), "no placeholders"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected);
}

TEST(TextFormat, LeavesUnusablePlaceholdersAsWritten)
{
    // The unusable forms fail at different points. "%.f" has no digits after the point, "%.99f"
    // exceeds the precision limit, and "%.2d" puts a precision on an integer. In "50% off" the
    // space after '%' is read as the conversion, so "% " is copied and "off" follows as plain
    // text.
    const struct {
        std::string result;
        std::string expected;
    } cases[] = {
        {formatText("Wait %lld seconds."), "Wait %lld seconds."},
        {formatText("%d of %d", 1), "1 of %d"},
        {formatText("%d", "text"), "%d"},
        {formatText("%@", 5), "%@"},
        {formatText("%f", 5), "%f"},
        {formatText("%d", 1.5), "%d"},
        {formatText("%u", -1), "%u"},
        {formatText("%d %@", "a", "b"), "%d b"}, // the mismatched one still uses up its argument
        {formatText("%3$@", "a", "b"), "%3$@"},
        {formatText("%0$@", "a"), "%0$@"},
        {formatText("%x %s %5d %", 1, "a", 3), "%x %s %5d %"},
        {formatText("%.f %.99f %.2d", 1.0, 1.0, 1), "%.f %.99f %.2d"},
        {formatText("50% off", 1), "50% off"},
        {formatText("trailing %ll"), "trailing %ll"},
        {formatText("%@", static_cast<const char*>(nullptr)), "(null)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected);
}

TEST(TextFormat, IgnoresTheProcessLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    bool active = false;
    // Locale names and the installed set differ between systems, so the first one that can be set
    // is used.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_ALL, name)) {
            active = true;
            break;
        }
    }
    // Without a decimal comma in force, the comparison below would prove nothing about the decimal
    // point.
    if (!active)
        TARVIK_SKIP_WITHOUT_TOOL("no locale with a decimal comma is installed");
    const std::string result = formatText("%.2f %d %lld", 1234.5, 1234567, 1234567890LL);
    // The locale belongs to the whole process, so it is put back before the result is compared and
    // before other tests run.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(result, "1234.50 1234567 1234567890");
}

// A value as a text's whole number: rounded half away from zero, never a cast past the integers.
TEST(TextFormat, WholeNumbersAreRoundedAndHeldWithinTheIntegers)
{
    // 2.5 becomes 3 here, although "%.0f" writes it as "2". 1e19 is finite but past the largest
    // long long, so it is held there, while NaN and infinity give 0.
    const std::pair<double, long long> cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {62.49, 62},
        {1e19, std::numeric_limits<long long>::max()},
        {1e308, std::numeric_limits<long long>::max()},
        {-1e308, std::numeric_limits<long long>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& [value, whole] : cases)
        EXPECT_EQ(shownWhole(value), whole) << value;
}

} // namespace tarvik
