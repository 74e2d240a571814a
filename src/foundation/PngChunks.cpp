/*
 * Walks the chunks of a PNG to check that their lengths fit the data, and copies out only those
 * needed to show the picture, plus at most one chosen text chunk. The walk in pictureOnly does no
 * length checks of its own and depends on fit having passed first.
 */
#include "foundation/PngChunks.h"

#include <cstdint>

namespace tarvik::PngChunks {

namespace {

constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);

std::uint32_t bigEndian(const char* at)
{
    // Read as unsigned, since a negative char would spread its sign bit over the higher bytes. The
    // caller must make sure four bytes are there.
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | std::uint32_t(b[3]);
}

} // namespace

bool looksLike(std::string_view bytes)
{
    return bytes.substr(0, signature.size()) == signature;
}

bool fit(std::string_view bytes)
{
    if (!looksLike(bytes))
        return false;
    std::size_t at = signature.size();
    while (at < bytes.size()) {
        // Length and type, then the body, then the checksum.
        if (bytes.size() - at < 12)
            return false;
        const std::uint32_t length = bigEndian(bytes.data() + at);
        // The check above keeps the subtraction from wrapping. With 20 bytes left, the body may
        // have at most 8.
        if (length > 0x7FFFFFFFu || length > bytes.size() - at - 12)
            return false;
        const std::string_view type = bytes.substr(at + 4, 4);
        at += 12 + std::size_t(length);
        if (type == "IEND")
            return true;
    }
    // Cut off before IEND: what there is still fits, and the decoder ends at the missing bytes.
    return true;
}

std::optional<std::string> pictureOnly(std::string_view bytes, std::string_view keepTextKeyword)
{
    if (!fit(bytes))
        return std::nullopt;
    std::string out(signature);
    bool keptText = false;
    std::size_t at = signature.size();
    // Fewer than 12 bytes left means the data ended before IEND.
    while (bytes.size() - at >= 12) {
        const std::size_t whole = 12 + std::size_t(bigEndian(bytes.data() + at));
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::string_view body = bytes.substr(at + 8, whole - 12);
        bool keep = type == "IHDR" || type == "PLTE" || type == "IDAT" || type == "IEND";
        // The four kinds above are kept at any size, the rest only when small. A text chunk must
        // have a zero byte right after the keyword, so a longer keyword with the same beginning
        // does not match.
        if (!keep && body.size() <= smallChunkBytes) {
            if (type == "tRNS" || type == "gAMA" || type == "cHRM" || type == "sRGB" || type == "pHYs") {
                keep = true;
            } else if (!keptText && !keepTextKeyword.empty() && (type == "tEXt" || type == "zTXt" || type == "iTXt") &&
                       body.size() > keepTextKeyword.size() && body.substr(0, keepTextKeyword.size()) == keepTextKeyword &&
                       body[keepTextKeyword.size()] == '\0') {
                keep = keptText = true;
            }
        }
        if (keep)
            out.append(bytes.substr(at, whole));
        at += whole;
        // Anything after IEND is dropped; fit stopped there too, so those bytes were not checked.
        if (type == "IEND")
            break;
    }
    return out;
}

} // namespace tarvik::PngChunks
