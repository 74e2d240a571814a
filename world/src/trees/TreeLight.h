#pragma once
// Baked light among tree crowns: crowns are soft axis-aligned ellipsoids (`Shade`) that absorb
// light along a ray; a `Light` answers how much sun and sky reach a point, anywhere or inside one
// of the plant's own crown masses, the latter from probes computed once per plant so that every
// leaf vertex costs one ray. World metres, y up.
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/base/Math.h"

namespace vw::terrain::tree_light {

struct Shade {
    Vec3 centre;
    Vec3 inverseAxes;  // 1 / semi-axis per axis
    float density = 0; // absorption per metre inside
    float reach = 0;   // bounding radius about the centre
};

// The absorbing length (times density) of the ray from p along d through s in front of p.
float depth(const Shade &s, Vec3 p, Vec3 d);

struct SkyDirection {
    Vec3 direction;
    float weight = 0;
};

// (sun, sky) of one point.
using Sample = std::pair<float, float>;

class Light {
public:
    // Takes the plant's own masses (possibly none), copies the neighbouring crowns after them;
    // `probe` selects the detailed probes of each own mass.
    static Light make(std::vector<Shade> masses, std::span<const Shade> neighbours, bool probe, Vec3 sun,
                      float sunFactor);

    // Light at p from all shades.
    Sample at(Vec3 p) const;
    // Light at p inside own mass i (i < ownCount()).
    Sample inMass(uint32_t i, Vec3 p) const;

    const std::array<SkyDirection, 9> &sky() const { return sky_; }
    Vec3 sun() const { return sun_; }
    uint32_t ownCount() const { return ownCount_; }
    const std::vector<Shade> &shades() const { return shades_; }
    const std::vector<std::array<Sample, 7>> &probes() const { return probes_; }
    float sunFactor() const { return sunFactor_; }

private:
    // Transmittance along d over all shades but `skip` (pass shades().size() to skip none).
    float transmittance(Vec3 p, Vec3 d, size_t skip) const;
    float skyOfFirstFive(Vec3 p, size_t skip) const;

    std::array<SkyDirection, 9> sky_ {};
    Vec3 sun_;
    uint32_t ownCount_ = 0;
    std::vector<Shade> shades_;
    std::vector<std::array<Sample, 7>> probes_;
    float sunFactor_ = 1;
};

} // namespace vw::terrain::tree_light
