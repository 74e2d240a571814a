/*
 * Makes test keys by wrapping an UpdateSigningKey, either random or from a repeated-byte seed.
 */
#include "updates/testing/UpdateTestKey.h"

namespace tarvik {

UpdateTestKey UpdateTestKey::generate()
{
    return UpdateTestKey(UpdateSigningKey::generate());
}

UpdateTestKey UpdateTestKey::fromSeed(std::uint8_t fill)
{
    return UpdateTestKey(UpdateSigningKey::fromSeed(Data(32, fill)));
}

} // namespace tarvik
