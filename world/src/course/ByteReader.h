#pragma once
// Little-endian reads over a course file's bytes that fail instead of running past the end, and
// the check that a count of records is really there before anything is sized from it.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vw::course {

class ByteReader {
public:
    ByteReader(const uint8_t *p, size_t n) : p_(p), n_(n) {}
    size_t left() const { return n_ - at_; }
    size_t offset() const { return at_; }
    const uint8_t *here() const { return p_ + at_; }
    bool skip(size_t k) {
        if (k > left()) return false;
        at_ += k;
        return true;
    }
    template <class T> bool get(T *out) {
        if (sizeof(T) > left()) return false;
        std::memcpy(out, p_ + at_, sizeof(T)); // the machine is little-endian, as the files
        at_ += sizeof(T);
        return true;
    }
    // Whether `count` records of `size` bytes are still there.
    bool holds(uint64_t count, uint64_t size) const {
        uint64_t need;
        return !__builtin_mul_overflow(count, size, &need) && need <= left();
    }

private:
    const uint8_t *p_;
    size_t n_, at_ = 0;
};

} // namespace vw::course
