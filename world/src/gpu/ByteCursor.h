#pragma once
// Fixed-width values written to and read back off the bytes of the world's cache files, in the
// machine's own byte order (each file's head names its format).
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace vw::gpu {

// Appends a value's bytes.
template <class T> void putBytes(std::vector<uint8_t> &out, T v) {
    const size_t at = out.size();
    out.resize(at + sizeof v);
    std::memcpy(out.data() + at, &v, sizeof v);
}

// Reads values off a run of bytes; `ok` turns false on reading past its end or on a list longer
// than the bytes left, and every later read gives a zero value.
struct ByteCursor {
    std::span<const uint8_t> in;
    size_t at = 0;
    bool ok = true;

    template <class T> T get() {
        T v {};
        if (!ok || in.size() - at < sizeof v) {
            ok = false;
            return v;
        }
        std::memcpy(&v, in.data() + at, sizeof v);
        at += sizeof v;
        return v;
    }
    // A list written as its length (64 bits) and then its values.
    template <class T> std::vector<T> getList() {
        const uint64_t n = get<uint64_t>();
        std::vector<T> list;
        if (!ok || n > (in.size() - at) / sizeof(T)) {
            ok = false;
            return list;
        }
        list.resize(size_t(n));
        if (n) std::memcpy(list.data(), in.data() + at, size_t(n) * sizeof(T));
        at += size_t(n) * sizeof(T);
        return list;
    }
};

// Writes a list as ByteCursor::getList reads it.
template <class T> void putList(std::vector<uint8_t> &out, const std::vector<T> &list) {
    putBytes(out, uint64_t(list.size()));
    const size_t at = out.size();
    out.resize(at + list.size() * sizeof(T));
    if (!list.empty()) std::memcpy(out.data() + at, list.data(), list.size() * sizeof(T));
}

} // namespace vw::gpu
