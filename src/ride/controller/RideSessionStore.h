#pragma once

#include "foundation/KeyValueStore.h"
#include "ride/controller/ActiveRideSession.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The running ride's record under "velmora.activeRideSession" in a rider's store. It remembers
// the text it wrote last, so the frequent refreshes of a ride do not decode the record again.
// Store failures pass on unchanged; an unreadable record is set aside (DamagedRecord) and reads as
// none.
// Main thread only.
class RideSessionStore {
public:
    static constexpr const char* key = "velmora.activeRideSession";
    // Said once when the record does not read and is set aside.
    static constexpr const char* damagedText =
        "The record of your unfinished ride could not be read and was set aside; the ride's data is kept.";

    RideSessionStore(std::shared_ptr<KeyValueStore> store);

    // Nothing when the key is absent or empty.
    std::optional<ActiveRideSession> load() const;
    // Replaces the stored record; the cache changes only after a successful write.
    void save(const ActiveRideSession& session);
    // Marks the stored record finishing when it belongs to `rideID`; otherwise writes nothing.
    void markFinishing(const std::string& rideID);
    // Removes the stored record only when it belongs to `rideID`.
    void clear(const std::string& rideID);
    // Sets the stored record of `rideID` aside as one that does not read is (kept beside, said
    // once with damagedText): a record that reads but names nothing to resume or finish.
    void setAside(const std::string& rideID, std::string_view why);

private:
    struct Written {
        std::string raw;
        ActiveRideSession session;
    };

    std::shared_ptr<KeyValueStore> store;
    std::optional<Written> written;
};

} // namespace tarvik
