#pragma once

#include "foundation/KeyValueStore.h"
#include "stubs/ActiveRideSession.h"

#include <memory>
#include <optional>

namespace tarvik {

// The running ride's recovery record under "velmora.activeRideSession" in a rider's store.
struct RideSessionStore {
    static constexpr const char* key = "velmora.activeRideSession";

    std::shared_ptr<KeyValueStore> store;

    // Nothing when the key is absent or empty. Throws MessageError "The active ride session is
    // invalid" when the text is not a JSON object, and the store's error when the read fails.
    std::optional<ActiveRideSession> load() const;
};

} // namespace tarvik
