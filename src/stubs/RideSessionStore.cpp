#include "stubs/RideSessionStore.h"

#include "foundation/Error.h"
#include "foundation/Json.h"

namespace tarvik {

std::optional<ActiveRideSession> RideSessionStore::load() const
{
    const auto text = store->read(key);
    if (!text || text->empty())
        return std::nullopt;
    // The record's own fields are checked once the ride controller defines them.
    Json decoded;
    try {
        decoded = json::decode(*text);
    } catch (const JsonError&) {
        throw MessageError("The active ride session is invalid");
    }
    if (!decoded.is_object())
        throw MessageError("The active ride session is invalid");
    return ActiveRideSession {};
}

} // namespace tarvik
