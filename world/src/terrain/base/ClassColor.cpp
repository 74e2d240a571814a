/*
 * Makes the look's ground colours linear once, then answers colour queries from that table. Some
 * classes mix their entry with the caller's base colour.
 */
#include "terrain/base/ClassColor.h"

namespace vw::terrain::real {

using look::Key;

ClassColors::ClassColors(const look::Look &look) {
    auto lin = [&](Key k) { return look.color(k).lin(); };
    fixed_[2] = lin(Key::dry_grass);
    fixed_[3] = lin(Key::field_green);
    fixed_[4] = lin(Key::field_gold);
    fixed_[5] = lin(Key::field_soil);
    fixed_[6] = lin(Key::meadow_lush);
    fixed_[7] = lin(Key::slope_grass);
    fixed_[8] = lin(Key::forest_floor);
    fixed_[9] = lin(Key::lawn);
    fixed_[10] = lin(Key::paved);
    fixed_[11] = lin(Key::gravel);
    fixed_[12] = lin(Key::water);
    fixed_[13] = lin(Key::field_maize) * 0.55f + lin(Key::field_soil) * 0.45f;
    fixed_[14] = lin(Key::field_stubble);
    fixed_[15] = lin(Key::field_soy);
    fixed_[16] = lin(Key::field_potato) * 0.7f + lin(Key::field_soil) * 0.3f;
    fixed_[17] = lin(Key::field_ley);
}

Vec3 ClassColors::at(uint8_t cls, Vec3 base, float v) const {
    // fixed() in the header leaves out the classes that use the base, so a case added or dropped
    // here must change there too.
    switch (cls > 17 ? 0 : cls) {
    case 0:
    case 1: return base;
    case 2: return base * 0.45f + fixed_[2] * 0.55f;
    case 6: return base * 0.3f + fixed_[6] * 0.7f;
    // At v = 0.8 this gives 0.8 of the lawn colour and 0.2 of the base.
    case 9: return fixed_[9] * (1 - 0.25f * v) + base * (0.25f * v);
    default: return fixed_[cls];
    }
}

Vec3 classColor(uint8_t cls, Vec3 base, const look::Look &look, float v) { return ClassColors(look).at(cls, base, v); }

} // namespace vw::terrain::real
