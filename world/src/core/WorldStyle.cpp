/*
 * Writes a WorldQuality as one line of text, its floats in the shortest decimal form that reads
 * back as the same value.
 */
#include "core/WorldStyle.h"

#include <charconv>

namespace vw {
namespace {

std::string shortest(float f) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
    std::string s(buf, p);
    // to_chars writes 1.0f as "1", so ".0" is added; 0.35 is kept as it is.
    if (s.find('.') == std::string::npos && s.find('e') == std::string::npos) s += ".0";
    return s;
}

} // namespace

std::string WorldQuality::debug() const {
    auto b = [](bool v) { return v ? "true" : "false"; };
    return std::string("WorldQuality { msaa: ") + b(msaa) + ", rider_shadow: " + b(rider_shadow) + ", trees: " + b(trees) +
           ", grass: " + b(grass) + ", haze: " + b(haze) + ", lens_blur: " + b(lens_blur) +
           ", rider_detail: " + shortest(rider_detail) + ", scenery_detail: " + shortest(scenery_detail) +
           ", min_render_scale: " + shortest(min_render_scale) + " }";
}

} // namespace vw
