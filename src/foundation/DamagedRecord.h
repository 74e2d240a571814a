#pragma once

#include <string>
#include <string_view>

namespace tarvik {

class KeyValueStore;

// Where a record of a key-value store that cannot be read is kept once the store goes on without
// it: the one rule of every store's damaged record is set aside, said once, next launch quiet.
namespace DamagedRecord {

// "<key>.damaged", the key of the kept copy.
std::string keyFor(std::string_view key);

// Keeps `text` under keyFor(key) (over an older copy) and removes `key`, so the next read finds
// nothing. False when the store failed; the record then stays as it was, so nothing is lost.
bool keep(KeyValueStore& store, std::string_view key, std::string_view text) noexcept;

// As keep, then says it once: `sentence` over the rider's screens (StoredDataNotices) and the line
// "<key> could not be read (<why>); set aside as <key>.damaged" in the support log (FailureNote).
// An empty `sentence` posts nothing: the store's owner tells the rider its own way.
void setAside(KeyValueStore& store, std::string_view key, std::string_view text, std::string sentence,
              std::string_view why) noexcept;

} // namespace DamagedRecord
} // namespace tarvik
