#pragma once
// Ready-made tree meshes: the "VWT1" record reader, the process-wide list of models (the built-in
// records, or the files of the directory named by VW_TREE_ASSET), the per-thread list of placed
// model trees a tile build fills, and the order in which placed trees are handed to the renderer.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "terrain/base/Vegetation.h"

namespace vw::tree_asset {

// Decodes one record (bytes after it are ignored); none when it is not a whole VWT1 record.
std::optional<Model> read(std::span<const uint8_t> bytes, std::string_view species);
// The same, saying why a record is refused: "not a tree model record", "tree model record has
// N crown masses, not 7" or "tree model record is truncated: …".
std::variant<Model, std::string> decode(std::span<const uint8_t> bytes, std::string_view species);

// The models of the 30 (name, variant) steps in order: from `directory` ("<dir>/<name>_<v>.vwt")
// when given, else from the built-in records. Steps that fail are left out.
std::vector<Model> loadModels(const std::optional<std::string> &directory);
// The process-wide list, built once on first use from VW_TREE_ASSET (when set and valid UTF-8).
const std::vector<Model> &models();

// Orders two placed trees by model key (total order of floats).
bool byModel(const PlacedTree &a, const PlacedTree &b);
// Stable sort by `byModel`: equal keys keep their build order.
void sortByModel(std::vector<PlacedTree> &trees);

// The calling thread's list of placed model trees.
std::vector<PlacedTree> &placed();

// The model key of a placed tree: its model index plus a per-tree variation in the fraction.
inline float modelKey(const PlacedTree &t) { return t.turn.w; }

} // namespace vw::tree_asset
