#pragma once
// Shader modules composed at run time from the library's GLSL texts, by concatenation and by
// replacing fixed marker comments; every replacement must match.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vw::renderer {

enum class Module { World, Backdrop };

struct Replacement {
    std::string_view from;
    std::string to;
};

class ShaderCompose {
public:
    static std::string_view source(std::string_view name); // "prelude", "world", "backdrop"
    // The module's text with the prelude in front and the replacements applied.
    static std::string compose(Module module, const std::vector<Replacement> &replacements = {});
    // The backdrop with a skyline spliced in: the plain one (fixed bands) or the field that follows
    // the eye. The dark look's ridgelines take the skyline's heights; the light look's sky ends in
    // the skyline laid over it. With `columns` (a field only) the sky's pixels read the bands'
    // tops from the column pass (the text's skyline_columns entry) instead of working them out;
    // with `faces` too, its lit faces from the face pass, a texel of it `faceStep` of the scene's
    // pixels each way (2: half the scene's size; skyline_faces).
    // With `nearestFirst` (a field only), a pixel's land bands are blended nearest first, stopping at
    // the first that covers it whole, rather than all four far to near.
    static std::string composeSkyline(bool dark, bool field, bool farField, bool columns = false, bool faces = false,
                                      bool nearestFirst = false, uint32_t faceStep = 2);
    // Replaces the first occurrence of `from`; an internal fault when it does not match.
    static void replaceOnce(std::string &text, std::string_view from, std::string_view to);
    // Replaces every occurrence of `from`; an internal fault when there is none.
    static void replaceEvery(std::string &text, std::string_view from, std::string_view to);
};

} // namespace vw::renderer
