#pragma once

#include <cstddef>
#include <optional>
#include <string>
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

// The bytes a picture needs, for a decoder to read in place of the file: the signature, IHDR,
// PLTE, IDAT and IEND, and the small chunks that change how the pixels look (tRNS, gAMA, cHRM,
// sRGB, pHYs, each at most `smallChunkBytes`). Every other chunk is left out, text above all: a
// zTXt of a few kilobytes inflates to megabytes, a decoder keeps up to a thousand of them and Qt
// copies each onto the image. A text chunk whose keyword is `keepTextKeyword` (not empty) is
// kept when it is no larger than `smallChunkBytes`, once. None when the chunks do not `fit`.
std::optional<std::string> pictureOnly(std::string_view bytes, std::string_view keepTextKeyword = {});

// The largest body a kept ancillary chunk may have.
inline constexpr std::size_t smallChunkBytes = 1024;

} // namespace PngChunks
} // namespace tarvik
