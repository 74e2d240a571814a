#include "render/HedgeFarCards.h"

#include <algorithm>
#include <cmath>

#include "gpu/Device.h"

namespace vw::leaves {
namespace {

bool samePoint(const mesh::Vertex &a, const mesh::Vertex &b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z &&
           a.extra.z == b.extra.z && a.extra.w == b.extra.w;
}

// The six vertices at `v` as one card: its two triangles share the first and the third corner.
bool isCard(const mesh::Vertex *v) { return samePoint(v[0], v[3]) && samePoint(v[2], v[4]); }

} // namespace

std::vector<mesh::Vertex> farHedgeCards(std::span<const mesh::Vertex> cards, uint32_t keep) {
    keep = std::max(keep, 1u);
    const float grow = std::sqrt(float(keep));
    std::vector<mesh::Vertex> out;
    out.reserve(cards.size() / keep + 6);
    const size_t whole = cards.size() - cards.size() % 6;
    uint32_t seen = 0;
    for (size_t i = 0; i < whole; i += 6) {
        const mesh::Vertex *v = &cards[i];
        if (!isCard(v)) {
            out.insert(out.end(), v, v + 6);
            continue;
        }
        if (seen++ % keep != 0) continue;
        // The centre of the quad lies halfway between its opposite corners c0 and c2.
        const Vec3 centre = (v[0].position + v[2].position) * 0.5f;
        for (size_t k = 0; k < 6; ++k) {
            mesh::Vertex grown = v[k];
            grown.position = centre + (v[k].position - centre) * grow;
            out.push_back(grown);
        }
    }
    out.insert(out.end(), cards.begin() + long(whole), cards.end());
    return out;
}

float hedgeFarFrom(float renderScale) {
    return 130.0f * std::clamp(std::isfinite(renderScale) ? renderScale : 1.0f, 0.25f, 1.0f);
}

bool hedgeFarCardsOn(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture) {
    return picture.hedgeFarCards.value_or(features.software);
}

} // namespace vw::leaves
