/*
 * Collects incoming bytes in `buffer` and cuts complete, checksum-verified frames out of it. Each
 * pass finds a sync byte, waits if the frame is not all there, and otherwise accepts the frame or
 * moves on by one byte.
 */
#include "devices/ant/ANTFrameParser.h"

#include <algorithm>

namespace tarvik {

std::vector<ANTMessage> ANTFrameParser::append(std::span<const std::uint8_t> bytes)
{
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
    std::vector<ANTMessage> messages;
    // Consumed bytes are dropped once at the end; `start` is where the unread part begins.
    std::size_t start = 0;
    const std::size_t size = buffer.size();
    while (start < size) {
        const auto sync = std::find(buffer.begin() + static_cast<std::ptrdiff_t>(start), buffer.end(), ANTMessage::syncByte);
        if (sync == buffer.end()) {
            start = size;
            break;
        }
        start = static_cast<std::size_t>(sync - buffer.begin());
        const std::size_t available = size - start;
        if (available < 2)
            break;
        const std::size_t length = buffer[start + 1];
        // Sync, length, id and checksum add 4 bytes to the payload, so a 9-byte payload needs 13.
        // Leaving the loop here keeps `start` on the sync byte, and the next call resumes from it.
        if (available < length + 4)
            break;
        std::uint8_t checksum = 0;
        // The XOR covers everything before the checksum byte, the sync byte included.
        for (std::size_t i = start; i < start + length + 3; ++i)
            checksum ^= buffer[i];
        if (checksum == buffer[start + length + 3]) {
            const auto payload = buffer.begin() + static_cast<std::ptrdiff_t>(start + 3);
            messages.push_back(ANTMessage {buffer[start + 2], Data(payload, payload + static_cast<std::ptrdiff_t>(length))});
            start += length + 4;
        } else {
            start += 1;
        }
    }
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(start));
    return messages;
}

} // namespace tarvik
