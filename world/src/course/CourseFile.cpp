/*
 * Yields the plain bytes of a file that may be packed as xz. Bytes without the xz magic come back
 * as a view, so the caller's buffer must outlive the Plain. A packed stream is decoded in 64 KiB
 * chunks into a Capped, whose vector then becomes the Plain's own. Failures come back as text led
 * by "xz: ".
 */
#include "course/CourseFile.h"

#include <lzma.h>

#include <algorithm>
#include <cstring>

namespace vw::course_file {
namespace {

constexpr uint8_t kMagic[6] = {0xFD, '7', 'z', 'X', 'Z', 0x00};
// The capacity hint of four times the packed length, held to the cap: a hint is never a reason to
// reserve more than the file may unpack to.
size_t hintFor(size_t length, size_t cap) {
    size_t hint;
    // A product that overflows falls back to the cap; otherwise 100 packed bytes give a hint of
    // 400, or 300 under a cap of 300.
    if (__builtin_mul_overflow(length, size_t(4), &hint)) hint = cap;
    return std::min(hint, cap);
}

const char *describe(lzma_ret r) {
    switch (r) {
    case LZMA_MEM_ERROR: return "out of memory";
    case LZMA_FORMAT_ERROR: return "not an xz stream";
    case LZMA_OPTIONS_ERROR: return "unsupported options";
    case LZMA_DATA_ERROR: return "corrupt data";
    case LZMA_BUF_ERROR: return "truncated stream";
    case LZMA_UNSUPPORTED_CHECK: return "unsupported integrity check";
    case LZMA_MEMLIMIT_ERROR: return "needs too much memory";
    default: return "decoding failed";
    }
}

} // namespace

Capped::Capped(size_t capacityHint) { bytes_.reserve(capacityHint); }

bool Capped::writeAll(const uint8_t *chunk, size_t length, std::string *error) {
    if (length == 0) return true;
    // The length is compared first so that the subtraction cannot wrap below zero.
    if (length > kCap || bytes_.size() > kCap - length) {
        *error = "unpacks too large";
        return false;
    }
    bytes_.insert(bytes_.end(), chunk, chunk + length);
    return true;
}

Plain &Plain::operator=(Plain &&other) noexcept {
    if (this == &other) return *this;
    // This must be asked before the move empties the other's vector: an owner then points into its
    // new vector, while a view keeps the pointer it had.
    bool ownedOther = other.data_ == other.owned_.data() && !other.owned_.empty();
    owned_ = std::move(other.owned_);
    data_ = ownedOther ? owned_.data() : other.data_;
    length_ = other.length_;
    other.data_ = nullptr;
    other.length_ = 0;
    return *this;
}

bool isXz(const uint8_t *bytes, size_t length) { return bytes && length >= 6 && std::memcmp(bytes, kMagic, 6) == 0; }

std::variant<Plain, std::string> unpack(const uint8_t *bytes, size_t length) { return unpackCapped(bytes, length, kCap); }

std::variant<Plain, std::string> unpackCapped(const uint8_t *bytes, size_t length, size_t cap) {
    if (!isXz(bytes, length)) return Plain(bytes, length);
    cap = std::min(cap, kCap);
    Capped sink(hintFor(length, cap));
    lzma_stream strm = LZMA_STREAM_INIT;
    // One stream, its checks verified; anything after the footer is an error (no concatenation).
    lzma_ret r = lzma_stream_decoder(&strm, 256u << 20, 0);
    if (r != LZMA_OK) return std::string("xz: ") + describe(r);
    uint8_t out[65536];
    strm.next_in = bytes;
    strm.avail_in = length;
    std::string error;
    bool ok = true;
    for (;;) {
        strm.next_out = out;
        strm.avail_out = sizeof out;
        // Once the input is used up, LZMA_FINISH says no more will come, so a truncated stream
        // ends in an error.
        r = lzma_code(&strm, strm.avail_in ? LZMA_RUN : LZMA_FINISH);
        size_t produced = sizeof out - strm.avail_out;
        // The caller's cap may lie below kCap, the only limit writeAll knows; error is then still
        // empty and is filled in here. Bytes are stored before r is looked at, since the last ones
        // can arrive together with LZMA_STREAM_END.
        if (produced && (sink.size() + produced > cap || !sink.writeAll(out, produced, &error))) {
            if (error.empty()) error = "unpacks too large";
            ok = false;
            break;
        }
        if (r == LZMA_STREAM_END) break;
        if (r != LZMA_OK) {
            error = describe(r);
            ok = false;
            break;
        }
    }
    lzma_end(&strm);
    if (ok && strm.avail_in != 0) {
        ok = false;
        error = "bytes after the stream";
    }
    if (!ok) return "xz: " + error;
    return Plain(sink.take());
}

} // namespace vw::course_file
