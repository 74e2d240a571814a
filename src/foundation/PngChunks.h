#pragma once

#include <string_view>

namespace tarvik {

// The chunk layout of PNG bytes, read before any decoder sees them. A decoder sets aside memory
// for the length a chunk declares before it reads the chunk, so a few bytes that declare a
// text chunk of 2 GB cost 2 GB; walking the chunks first refuses such a file for free.
namespace PngChunks {

// Whether the bytes begin with the PNG signature.
bool looksLike(std::string_view bytes);

// Whether the bytes are PNG whose every chunk, from the signature to IEND (or to the end of the
// bytes), lies within the bytes there are: a length no larger than what follows it, each
// chunk's header, body and checksum whole, and no length over the format's 2^31 - 1.
bool fit(std::string_view bytes);

} // namespace PngChunks
} // namespace tarvik
