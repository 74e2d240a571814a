#pragma once

#include "foundation/KeyValueStore.h"
#include "ride/controller/ActiveRideSession.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tarvik {

// The running ride's record under "velmora.activeRideSession" in a rider's store. It remembers
// the text it wrote last, so the frequent refreshes of a ride do not decode the record again.
// Store failures pass on unchanged; an unreadable record is set aside (DamagedRecord) and reads as
// none, told by the launch recovery with the notice of a ride that could not be resumed.
// Main thread only.
class RideSessionStore {
public:
    static constexpr const char* key = "velmora.activeRideSession";

    RideSessionStore(std::shared_ptr<KeyValueStore> store);

    // Nothing when the key is absent or empty.
    std::optional<ActiveRideSession> load() const;
    // Replaces the stored record; the cache changes only after a successful write.
    void save(const ActiveRideSession& session);
    // Marks the stored record finishing when it belongs to `rideID`; otherwise writes nothing.
    void markFinishing(const std::string& rideID);
    // Removes the stored record only when it belongs to `rideID`.
    void clear(const std::string& rideID);
    // Sets the stored record of `rideID` aside as one that does not read is: a record that reads
    // but names nothing to resume or finish.
    void setAside(const std::string& rideID, std::string_view why);
    // Whether a record was set aside, by a load that could not read it or by `setAside`, since
    // the last call.
    bool takeSetAside() { return std::exchange(setAsideSinceTaken, false); }

private:
    struct Written {
        std::string raw;
        ActiveRideSession session;
    };

    std::shared_ptr<KeyValueStore> store;
    std::optional<Written> written;
    mutable bool setAsideSinceTaken = false;
};

} // namespace tarvik
