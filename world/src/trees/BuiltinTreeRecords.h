#pragma once
// The library's own 30 tree model records (10 species × 3 variants), authored in code: a tube
// trunk with limbs and card crowns over seven crown masses, 10 m tall, encoded as VWT1 records.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vw::tree_asset {

constexpr size_t kBuiltinRecords = 30;
// Record k: species k / 3 of the model names, variant k % 3. The same bytes on every call.
std::vector<uint8_t> builtinRecord(size_t k);

} // namespace vw::tree_asset
