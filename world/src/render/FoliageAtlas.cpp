/*
 * Builds two PNG files into read-only data and exposes each, still encoded, as a span over static
 * storage that callers never free.
 */
#include "render/FoliageAtlas.h"

extern "C" const uint8_t vw_foliage_leaves[];
extern "C" const uint8_t vw_foliage_leaves_end[];
extern "C" const uint8_t vw_foliage_normal[];
extern "C" const uint8_t vw_foliage_normal_end[];
// Each end label directly follows its file's bytes, so end minus start is the exact size. PNG data
// may contain zero bytes, so a terminator could not mark the end.
__asm__(".section .rodata\n"
        ".global vw_foliage_leaves\n.hidden vw_foliage_leaves\nvw_foliage_leaves:\n.incbin \"" VW_FOLIAGE_DIR "/leaves.png\"\n"
        ".global vw_foliage_leaves_end\n.hidden vw_foliage_leaves_end\nvw_foliage_leaves_end:\n"
        ".global vw_foliage_normal\n.hidden vw_foliage_normal\nvw_foliage_normal:\n.incbin \"" VW_FOLIAGE_DIR "/leaves_normal.png\"\n"
        ".global vw_foliage_normal_end\n.hidden vw_foliage_normal_end\nvw_foliage_normal_end:\n"
        ".previous\n");

namespace vw::leaves {

std::span<const uint8_t> FoliageAtlas::colour() {
    return {vw_foliage_leaves, size_t(vw_foliage_leaves_end - vw_foliage_leaves)};
}
std::span<const uint8_t> FoliageAtlas::normal() {
    return {vw_foliage_normal, size_t(vw_foliage_normal_end - vw_foliage_normal)};
}

} // namespace vw::leaves
