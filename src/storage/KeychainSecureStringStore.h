#pragma once

#include "storage/ListableSecureStringStore.h"

#include <cstdint>
#include <string>

namespace tarvik {

// The keychain here is the Secret Service through libsecret (synchronous API).
//
// Each key is one item of the schema "app.tarvik.GenericPassword" with the attributes
// "service" (this store's service) and "account" (the key), labelled "<service>: <account>",
// stored in the default collection; its secret is the UTF-8 bytes of the value. Lookups match
// the schema and both attributes exactly. There is no plaintext fallback: without a Secret
// Service every operation throws. Holds no mutable state; safe from any thread.
//
// A read or removal that finds its item locked asks the Secret Service to unlock it, with the
// service's own prompt, and waits for the rider's answer (so it belongs off the main thread); a
// dismissed prompt fails with -128, never reads as a missing item. A write first makes sure the
// default collection is there and unlocked: on a first-ever keyring the service asks the rider
// for the new keyring's password, and the write waits for that answer too.
//
// A prompt ends by itself when the service goes away while it shows (the call fails with
// SecureStoreError::keyringGone, which says so) and when the call is cancelled.
//
// Failures throw SecureStoreError::keychain(status) with these statuses (the macOS keychain's
// codes, so the texts read the same everywhere):
//   -25300 item not found: internal only; reads give nothing, removals succeed, listing is empty
//   -26275 decode: the item's data is not valid UTF-8
//      -50 parameter: a key, service or value that is not valid UTF-8 or contains NUL
//   -25308 interaction not allowed: the collection is locked and was not unlocked
//   -25299 duplicate item
//   -25293 authentication failed: the service refused access
//     -128 user cancelled: an unlock prompt was dismissed
//   -25291 not available: no Secret Service, no session bus, or no default collection
//   -67671 anything else
class KeychainSecureStringStore final : public ListableSecureStringStore {
public:
    static constexpr std::int32_t statusItemNotFound = -25300;
    static constexpr std::int32_t statusDecode = -26275;
    static constexpr std::int32_t statusParameter = -50;
    static constexpr std::int32_t statusInteractionNotAllowed = -25308;
    static constexpr std::int32_t statusDuplicateItem = -25299;
    static constexpr std::int32_t statusAuthFailed = -25293;
    static constexpr std::int32_t statusUserCanceled = -128;
    static constexpr std::int32_t statusNotAvailable = -25291;
    static constexpr std::int32_t statusUnknown = -67671;

    // The schema name of the items; tests use it to plant items directly.
    static constexpr const char* schemaName = "app.tarvik.GenericPassword";

    explicit KeychainSecureStringStore(std::string service);

    // Whether a call of this process now waits for the rider's answer to a keyring prompt, and
    // how many such waits have ended: a caller that gives up on a slow keyring waits on while the
    // rider is being asked.
    static bool waitsForTheRider();
    static unsigned promptsAnsweredSoFar();

    const std::string& service() const { return serviceName; }

    std::optional<std::string> read(std::string_view key) override;
    // Stores the value, replacing an item of the same account.
    void write(std::string_view key, std::string_view value) override;
    // As write; a cancel of `token` ends the call (dismissing a prompt it waits on) before it stores.
    void writeUnlessCancelled(std::string_view key, std::string_view value, const CancelToken& token) override;
    // Removes every item of the account; an absent one counts as removed.
    void remove(std::string_view key) override;
    // The account names of all items of the service, in the order the service returns them.
    // Lists locked items too, without asking to unlock them.
    std::vector<std::string> allKeys() override;

private:
    std::string serviceName;
};

} // namespace tarvik
