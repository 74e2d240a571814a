#pragma once

#include "training/CatalogWorkout.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The seven orders of the library; the raw value is the English title.
enum class DeskSortKey { bestMatch,
                         recommended,
                         shortest,
                         longest,
                         easiest,
                         hardest,
                         name };

inline constexpr std::array<DeskSortKey, 7> allDeskSortKeys {DeskSortKey::bestMatch, DeskSortKey::recommended,
                                                             DeskSortKey::shortest, DeskSortKey::longest,
                                                             DeskSortKey::easiest, DeskSortKey::hardest,
                                                             DeskSortKey::name};

namespace DeskSortKeys {
// "Best match", "Popular", "Shortest first", "Longest first", "Easiest first", "Hardest first",
// "Name A–Z".
std::string_view rawValue(DeskSortKey key);
std::optional<DeskSortKey> fromRaw(std::string_view raw);
std::string title(DeskSortKey key);
// Stably ordered by the key; `score` is read only by best match. Ties and values that do not
// compare keep the input order.
std::vector<CatalogWorkout> sorted(DeskSortKey key, const std::vector<CatalogWorkout>& items,
                                   const std::function<int(const CatalogWorkout&)>& score);
// The same order as positions into `items`, without copying them; `scores` (read only by best
// match) holds one score per item.
std::vector<std::size_t> order(DeskSortKey key, const std::vector<const CatalogWorkout*>& items,
                               const std::vector<int>& scores);
} // namespace DeskSortKeys

} // namespace tarvik
