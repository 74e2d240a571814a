/*
 * Checks parsing through the built-in texts, through single bad lines, and through the light text
 * with one key taken out or put back in another form. errorOf boils a parse down to "ok" or the
 * error's display form, so that cases compare plain strings, and lightWithout supplies text that
 * is complete but for the key under test.
 */
#include "core/base/Look.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vw::look {
namespace {

// Drops the lines that begin with the key and " =", so "exposure" cannot match a longer name. The
// text has to end in a newline, since each step moves on from the one it found.
std::string lightWithout(std::string_view key) {
    std::string text(Look::builtInText(false)), out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end - pos);
        if (line.rfind(std::string(key) + " =", 0) != 0) out += line + "\n";
        pos = end + 1;
    }
    return out;
}

std::string errorOf(std::string_view text, bool dark) {
    auto r = Look::parse(text, dark);
    auto *e = std::get_if<LookError>(&r);
    return e ? e->display() : "ok";
}

} // namespace

TEST(Look, BuiltInLooksParseAndCarryTheirValues) {
    Look light = Look::builtIn(false), dark = Look::builtIn(true);
    EXPECT_FLOAT_EQ(light.num(Key::sun_azimuth_deg), -129.4007f);
    EXPECT_EQ(light.color(Key::sky_zenith).rgb, 0x1c58c4u);
    EXPECT_EQ(light.color(Key::sky_glow).rgb, 0u);
    EXPECT_EQ(dark.color(Key::sky_glow).rgb, 0xff9a5eu);
    EXPECT_FLOAT_EQ(dark.num(Key::mist_top_m), 22.0f);
    // Read as dark, the light text fails on the first absent key in table order.
    EXPECT_EQ(errorOf(Look::builtInText(false), true), "Missing(\"sky_glow\")");
    EXPECT_EQ(std::string(Look::builtInText(false)).rfind("# tarvik world look: Light", 0), 0u);
}

TEST(Look, RefusesMalformedLinesWithTheirNumbers) {
    struct Case {
        std::string line;
        std::string error;
    };
    const Case cases[] = {
        {"exposure = 1 # bright", "Line(1, \"`exposure` needs a number, got `1 # bright`\")"},
        {"sun_color = #fff", "Line(1, \"`sun_color` needs a colour like #a1b2c3, got `#fff`\")"},
        {"exposure = inf", "Line(1, \"`exposure` needs a number, got `inf`\")"},
        {"exposure = 1e39", "Line(1, \"`exposure` needs a number, got `1e39`\")"},
        {"exposure = +-5", "Line(1, \"`exposure` needs a number, got `+-5`\")"},
        {"exposure = ++5", "Line(1, \"`exposure` needs a number, got `++5`\")"},
        {"exposure = -", "Line(1, \"`exposure` needs a number, got `-`\")"},
        {"exposure = 1e", "Line(1, \"`exposure` needs a number, got `1e`\")"},
        {"Sun_Color = #ffffff", "Line(1, \"unknown key `Sun_Color`\")"},
        {"sun_color #ffffff", "Line(1, \"expected `key = value`, got `sun_color #ffffff`\")"},
    };
    // One line is enough for a case, as a bad line returns before missing keys are looked for.
    for (const auto &c : cases) EXPECT_EQ(errorOf(c.line + "\n", false), c.error) << c.line;
    EXPECT_EQ(errorOf("# a\n\n# b\n\n\n\n\n\n\nbad line\n", false), "Line(10, \"expected `key = value`, got `bad line`\")");
}

TEST(Look, MissingKeysAndAcceptedForms) {
    EXPECT_EQ(errorOf(lightWithout("exposure"), false), "Missing(\"exposure\")");
    // sun_color now appears twice, the second time without its #, and both are accepted.
    EXPECT_EQ(errorOf(lightWithout("exposure") + "exposure = 5\nsun_color = FFE4B8\n", false), "ok");
    std::string crlf;
    for (char c : std::string(Look::builtInText(true))) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    EXPECT_EQ(errorOf(crlf, true), "ok");
}

TEST(Look, ReadsEveryDecimalANumberKeyMayHold) {
    // Values too small for a float round to it (zero below its smallest), as a decimal reader does.
    struct Case {
        const char *value;
        float expected;
    };
    const Case cases[] = {
        {"5", 5.0f},
        {"+0.5", 0.5f},
        {"-129.4007", -129.4007f},
        {".25", 0.25f},
        {"2.", 2.0f},
        {"1E3", 1000.0f},
        {"5e+2", 500.0f},
        {"1e-40", 1e-40f},
        {"1e-50", 0.0f},
        {"-1e-50", -0.0f},
        {"1e-400", 0.0f},
        {"3.4028235e38", 3.4028235e38f},
    };
    for (const auto &c : cases) {
        auto r = Look::parse(lightWithout("exposure") + "exposure = " + c.value + "\n", false);
        ASSERT_TRUE(std::holds_alternative<Look>(r)) << c.value << ": " << std::get<LookError>(r).display();
        const float got = std::get<Look>(r).num(Key::exposure);
        EXPECT_EQ(got, c.expected) << c.value;
        // -0.0f == 0.0f holds, so only the sign bit shows that -1e-50 kept its minus.
        EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << c.value;
    }
}

TEST(Look, ColorLinearisation) {
    EXPECT_EQ(Color {0}.lin(), (Vec3 {0, 0, 0}));
    EXPECT_EQ(Color {0xffffff}.lin(), (Vec3 {1, 1, 1}));
    // 10 / 255 is about 0.039, below the sRGB curve's threshold of 0.04045, so its straight part
    // applies: a division by 12.92.
    EXPECT_FLOAT_EQ(Color {0x0a0000}.lin().x, 10.0f / 255.0f / 12.92f);
}

} // namespace vw::look
