#pragma once

#include "foundation/Data.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik::base64 {

// Standard alphabet (A-Z a-z 0-9 + /), padded with '=' to a multiple of four characters.
std::string encode(const Data& bytes);

// Strict: only the standard alphabet, padding present and only at the end, no whitespace or line
// breaks. Unused low bits of the last character are not checked (the platform decoder ignores
// them too). Nothing on any other input.
std::optional<Data> decode(std::string_view text);

} // namespace tarvik::base64
