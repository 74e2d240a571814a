/*
 * Turns "key = value" text into a Look, an array of 32-bit slots with one number or colour per
 * key, and reads or changes those slots afterwards. The table in keys() drives it: parse and set
 * find a name's index there and its kind picks how the value is stored, while num and color go
 * straight to the slot by the enum's value. Two look texts are linked in as zero-terminated data,
 * and builtIn runs them through the same parser. A bad line ends parsing at once; missing keys are
 * looked for only after the last line.
 */
#include "core/base/Look.h"

#include <bit>
#include <charconv>
#include <cmath>

#include "core/base/Fault.h"

// The two built-in looks, embedded from world/assets/looks at build time.
extern "C" const char vw_look_light[];
extern "C" const char vw_look_dark[];
// The labels define the two symbols declared above. .incbin adds no terminator, so the .byte 0
// after each file is what lets builtInText measure it as a C string. .previous returns the
// assembler to the section it was in, so that what follows is not emitted into .rodata.
__asm__(".section .rodata\n"
        ".global vw_look_light\n"
        "vw_look_light:\n"
        ".incbin \"" VW_LOOKS_DIR "/light.look\"\n"
        ".byte 0\n"
        ".global vw_look_dark\n"
        "vw_look_dark:\n"
        ".incbin \"" VW_LOOKS_DIR "/dark.look\"\n"
        ".byte 0\n"
        ".previous\n");

