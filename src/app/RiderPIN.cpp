/*
 * Makes, checks and stores a salted PIN digest. make and matches both go through digest, so a
 * change to how it joins or hashes its input would stop PINs already stored from matching.
 */
#include "app/RiderPIN.h"

#include "foundation/Error.h"
#include "foundation/Json.h"
#include "foundation/Sha256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>

namespace tarvik {

namespace {

std::string hex(const unsigned char* bytes, std::size_t count)
{
    return Sha256::hex({bytes, count});
}

} // namespace

RiderPIN RiderPIN::make(std::string_view pin)
{
    std::array<unsigned char, 16> bytes {};
    // RAND_bytes reports success only with 1, so any other result throws before a salt is used.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw MessageError("The system's random number source failed.");
    RiderPIN made;
    made.salt = hex(bytes.data(), bytes.size());
    // The salt is hashed as its 32 hex characters, not as the 16 raw bytes, because that text is
    // what matches has later.
    made.hash = digest(pin, made.salt);
    return made;
}

bool RiderPIN::isValid(std::string_view candidate)
{
    if (candidate.size() != 4)
        return false;
    for (char c : candidate)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string RiderPIN::digest(std::string_view pin, std::string_view salt)
{
    std::string text;
    text.reserve(salt.size() + pin.size());
    text.append(salt).append(pin);
    return Sha256::hexOf(text);
}

bool RiderPIN::matches(std::string_view entered) const
{
    // The sizes must be compared first, since CRYPTO_memcmp reads hash.size() bytes from both
    // texts.
    const auto computed = digest(entered, salt);
    // Lengths are no secret: every stored hash has 64 digits.
    return computed.size() == hash.size() && CRYPTO_memcmp(computed.data(), hash.data(), hash.size()) == 0;
}

Json RiderPIN::toJson() const
{
    Json j;
    json::put(j, "salt", salt);
    json::put(j, "hash", hash);
    return j;
}

RiderPIN RiderPIN::fromJson(const Json& j)
{
    return {json::get<std::string>(j, "salt"), json::get<std::string>(j, "hash")};
}

} // namespace tarvik
