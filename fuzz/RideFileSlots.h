#pragma once

// Ride files as the fuzz targets write them: each facts slot's checksum made that of its text, so
// the facts themselves are fuzzed rather than a CRC-32 no mutation passes.

#include "FuzzInput.h"
#include "ride/recording/RideRecorder.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace tarvik::fuzz {

// A slot begins with its sequence, the length of its JSON and the JSON's CRC-32, each 32-bit
// little-endian.
constexpr std::size_t slotHead = 12;

// The bytes of each facts slot in a file of the version `version`.
inline std::size_t slotSize(int version)
{
    return static_cast<std::size_t>(RideRecorder::factsSlotSize(version));
}

// A write that did not reach the file (a full disk fails only at the close) stops the run as the
// harness's own fault, not as a refused header.
inline void writeAll(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        fail("scratch file not writable");
    const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    if (std::fclose(out) != 0 || !written)
        fail("scratch file not written");
}

inline bool readableHeader(const std::uint8_t* data, std::size_t size)
{
    return size >= static_cast<std::size_t>(RideRecorder::headerSize) && std::memcmp(data, "VRD1", 4) == 0 &&
           RideRecorder::rowSize(data[4]) != 0 &&
           size >= static_cast<std::size_t>(RideRecorder::rowsStart(data[4]));
}

// The file's version keeps facts slots (and the file holds them whole).
inline bool holdsSlots(const std::uint8_t* data, std::size_t size)
{
    return readableHeader(data, size) && RideRecorder::rowsStart(data[4]) > RideRecorder::headerSize;
}

// The CRC-32 of zlib and PNG, reflected, polynomial 0xEDB88320.
inline std::uint32_t crc32(const std::uint8_t* data, std::size_t length)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

inline std::uint32_t little(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// The input with each slot's checksum set to the CRC-32 of the text its length names; a slot
// whose length runs past it is left as it is.
inline std::vector<std::uint8_t> withSlotChecksums(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    if (!holdsSlots(data, size))
        return bytes;
    const std::size_t slotBytes = slotSize(data[4]);
    for (std::size_t slot = 0; slot < 2; ++slot) {
        std::uint8_t* at = bytes.data() + RideRecorder::headerSize + slot * slotBytes;
        const std::uint32_t length = little(at + 4);
        if (length > slotBytes - slotHead)
            continue;
        const std::uint32_t crc = crc32(at + slotHead, length);
        for (int i = 0; i < 4; ++i)
            at[8 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
    return bytes;
}

} // namespace tarvik::fuzz
