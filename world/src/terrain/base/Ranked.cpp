#include "terrain/base/Ranked.h"

#include <algorithm>
#include <cstring>

#include "terrain/base/MeshPrimitives.h"

namespace vw::terrain::budget {
namespace {

// The IEEE total order of a float as a signed integer key: −NaN < −∞ < … < −0 < +0 < … < +∞ < NaN.
int32_t totalKey(float v) {
    int32_t k;
    std::memcpy(&k, &v, 4);
    return k < 0 ? int32_t(uint32_t(k) ^ 0x7FFFFFFFu) : k;
}

} // namespace

std::vector<uint32_t> ranked(std::vector<std::pair<uint32_t, float>> items, uint32_t seed, float jitter) {
    for (auto &[index, score] : items) score += jitter * mesh::hash01(seed, int32_t(index), 17);
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return totalKey(a.second) < totalKey(b.second); });
    std::vector<uint32_t> out;
    out.reserve(items.size());
    for (const auto &item : items) out.push_back(item.first);
    return out;
}

} // namespace vw::terrain::budget
