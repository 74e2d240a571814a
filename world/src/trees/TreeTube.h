#pragma once
// Bark tubes around a centre line: the line refined where fine bark is asked for, stems closed
// by caps, a frame carried along, a ring of vertices at every point with bark relief, collar
// lobes and a root flare, the tree's light baked into every ring. World metres, y up.
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "terrain/base/Mesh.h"
#include "trees/Round.h"
#include "trees/TreeLight.h"
#include "trees/TreePlan.h"

namespace vw::terrain::round {

// How one ring asks for light.
using LightStep = std::function<tree_light::Sample(Vec3)>;

struct TubeOptions {
    uint32_t sides = 5;
    Vec3 barkColour;
    float barkCode = 0;
    float startV = 0;
    float reliefTop = INFINITY;
    bool limbStyle = true; // clear for conifer stems and bush limbs: caps, no collar
    bool stem = false;     // the stem variant's constants (conifer stems, trunks of simple trees)
};

void tubeFrom(std::vector<mesh::Vertex> &out, const Path &path, const TubeOptions &options, const LightStep &light);

// The limb variant's light: inside the limb's own mass for branches and tufts, else anywhere.
LightStep limbLight(const tree_light::Light &light, const tree_plan::Limb &limb);
// The stem variant's light: anywhere.
LightStep stemLight(const tree_light::Light &light);

// The number of columns a tube of these options and first radius gets.
uint32_t tubeColumns(const TubeOptions &options, float firstRadius);

} // namespace vw::terrain::round
