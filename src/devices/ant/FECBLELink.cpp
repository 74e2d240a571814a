/*
 * Carries trainer control pages inside ANT message frames over a byte link. Incoming bytes pass
 * through decode, which checks the framing, and then receive, which sorts the pages into readings,
 * device information and input for the control object. That object decides what to send next;
 * start, written, command and receive hand its page back as a finished frame, or nothing. The
 * caller writes the frame and reports the outcome through written.
 */
#include "devices/ant/FECBLELink.h"

#include "devices/ant/ANTDataMessage.h"
#include "devices/ant/ANTDeviceInfoPage.h"
#include "devices/ant/FECPage.h"
#include "foundation/TextFormat.h"

#include <algorithm>

namespace tarvik {

namespace {

// "%02X" of a byte.
std::string upperHexByte(std::uint8_t byte)
{
    constexpr char digits[] = "0123456789ABCDEF";
    return {digits[byte >> 4], digits[byte & 0x0F]};
}

} // namespace

FECBLELink::FECBLELink(ControlCommandTrace trace) : control(std::move(trace)) {}

// The payload is the channel number followed by the page, hence the extra byte and the copy offset
// of 1.
Data FECBLELink::frame(const ANTPage& page) const
{
    ANTMessage message {ANTMessage::acknowledgedData, Data(1 + page.size())};
    message.payload[0] = channel;
    std::copy(page.begin(), page.end(), message.payload.begin() + 1);
    return message.bytes();
}

std::optional<Data> FECBLELink::framed(const std::optional<ANTPage>& page) const
{
    if (!page)
        return std::nullopt;
    return frame(*page);
}

std::optional<Data> FECBLELink::start(std::optional<FECControl::Rider> rider)
{
    // Without a rider the one set earlier stays in place. It is set before connected is called, so
    // the control object already has it when choosing its first page.
    if (rider)
        control.rider = rider;
    return framed(control.connected());
}

std::optional<Data> FECBLELink::written(bool ok)
{
    return framed(ok ? control.transferCompleted() : control.transferFailed());
}

std::optional<Data> FECBLELink::command(const Change& change)
{
    return framed(change(control));
}

// A frame is sync byte, length, id, payload and checksum, so it takes length + 4 bytes; a payload
// of 9 makes 13. Several frames may follow one another. The first bad one ends the decoding, since
// the start of the next cannot be relied on, but messages decoded before it are kept.
FECBLELink::Decoded FECBLELink::decode(std::span<const std::uint8_t> bytes)
{
    Decoded decoded;
    std::size_t p = 0;
    while (p < bytes.size()) {
        if (bytes[p] != ANTMessage::syncByte) {
            decoded.rejected.push_back(formatText("no sync byte (0x%@)", upperHexByte(bytes[p])));
            break;
        }
        const std::size_t remaining = bytes.size() - p;
        if (remaining < 4) {
            decoded.rejected.push_back(formatText("truncated frame (%u bytes)", remaining));
            break;
        }
        const std::size_t length = bytes[p + 1];
        if (remaining < length + 4) {
            decoded.rejected.push_back(formatText("length %u exceeds frame (%u bytes)", length, remaining));
            break;
        }
        // The checksum is the XOR of everything before it, sync byte included: length + 3 bytes.
        std::uint8_t checksum = 0;
        for (std::size_t i = p; i < p + length + 3; ++i)
            checksum ^= bytes[i];
        if (checksum != bytes[p + length + 3]) {
            decoded.rejected.push_back("bad checksum");
            break;
        }
        const std::uint8_t id = bytes[p + 2];
        const auto payload = bytes.subspan(p + 3, length);
        // A data message needs 9 payload bytes, the channel and an 8-byte page. Channel responses
        // are skipped without being counted as rejected.
        if (ANTMessage::isDataMessage(id)) {
            if (length < 9) {
                decoded.rejected.push_back(formatText("short data message (%u bytes)", length));
                break;
            }
            decoded.messages.push_back(ANTMessage {id, Data(payload.begin(), payload.end())});
        } else if (id != ANTMessage::channelResponse) {
            decoded.rejected.push_back(formatText("unexpected message id 0x%@", upperHexByte(id)));
            break;
        }
        p += length + 4;
    }
    return decoded;
}

FECBLELink::Received FECBLELink::receive(std::span<const std::uint8_t> bytes)
{
    Received out;
    Decoded decoded = decode(bytes);
    rejectedCount += static_cast<int>(decoded.rejected.size());
    out.rejected = std::move(decoded.rejected);
    for (const auto& message : decoded.messages) {
        const auto data = ANTDataMessage::from(message);
        if (!data)
            continue;
        // Remembered before a reply is built, because frame addresses its message to this channel.
        // Later commands use it as well.
        channel = data->channel;
        const auto& page = data->page;
        std::optional<ANTPage> reply;
        // The first decoder that accepts the page takes it. Speed and heart rate arrive on a
        // different page from power and cadence, so each reading fills only its own fields and
        // leaves the others empty.
        if (const auto general = FECPage::general(page)) {
            SensorReading reading;
            reading.speedKPH = general->speedKPH;
            reading.heartRateBPM = general->heartRateBPM;
            out.readings.push_back(reading);
        } else if (const auto trainer = FECPage::trainer(page)) {
            SensorReading reading;
            reading.powerWatts = trainer->powerWatts;
            reading.cadenceRPM = trainer->cadenceRPM;
            out.readings.push_back(reading);
        } else if (const auto capabilities = FECPage::capabilities(page)) {
            reply = control.received(*capabilities);
        } else if (const auto status = FECPage::commandStatus(page)) {
            reply = control.received(*status);
        } else {
            for (auto& [key, value] : ANTDeviceInfoPage::common(page))
                out.info[key] = value;
        }
        if (reply)
            out.frame = frame(*reply);
    }
    return out;
}

} // namespace tarvik
