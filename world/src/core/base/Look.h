#pragma once
// A look: every light and colour parameter of the world, parsed from "key = value" text.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/base/Math.h"

namespace vw::look {

enum class Key : uint8_t {
    sun_azimuth_deg,
    sun_elevation_deg,
    sun_color,
    sun_intensity,
    sky_zenith,
    sky_horizon,
    sky_below,
    sky_glow,
    sky_mid,
    ambient_sky,
    ambient_sky_strength,
    ambient_ground,
    ambient_ground_strength,
    exposure,
    haze_start,
    haze_end,
    haze_end_min_m,
    haze_max,
    lamp_color,
    lamp_intensity,
    mist_color,
    mist_top_m,
    bollard_light,
    bollard_light_intensity,
    window_light,
    window_light_intensity,
    meadow,
    meadow_lush,
    slope_grass,
    slope_grass_mix,
    dry_grass,
    dry_grass_mix,
    heather,
    heather_mix,
    forest_floor,
    alpine,
    scree,
    snow,
    cliff,
    verge,
    verge_mix,
    ground_variation,
    crop_count,
    crop_1,
    crop_2,
    crop_3,
    crop_4,
    crop_5,
    crop_6,
    tree_density,
    tree_size,
    broadleaf_share,
    conifer,
    broadleaf,
    broadleaf_tint_a,
    broadleaf_tint_a_share,
    broadleaf_tint_b,
    broadleaf_tint_b_share,
    trunk,
    curb,
    curb_stone,
    bollard,
    cabin_wall_a,
    cabin_wall_b,
    cabin_wall_a_share,
    cabin_roof_a,
    cabin_roof_b,
    field_green,
    field_gold,
    field_soil,
    field_maize,
    field_stubble,
    field_soy,
    field_potato,
    field_ley,
    lawn,
    paved,
    gravel,
    water,
    house_wall,
    house_wall_b,
    house_wall_c,
    house_wall_d,
    barn_wall,
    roof_photo,
    roof_tile,
    window_glass,
    window_frame,
    shutter,
    timber,
    street,
    footpath,
    plant_density,
    flower_cream,
    flower_gold,
    flower_lilac,
};
constexpr size_t kKeyCount = 96;

enum class Kind : uint8_t { Number,
                            Color };

struct KeyInfo {
    const char *group;
    const char *name;
    Kind kind;
    bool duskOnly;
    bool rebuild;
};
const std::array<KeyInfo, kKeyCount> &keys();

struct Color {
    uint32_t rgb = 0;
    Vec3 lin() const { return srgbToLinear(rgb); }
};

// Line(line, message) or Missing(key).
struct LookError {
    enum class Type { Line,
                      Missing } type = Type::Line;
    size_t line = 0;
    std::string message; // the message, or the key for Missing
    std::string display() const;
};

class Look {
public:
    // Every key when dark, every key but the dusk-only ones otherwise.
    static std::variant<Look, LookError> parse(std::string_view text, bool dark);
    // The built-in look of the appearance; a parse failure is an internal fault ("bundled look file").
    static Look builtIn(bool dark);
    static std::string_view builtInText(bool dark);

    bool set(std::string_view key, std::variant<float, uint32_t> value);
    float num(Key k) const;
    Color color(Key k) const;
    // The unit vector toward the sun, from its azimuth and elevation.
    Vec3 sunDirection() const;

private:
    std::array<uint32_t, kKeyCount> fields_ {}; // f32 bit patterns or 0xRRGGBB
};

} // namespace vw::look
