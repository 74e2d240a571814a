#pragma once
// The process-wide ASTC encoder contexts, one for sRGB colour and one for linear data. Making a
// context is slow, so each is made on first use and kept until release(); every encode holds the
// table's lock, so ASTC encodes run one at a time across the process.
#include <cstdint>
#include <mutex>
#include <vector>

struct astcenc_context;

namespace vw::texcomp {

class AstcContexts {
public:
    static AstcContexts &shared();

    // ASTC 4 × 4 blocks of an RGBA8 image whose sides are multiples of 4, on `threads` threads
    // (the thread count a context is made with stays its own until it is released).
    std::vector<uint8_t> compress(bool linear, const uint8_t *rgba, uint32_t width, uint32_t height, uint32_t threads);
    void release();
    bool holds(bool linear);

private:
    AstcContexts() = default;
    ~AstcContexts();
    struct Slot {
        astcenc_context *context = nullptr;
        uint32_t threads = 0;
    };
    Slot &slot(bool linear, uint32_t threads);

    std::mutex lock_;
    Slot slots_[2]; // sRGB, linear
};

} // namespace vw::texcomp