namespace vw::look {

// The row order must be that of enum Key: a row's index is both its key's value and its slot in
// fields_. Swapping two rows here alone would still compile, but num and color would read another
// key's value. A new key needs its row, its enum entry and a larger kKeyCount together.
const std::array<KeyInfo, kKeyCount> &keys() {
    static const std::array<KeyInfo, kKeyCount> table {{
        {"Sun", "sun_azimuth_deg", Kind::Number, false, true},
        {"Sun", "sun_elevation_deg", Kind::Number, false, true},
        {"Sun", "sun_color", Kind::Color, false, false},
        {"Sun", "sun_intensity", Kind::Number, false, false},
        {"Sky", "sky_zenith", Kind::Color, false, false},
        {"Sky", "sky_horizon", Kind::Color, false, false},
        {"Sky", "sky_below", Kind::Color, false, false},
        {"Sky", "sky_glow", Kind::Color, true, false},
        {"Sky", "sky_mid", Kind::Color, true, false},
        {"Ambient", "ambient_sky", Kind::Color, false, false},
        {"Ambient", "ambient_sky_strength", Kind::Number, false, false},
        {"Ambient", "ambient_ground", Kind::Color, false, false},
        {"Ambient", "ambient_ground_strength", Kind::Number, false, false},
        {"Exposure and haze", "exposure", Kind::Number, false, false},
        {"Exposure and haze", "haze_start", Kind::Number, false, false},
        {"Exposure and haze", "haze_end", Kind::Number, false, false},
        {"Exposure and haze", "haze_end_min_m", Kind::Number, false, false},
        {"Exposure and haze", "haze_max", Kind::Number, false, false},
        {"Dusk lights", "lamp_color", Kind::Color, true, false},
        {"Dusk lights", "lamp_intensity", Kind::Number, true, false},
        {"Dusk lights", "mist_color", Kind::Color, true, false},
        {"Dusk lights", "mist_top_m", Kind::Number, true, false},
        {"Dusk lights", "bollard_light", Kind::Color, true, true},
        {"Dusk lights", "bollard_light_intensity", Kind::Number, true, true},
        {"Dusk lights", "window_light", Kind::Color, true, true},
        {"Dusk lights", "window_light_intensity", Kind::Number, true, true},
        {"Ground", "meadow", Kind::Color, false, true},
        {"Ground", "meadow_lush", Kind::Color, false, true},
        {"Ground", "slope_grass", Kind::Color, false, true},
        {"Ground", "slope_grass_mix", Kind::Number, false, true},
        {"Ground", "dry_grass", Kind::Color, false, true},
        {"Ground", "dry_grass_mix", Kind::Number, false, true},
        {"Ground", "heather", Kind::Color, false, true},
        {"Ground", "heather_mix", Kind::Number, false, true},
        {"Ground", "forest_floor", Kind::Color, false, true},
        {"Ground", "alpine", Kind::Color, false, true},
        {"Ground", "scree", Kind::Color, false, true},
        {"Ground", "snow", Kind::Color, false, true},
        {"Ground", "cliff", Kind::Color, false, true},
        {"Ground", "verge", Kind::Color, false, true},
        {"Ground", "verge_mix", Kind::Number, false, true},
        {"Ground", "ground_variation", Kind::Number, false, true},
        {"Fields", "crop_count", Kind::Number, false, true},
        {"Fields", "crop_1", Kind::Color, false, true},
        {"Fields", "crop_2", Kind::Color, false, true},
        {"Fields", "crop_3", Kind::Color, false, true},
        {"Fields", "crop_4", Kind::Color, false, true},
        {"Fields", "crop_5", Kind::Color, false, true},
        {"Fields", "crop_6", Kind::Color, false, true},
        {"Trees", "tree_density", Kind::Number, false, true},
        {"Trees", "tree_size", Kind::Number, false, true},
        {"Trees", "broadleaf_share", Kind::Number, false, true},
        {"Trees", "conifer", Kind::Color, false, true},
        {"Trees", "broadleaf", Kind::Color, false, true},
        {"Trees", "broadleaf_tint_a", Kind::Color, false, true},
        {"Trees", "broadleaf_tint_a_share", Kind::Number, false, true},
        {"Trees", "broadleaf_tint_b", Kind::Color, false, true},
        {"Trees", "broadleaf_tint_b_share", Kind::Number, false, true},
        {"Trees", "trunk", Kind::Color, false, true},
        {"Road side", "curb", Kind::Color, false, true},
        {"Road side", "curb_stone", Kind::Color, false, true},
        {"Road side", "bollard", Kind::Color, true, true},
        {"Cabins", "cabin_wall_a", Kind::Color, true, true},
        {"Cabins", "cabin_wall_b", Kind::Color, true, true},
        {"Cabins", "cabin_wall_a_share", Kind::Number, true, true},
        {"Cabins", "cabin_roof_a", Kind::Color, true, true},
        {"Cabins", "cabin_roof_b", Kind::Color, true, true},
        {"Real scenery", "field_green", Kind::Color, false, true},
        {"Real scenery", "field_gold", Kind::Color, false, true},
        {"Real scenery", "field_soil", Kind::Color, false, true},
        {"Real scenery", "field_maize", Kind::Color, false, true},
        {"Real scenery", "field_stubble", Kind::Color, false, true},
        {"Real scenery", "field_soy", Kind::Color, false, true},
        {"Real scenery", "field_potato", Kind::Color, false, true},
        {"Real scenery", "field_ley", Kind::Color, false, true},
        {"Real scenery", "lawn", Kind::Color, false, true},
        {"Real scenery", "paved", Kind::Color, false, true},
        {"Real scenery", "gravel", Kind::Color, false, true},
        {"Real scenery", "water", Kind::Color, false, true},
        {"Real scenery", "house_wall", Kind::Color, false, true},
        {"Real scenery", "house_wall_b", Kind::Color, false, true},
        {"Real scenery", "house_wall_c", Kind::Color, false, true},
        {"Real scenery", "house_wall_d", Kind::Color, false, true},
        {"Real scenery", "barn_wall", Kind::Color, false, true},
        {"Real scenery", "roof_photo", Kind::Number, false, true},
        {"Real scenery", "roof_tile", Kind::Color, false, true},
        {"Real scenery", "window_glass", Kind::Color, false, true},
        {"Real scenery", "window_frame", Kind::Color, false, true},
        {"Real scenery", "shutter", Kind::Color, false, true},
        {"Real scenery", "timber", Kind::Color, false, true},
        {"Real scenery", "street", Kind::Color, false, true},
        {"Real scenery", "footpath", Kind::Color, false, true},
        {"Vegetation", "plant_density", Kind::Number, false, true},
        {"Vegetation", "flower_cream", Kind::Color, false, true},
        {"Vegetation", "flower_gold", Kind::Color, false, true},
        {"Vegetation", "flower_lilac", Kind::Color, false, true},
    }};
    return table;
}

std::string LookError::display() const {
    if (type == Type::Missing) return "Missing(\"" + message + "\")";
    return "Line(" + std::to_string(line) + ", \"" + message + "\")";
}

namespace {

// The result is a view into s and lives no longer than its text. Inner blanks stay: " a b " has a
// = 1 and b = 3, giving "a b".
std::string_view trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r\n\f\v");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n\f\v");
    return s.substr(a, b - a + 1);
}

