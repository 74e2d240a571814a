/*
 * Keeps a session in the secure store as JSON text, with load() and save() using the same key and
 * the same three member names. load() returns a session only after it has both decoded and passed
 * isUsable(), whereas save() writes without that check.
 */
#include "account/VelmoraSession.h"

#include "account/VelmoraSyncError.h"
#include "foundation/Json.h"

namespace tarvik {

std::optional<VelmoraSession> VelmoraSession::load(SecureStringStore& store)
{
    const auto text = store.read(key);
    if (!text || text->empty())
        return std::nullopt;
    VelmoraSession session;
    try {
        session = fromJson(json::decode(*text));
    } catch (const JsonError&) {
        throw VelmoraSyncError::disconnected();
    }
    // Text that decodes can still hold an empty token or userID; it ends in the same error as text
    // that does not decode.
    if (!session.isUsable())
        throw VelmoraSyncError::disconnected();
    return session;
}

void VelmoraSession::save(SecureStringStore& store) const
{
    store.write(key, json::encode(toJson()));
}

Json VelmoraSession::toJson() const
{
    Json j;
    json::put(j, "token", token);
    json::put(j, "userID", userID);
    json::put(j, "email", email);
    return j;
}

VelmoraSession VelmoraSession::fromJson(const Json& j)
{
    return {json::get<std::string>(j, "token"), json::get<std::string>(j, "userID"), json::get<std::string>(j, "email")};
}

} // namespace tarvik
