#include "foundation/JpegScans.h"

namespace tarvik::JpegScans {

namespace {

unsigned char at(std::string_view bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

} // namespace

std::optional<std::size_t> count(std::string_view bytes, std::size_t enough)
{
    if (bytes.size() < 2 || at(bytes, 0) != 0xFF || at(bytes, 1) != 0xD8)
        return std::size_t {0};
    std::size_t scans = 0;
    std::size_t i = 2;
    while (i + 1 < bytes.size() && scans < enough) {
        if (at(bytes, i) != 0xFF) {
            ++i; // junk between segments: the decoder skips it too
            continue;
        }
        const unsigned char marker = at(bytes, i + 1);
        if (marker == 0xFF) {
            ++i; // fill byte
            continue;
        }
        i += 2;
        if (marker == 0xD9)
            break;
        if (marker == 0x01 || marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length follows
        if (i + 2 > bytes.size())
            break;
        const std::size_t length = (std::size_t(at(bytes, i)) << 8) | at(bytes, i + 1);
        if (length < 2)
            return std::nullopt;
        i += length;
        if (marker != 0xDA)
            continue;
        ++scans;
        // The entropy-coded data runs to the next marker from C0 on that is no restart. A stuffed
        // zero is data, and so is a marker below C0: where restarts are due, the decoder passes
        // over one to the next marker, so a length after it hides nothing from the decoder.
        while (i + 1 < bytes.size()) {
            if (at(bytes, i) == 0xFF) {
                const unsigned char next = at(bytes, i + 1);
                if (next >= 0xC0 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
                    break;
            }
            ++i;
        }
    }
    return scans;
}

} // namespace tarvik::JpegScans
