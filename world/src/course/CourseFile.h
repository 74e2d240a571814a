#pragma once
// The container every course data file may come in: plain, or one xz stream unpacked here with a
// cap on its size, so a damaged or hostile file cannot take the process's memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vw::course_file {

constexpr size_t kCap = 268435456; // 256 MiB of unpacked bytes in all

// The sink the decoder writes into: refuses any write that would pass the cap.
class Capped {
public:
    explicit Capped(size_t capacityHint);
    // Appends the whole chunk, or fails with "unpacks too large" and keeps what it held.
    bool writeAll(const uint8_t *chunk, size_t length, std::string *error);
    std::vector<uint8_t> take() { return std::move(bytes_); }
    size_t size() const { return bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
};

// Plain bytes to parse: a view of the caller's bytes, or the unpacked file it owns.
class Plain {
public:
    Plain(const uint8_t *data, size_t length) : data_(data), length_(length) {}
    explicit Plain(std::vector<uint8_t> owned) : owned_(std::move(owned)), data_(owned_.data()), length_(owned_.size()) {}
    Plain(Plain &&other) noexcept { *this = std::move(other); }
    Plain &operator=(Plain &&other) noexcept;
    Plain(const Plain &) = delete;
    Plain &operator=(const Plain &) = delete;
    const uint8_t *data() const { return data_; }
    size_t size() const { return length_; }
    bool owned() const { return !owned_.empty(); }

private:
    std::vector<uint8_t> owned_;
    const uint8_t *data_ = nullptr;
    size_t length_ = 0;
};

bool isXz(const uint8_t *bytes, size_t length);
// The plain bytes, or "xz: " and the decoder's description of the failure.
std::variant<Plain, std::string> unpack(const uint8_t *bytes, size_t length);
// The same with a smaller cap (tests of the cap without a quarter of a gigabyte).
std::variant<Plain, std::string> unpackCapped(const uint8_t *bytes, size_t length, size_t cap);

} // namespace vw::course_file
