#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

// SHA-256 over OpenSSL, and the lower-case hex text that stored digests use.
namespace Sha256 {

using Digest = std::array<std::uint8_t, 32>;

// Throws MessageError when the digest is not available (a broken OpenSSL install).
Digest of(std::string_view bytes);
// Lower-case hexadecimal, two digits a byte.
std::string hex(std::span<const std::uint8_t> bytes);
inline std::string hexOf(std::string_view bytes) { return hex(of(bytes)); }

} // namespace Sha256
} // namespace tarvik
