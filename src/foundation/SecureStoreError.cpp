/*
 * Words a keychain failure for display: a fixed sentence for keyringGone, otherwise one that holds
 * the status code.
 */
#include "foundation/SecureStoreError.h"

#include <charconv>

namespace tarvik {

std::string SecureStoreError::description() const
{
    if (errorKind == Kind::keyringGone)
        return keyringGoneText;
    // The longest status, -2147483648, takes 11 characters, so to_chars always has room. It writes
    // no closing NUL, which is why the string is built from a pointer range.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, statusCode).ptr;
    return "Secure storage could not be accessed (" + std::string(digits, end) + ").";
}

} // namespace tarvik
