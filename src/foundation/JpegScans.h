#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tarvik {

// The scans of JPEG bytes, counted before any decoder sees them. A progressive JPEG redraws the
// whole picture with each scan, so a file of a hundred thousand tiny scans costs the decoder
// half a minute per size asked for; a real photo has a dozen at most.
namespace JpegScans {

// The most scans a picture is read with.
inline constexpr std::size_t most = 40;

// The start-of-scan markers from the start of the bytes to the end of image (or of the bytes),
// counting no further than `enough`. Bytes that are no JPEG count none. None when a segment's
// length is below the two bytes of the length itself: a decoder reads on from there, past what
// was counted, so such a file is refused, never read.
std::optional<std::size_t> count(std::string_view bytes, std::size_t enough = most + 1);

} // namespace JpegScans
} // namespace tarvik
