/*
 * Turns a checked mip chain into the bytes a codec calls for. encode() tests the whole chain
 * first, hands RGBA back unchanged, and otherwise takes the levels in order: one with a side off
 * the 4-texel grid goes through padToBlocks(), then the texels go to encodeBc7() or the shared
 * ASTC contexts. The BC7 workers share one output buffer and a band counter guarded by a mutex.
 */
#include "textures/TextureCompression.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "core/base/Fault.h"
#include "textures/AstcContexts.h"
#include "textures/Bc7Encoder.h"
#include "textures/Workers.h"

namespace vw::texcomp {

namespace {
constexpr uint32_t kBandRows = 8; // block rows a worker takes at a time
}

std::vector<uint8_t> padToBlocks(const Level &level, uint32_t &paddedWidth, uint32_t &paddedHeight) {
    // Both sides round up to a multiple of 4, so 6 x 5 becomes 8 x 8.
    paddedWidth = (level.width + 3) / 4 * 4;
    paddedHeight = (level.height + 3) / 4 * 4;
    std::vector<uint8_t> out(size_t(paddedWidth) * paddedHeight * 4);
    for (uint32_t y = 0; y < paddedHeight; ++y) {
        // The clamp needs sides of at least 1, as 0 - 1 would wrap round; encode() refuses such
        // levels beforehand.
        const uint32_t sy = std::min(y, level.height - 1);
        for (uint32_t x = 0; x < paddedWidth; ++x) {
            const uint32_t sx = std::min(x, level.width - 1);
            std::copy_n(level.bytes.data() + (size_t(sy) * level.width + sx) * 4, 4,
                        out.data() + (size_t(y) * paddedWidth + x) * 4);
        }
    }
    return out;
}

std::vector<uint8_t> encodeBc7(const uint8_t *rgba, uint32_t width, uint32_t height, uint32_t threads) {
    const uint32_t blockRows = height / 4;
    std::vector<uint8_t> out(size_t(width / 4) * blockRows * 16, 0);
    std::mutex lock;
    uint32_t next = 0;
    const Bc7Encoder encoder;
    runWorkers(std::max(1u, threads), [&](uint32_t) {
        for (;;) {
            uint32_t first;
            {
                // A band is claimed under the lock and encoded outside it: 20 block rows go out as
                // 0-7, 8-15 and 16-19.
                std::lock_guard g(lock);
                if (next >= blockRows) return;
                first = next;
                next = std::min(blockRows, next + kBandRows);
            }
            encoder.encodeRows(rgba, width, first, std::min(kBandRows, blockRows - first), out.data());
        }
    });
    return out;
}

std::vector<Level> encode(Codec codec, bool linear, std::vector<Level> levels) {
    for (const auto &l : levels)
        if (l.width == 0 || l.height == 0 || l.bytes.size() != uint64_t(l.width) * l.height * 4)
            VW_FAULT("texture level of " + std::to_string(l.width) + " x " + std::to_string(l.height) + " holds " +
                     std::to_string(l.bytes.size()) + " bytes");
    if (codec == Codec::Rgba) return levels;
    std::vector<Level> out;
    const uint32_t threads = workerCount();
    for (size_t k = 0; k < levels.size(); ++k) {
        Level &l = levels[k];
        // Level 0 is kept at any size, so a 2 x 2 texture still gives one padded block.
        if (k > 0 && (l.width < 4 || l.height < 4)) break;
        uint32_t pw, ph;
        std::vector<uint8_t> padded;
        const uint8_t *texels = l.bytes.data();
        if (l.width % 4 || l.height % 4) {
            padded = padToBlocks(l, pw, ph);
            texels = padded.data();
        } else {
            pw = l.width;
            ph = l.height;
        }
        Level c {l.width, l.height, {}};
        c.bytes = codec == Codec::Bc ? encodeBc7(texels, pw, ph, threads)
                                     : AstcContexts::shared().compress(linear, texels, pw, ph, threads);
        // Swapping with an empty vector frees the source texels before the next level is encoded.
        std::vector<uint8_t>().swap(l.bytes);
        out.push_back(std::move(c));
    }
    return out;
}

void release() { AstcContexts::shared().release(); }

} // namespace vw::texcomp
