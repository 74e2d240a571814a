/*
 * Keeps the cached library rows as one JSON array under a single key: replace() overwrites the
 * whole list, and isEmpty() decodes the stored text to see whether it has rows.
 */
#include "stubs/LibraryCacheRepository.h"

#include "foundation/Error.h"

namespace tarvik {

bool LibraryCacheRepository::isEmpty() const
{
    const auto text = store->read(key);
    if (!text || text->empty())
        return true;
    const Json rows = json::decode(*text);
    if (!rows.is_array())
        throw MessageError("The workout cache is damaged.");
    return rows.empty();
}

void LibraryCacheRepository::replace(const std::vector<Json>& rows) const
{
    Json list = Json::array();
    for (const auto& row : rows)
        list.push_back(row);
    store->write(key, json::encode(list));
}

} // namespace tarvik
