#include "foundation/RideIDList.h"

#include "foundation/KeyValueStoreJson.h"

#include <exception>
#include <unordered_set>

namespace tarvik {

std::vector<std::string> RideIDList::read(const std::function<void()>& onDamaged) const
{
    std::optional<std::vector<std::string>> stored;
    try {
        stored = readJSON<std::vector<std::string>>(*store, key);
    } catch (const std::exception&) {
        // A store may fail with any error; the list is reset either way.
        if (onDamaged)
            onDamaged();
        try {
            writeJSON(*store, key, std::vector<std::string>());
        } catch (const std::exception&) {
            // The damage is reported already; a list that cannot be reset is reset on the next read.
        }
        return {};
    }
    if (!stored)
        return {};

    std::vector<std::string> ids;
    ids.reserve(stored->size());
    std::unordered_set<std::string> seen;
    for (auto& id : *stored) {
        if (seen.insert(id).second)
            ids.push_back(std::move(id));
    }
    return ids;
}

} // namespace tarvik
