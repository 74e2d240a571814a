/*
 * Keeps the riders and the active rider's id as one JSON text in a secure store. The whole
 * registry is read and written under one key, so a change to a rider lasts only once save has run.
 */
#include "app/RiderRegistry.h"
#include "foundation/Json.h"

#include <algorithm>
#include <utility>

namespace tarvik {

std::optional<RiderRegistry> RiderRegistry::load(SecureStringStore& store)
{
    auto text = store.read(key);
    if (!text)
        return std::nullopt;
    // Unlike readJSON, an empty text is a document that does not decode, not an absent one.
    return fromJson(json::decode(*text));
}

void RiderRegistry::save(SecureStringStore& store) const
{
    // Encoding comes before the write, so if it fails the stored text is left as it was.
    const auto text = json::encode(toJson());
    store.write(key, text);
}

// The result points into riders, so adding or removing riders can leave it dangling.
const RiderProfile* RiderRegistry::rider(std::string_view id) const
{
    auto it = std::find_if(riders.begin(), riders.end(), [&](const RiderProfile& r) { return r.id == id; });
    return it == riders.end() ? nullptr : &*it;
}

RiderProfile* RiderRegistry::rider(std::string_view id)
{
    // as_const picks the const overload, without which this method would call itself without end.
    // Casting const away is allowed because this object is not const here.
    return const_cast<RiderProfile*>(std::as_const(*this).rider(id));
}

const RiderProfile* RiderRegistry::legacyOwner() const
{
    auto it = std::find_if(riders.begin(), riders.end(), [](const RiderProfile& r) { return r.usesLegacyStorage; });
    return it == riders.end() ? nullptr : &*it;
}

Json RiderRegistry::toJson() const
{
    Json j;
    json::put(j, "riders", riders);
    json::put(j, "activeID", activeID);
    return j;
}

RiderRegistry RiderRegistry::fromJson(const Json& j)
{
    return {json::get<std::vector<RiderProfile>>(j, "riders"), json::getOptional<std::string>(j, "activeID")};
}

} // namespace tarvik
