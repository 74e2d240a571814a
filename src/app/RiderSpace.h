#pragma once

#include "storage/UserDefaultsKeyValueStore.h"
#include "foundation/KeyValueStore.h"
#include "foundation/SecureStringStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

struct RiderProfile;

// The storage of one rider: a settings suite with a key-value store over it, a key-prefixed view
// of the keychain store and a folder. The shared space of the single-rider app (used with no
// rider and by the rider with `usesLegacyStorage`) is the standard settings domain, the unscoped
// keychain store and no folder. A cheap value, made again from the profile whenever needed.
struct RiderSpace {
    // The user's folders a space and the shared ride files live in. Here Application Support is
    // the app's own data folder; there is no app-private Library or Documents folder, so the
    // shared ride files are never looked for in ~/Documents.
    struct Folders {
        std::optional<std::filesystem::path> applicationSupport = std::nullopt;
        std::optional<std::filesystem::path> library = std::nullopt;
        std::optional<std::filesystem::path> documents = std::nullopt;

        static Folders user();
    };

    static constexpr std::string_view suitePrefix = "velmora.rider.";
    static constexpr std::string_view keyPrefix = "rider.";
    static constexpr std::string_view ridersFolder = "Riders";

    std::shared_ptr<UserDefaultsKeyValueStore> defaults; // the rider's suite, or the standard domain
    std::optional<std::string> suiteName;                // absent for the shared space
    std::shared_ptr<KeyValueStore> store;                // over `defaults`
    std::shared_ptr<SecureStringStore> secure;           // prefixed in a rider space
    std::optional<std::filesystem::path> directory;      // absent for the shared space

    // The account session and the pending sign-in link, in this order.
    static const std::vector<std::string>& secureKeys();
    // The 62 keys of the standard domain that belong to the legacy rider.
    static const std::vector<std::string>& legacyKeys();

    // The name a rider's places are made from: the id with every character that is neither a
    // letter nor a number (in the Unicode sense) nor "-" nor "_" replaced by "_". When that
    // changed the id, "-" and 16 hexadecimal digits of the id's SHA-256 follow, so two ids that
    // clean alike never share a space; an id that is already clean is kept as it is. Throws
    // RiderSpaceError (unusableRiderID) for an empty id and for one too long to name a file.
    static std::string cleanedID(std::string_view id);

    // The shared space over `defaults` and the unscoped keychain store.
    static RiderSpace shared(std::shared_ptr<UserDefaultsKeyValueStore> defaults,
                             std::shared_ptr<SecureStringStore> keychain);
    // A rider's own space: the suite "velmora.rider." + id′, the keychain prefix "rider." + id′
    // + "." and the folder Riders/<id′> in Application Support (none without one). Throws like
    // `cleanedID`, and when the suite cannot be opened.
    static RiderSpace forRider(std::string_view id, std::shared_ptr<SecureStringStore> keychain,
                               const Folders& folders);
    // The spaces of this process: the shared space over the standard domain and the process-wide
    // keychain store for no profile or the legacy owner, otherwise the rider's own.
    static RiderSpace forProfile(const RiderProfile* profile);

    // Removes everything the space holds, stopping at the first failure (the steps before it
    // stay done; erasing again finishes the rest):
    // 1. the rider's own courses, by the ids in `store` (unreadable ids count as none);
    // 2. the two secure keys, then in a rider space every other keychain item with the rider's
    //    prefix (listed from the keychain under the caching store);
    // 3. the shared space: the legacy keys and every "trainingpeaks_synced_" key of the standard
    //    domain (other keys stay), then the shared ride database and "ride_*.dat" files;
    // 4. a rider space: the suite's whole domain, then the rider's folder.
    // Never touches another rider's places, the registry, or the standard domain of a rider space.
    void erase(const Folders& folders = Folders::user()) const;
};

} // namespace tarvik
