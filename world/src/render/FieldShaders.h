#pragma once
// The shader texts of the grass, maize, ground-cover, lens and glow passes, kept apart from the
// world's own texts; composed with `ShaderCompose`'s replacements.
#include <string_view>

namespace vw::renderer {

class FieldShaders {
public:
    // "grass", "road", "lens", "glow", "maize_top"; an internal fault for any other name.
    static std::string_view source(std::string_view name);
};

} // namespace vw::renderer
