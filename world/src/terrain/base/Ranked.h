#pragma once
// Nearest first, with a reproducible nudge: each item's score grows by up to `jitter` metres of
// hash noise before a stable sort, so equal distances do not line up in scenery order.
#include <cstdint>
#include <utility>
#include <vector>

namespace vw::terrain::budget {

// Item indices ordered by score + jitter × hash01(seed, index, 17), ascending in IEEE total order;
// equal scores keep their index order.
std::vector<uint32_t> ranked(std::vector<std::pair<uint32_t, float>> items, uint32_t seed, float jitter);

} // namespace vw::terrain::budget
