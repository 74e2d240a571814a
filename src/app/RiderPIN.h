#pragma once

#include "foundation/JsonFwd.h"

#include <string>
#include <string_view>

namespace tarvik {

// A rider's PIN lock, kept only as a random salt and the SHA-256 digest of salt and PIN.
struct RiderPIN {
    std::string salt; // 16 random bytes as 32 lower-case hexadecimal digits
    std::string hash; // 64 lower-case hexadecimal digits

    bool operator==(const RiderPIN&) const = default;

    // A new salt from the system's secure random source and the digest of `pin` with it. Takes
    // any text; callers check `isValid` first. Throws Error when the random source fails, so a
    // PIN is never kept under a weak salt.
    static RiderPIN make(std::string_view pin);

    // Exactly four characters, each an ASCII digit 0 to 9.
    static bool isValid(std::string_view candidate);

    // SHA-256 over the UTF-8 bytes of `salt` followed directly by `pin`, as 64 lower-case hex digits.
    static std::string digest(std::string_view pin, std::string_view salt);

    // Whether `entered` is this PIN: its digest with the stored salt equals the stored hash,
    // compared in constant time so the time taken tells nothing about how much matched.
    bool matches(std::string_view entered) const;

    // {"salt": ..., "hash": ...}; both keys required.
    Json toJson() const;
    static RiderPIN fromJson(const Json& j);
};

} // namespace tarvik