// The match is exact and case-sensitive. -1 marks an unknown name, which callers must rule out
// before they index with it.
int keyIndex(std::string_view key) {
    const auto &t = keys();
    for (size_t i = 0; i < t.size(); ++i)
        if (key == t[i].name) return int(i);
    return -1;
}

// A decimal number with one optional sign. A value too small for a float reads as zero (or its
// nearest subnormal), as any decimal reader rounds it; one too large for it is refused, like
// infinity.
std::optional<float> readNumber(std::string_view v) {
    std::string_view s = v;
    // One sign at most: from_chars takes a '-' itself, so after a '+' it would read "+-5" as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    const char *first = s.data(), *last = s.data() + s.size();
    float out = 0;
    auto [p, ec] = std::from_chars(first, last, out, std::chars_format::general);
    // Values such as 1e-50 and 1e39 land here with out not set, so they are read again as a
    // double. Text with trailing characters fails p == last and is refused by the final check.
    if (ec == std::errc::result_out_of_range && p == last) {
        // Outside the float's range: beyond a double's as well only for an exponent far past
        // either end, whose sign tells the two apart.
        double wide = 0;
        auto [q, wideEc] = std::from_chars(first, last, wide, std::chars_format::general);
        if (wideEc == std::errc() && q == last) {
            // Narrowing settles these: 1e-50 becomes 0, while 1e39 becomes infinity and is refused
            // by the isfinite test below.
            out = float(wide);
        } else {
            const size_t e = s.find_last_of("eE");
            // Even a double cannot hold these: 1e-400 has a '-' after the e and counts as zero,
            // keeping its own sign, while 1e400 is refused.
            if (e == std::string_view::npos || e + 1 >= s.size() || s[e + 1] != '-') return std::nullopt;
            out = s.front() == '-' ? -0.0f : 0.0f;
        }
        ec = std::errc();
    }
    // from_chars also takes "inf" and "nan", which isfinite turns away. p != last catches
    // leftovers, as in "1e" or "1 # bright", where reading stops after the 1.
    if (ec != std::errc() || p != last || !std::isfinite(out)) return std::nullopt;
    return out;
}

// The leading # is optional, but exactly six hex digits must follow, so #fff is refused and a
// result always fits in 24 bits.
std::optional<uint32_t> readColor(std::string_view v) {
    if (!v.empty() && v.front() == '#') v.remove_prefix(1);
    if (v.size() != 6) return std::nullopt;
    uint32_t out = 0;
    for (char c : v) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        out = out * 16 + uint32_t(d);
    }
    return out;
}

} // namespace

