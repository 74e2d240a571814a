/*
 * Keeps one session record as JSON text under a single key. The methods that change or drop an
 * existing record go through load first and act only if the ride id matches, so a late call for an
 * earlier ride leaves a newer record alone.
 */
#include "ride/controller/RideSessionStore.h"

#include "foundation/DamagedRecord.h"
#include "foundation/Json.h"
#include "ride/recording/RidePersistenceError.h"

namespace tarvik {

RideSessionStore::RideSessionStore(std::shared_ptr<KeyValueStore> store) : store(std::move(store)) {}

std::optional<ActiveRideSession> RideSessionStore::load() const
{
    const auto text = store->read(key);
    if (!text || text->empty())
        return std::nullopt;
    // Comparing the text itself means a value changed by another writer is decoded, not answered
    // from the cache.
    if (written && written->raw == *text)
        return written->session;
    try {
        return ActiveRideSession::fromJson(json::decode(*text));
    } catch (const JsonError& error) {
        // Nothing to resume from it; the ride's file and history row stay for the launch recovery.
        DamagedRecord::setAside(*store, key, *text, {}, error.description());
        setAsideSinceTaken = true;
        return std::nullopt;
    }
}

void RideSessionStore::save(const ActiveRideSession& session)
{
    std::string raw;
    try {
        raw = json::encode(session.toJson());
    } catch (const JsonError&) {
        throw RidePersistenceError::file("Could not encode the active ride session");
    }
    store->write(key, raw);
    // Comes after the write, which still needs `raw` before it is moved.
    written = Written {std::move(raw), session};
}

void RideSessionStore::markFinishing(const std::string& rideID)
{
    auto stored = load();
    if (!stored || stored->rideID != rideID)
        return;
    stored->isFinishing = true;
    save(*stored);
}

void RideSessionStore::clear(const std::string& rideID)
{
    const auto stored = load();
    // `written` may stay behind: load returns on the absent key before looking at it.
    if (stored && stored->rideID == rideID)
        store->remove(key);
}

void RideSessionStore::setAside(const std::string& rideID, std::string_view why)
{
    // If load cannot read the record it sets it aside itself and returns nothing, so the check
    // below prevents doing so twice.
    const auto stored = load();
    const auto text = store->read(key);
    if (!stored || stored->rideID != rideID || !text)
        return;
    // Told as any record that did not read: in the launch's banner, not in a passing toast.
    DamagedRecord::setAside(*store, key, *text, {}, why);
    setAsideSinceTaken = true;
    written.reset();
}

} // namespace tarvik