// A key given twice keeps its last value. Dusk-only keys are read in a light look too; those left
// out stay at zero bits, which num reads as 0.0 and color as black.
std::variant<Look, LookError> Look::parse(std::string_view text, bool dark) {
    Look look;
    std::array<bool, kKeyCount> seen {};
    size_t lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        bool last = end == std::string_view::npos;
        std::string_view raw = text.substr(pos, last ? std::string_view::npos : end - pos);
        pos = last ? text.size() + 1 : end + 1;
        // Text that ends in a newline leaves an empty piece after it, which is not counted as a
        // line. Empty text stops here too, and then fails as Missing("sun_azimuth_deg").
        if (last && raw.empty()) break;
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::string_view line = trim(raw);
        // A # starts a comment only at the front of a line; further on it belongs to the value, as
        // colours need.
        if (line.empty() || line.front() == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return LookError {LookError::Type::Line, lineNo, "expected `key = value`, got `" + std::string(line) + "`"};
        std::string_view key = trim(line.substr(0, eq));
        std::string_view value = trim(line.substr(eq + 1));
        int i = keyIndex(key);
        if (i < 0) return LookError {LookError::Type::Line, lineNo, "unknown key `" + std::string(key) + "`"};
        if (keys()[i].kind == Kind::Number) {
            auto n = readNumber(value);
            if (!n)
                return LookError {LookError::Type::Line, lineNo,
                                  "`" + std::string(key) + "` needs a number, got `" + std::string(value) + "`"};
            // The float's bits go into the integer slot unchanged and num casts them back: 1.0f is
            // held as 0x3f800000.
            look.fields_[i] = std::bit_cast<uint32_t>(*n);
        } else {
            auto c = readColor(value);
            if (!c)
                return LookError {LookError::Type::Line, lineNo,
                                  "`" + std::string(key) + "` needs a colour like #a1b2c3, got `" + std::string(value) + "`"};
            look.fields_[i] = *c;
        }
        seen[i] = true;
    }
    // The first gap in table order is the one reported, whatever the order of the text.
    for (size_t i = 0; i < kKeyCount; ++i)
        if (!seen[i] && (dark || !keys()[i].duskOnly)) return LookError {LookError::Type::Missing, 0, keys()[i].name};
    return look;
}

std::string_view Look::builtInText(bool dark) { return dark ? vw_look_dark : vw_look_light; }

Look Look::builtIn(bool dark) {
    auto r = parse(builtInText(dark), dark);
    if (auto *e = std::get_if<LookError>(&r)) VW_FAULT("bundled look file: " + e->display());
    return std::get<Look>(r);
}

// Returns false and changes nothing when the name is unknown or the value's type does not fit the
// key's kind. Nothing is converted: a number key given the integer 5 is refused, not set to 5.0.
bool Look::set(std::string_view key, std::variant<float, uint32_t> value) {
    int i = keyIndex(key);
    if (i < 0) return false;
    if (keys()[i].kind == Kind::Number) {
        auto *f = std::get_if<float>(&value);
        if (!f) return false;
        fields_[i] = std::bit_cast<uint32_t>(*f);
    } else {
        auto *c = std::get_if<uint32_t>(&value);
        if (!c) return false;
        // Bits above the low 24 are dropped, so 0xff1c58c4 is stored as 0x1c58c4, the same range
        // that readColor gives.
        fields_[i] = *c & 0xffffff;
    }
    return true;
}

// Neither getter checks the kind: ask num for Number keys and color for Color keys only, or the
// slot's bits are read as the wrong type.
float Look::num(Key k) const { return std::bit_cast<float>(fields_[size_t(k)]); }
Color Look::color(Key k) const { return {fields_[size_t(k)]}; }

// Azimuth turns from +z toward +x and elevation lifts toward +y: azimuth 90 with elevation 0 gives
// about (1, 0, 0). The factor is pi / 180, as the keys hold degrees.
Vec3 Look::sunDirection() const {
    const float az = num(Key::sun_azimuth_deg) * 0.017453292f, el = num(Key::sun_elevation_deg) * 0.017453292f;
    return {std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)};
}

} // namespace vw::look
