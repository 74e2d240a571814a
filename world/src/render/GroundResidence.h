#pragma once
// The ground's near level kept in memory only about the eye. On a CPU device a buffer's pages are
// the host's own memory, and the near level of the whole course's ground, which a frame draws only
// within the ground's detail distance of the eye, is most of the ground's buffers (45 of Možjanca's
// 54 MB). Its blocks far from the eye give their pages back to the system, their bytes kept in a
// scratch file of their own beside the caches, and are read back before the eye comes within that
// distance, so no frame ever draws a block that is not whole. The maize fields' near cards and
// their near-only tops, which a CPU device draws only near the eye too, are kept so as well.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/Math.h"

namespace vw::renderer {

struct Part;

class GroundResidence {
public:
    // The near level of `parts` (mapped buffers) kept within `keepWithin` metres of the eye; none
    // where that is not finite, where no scratch file can be made on a disk, or where no part's
    // near level has vertices and indices of its own (a part whose near level shares them with its
    // other levels keeps all of it).
    // `Kept::Whole`: every chunk of the parts is of the level kept near (a level in buffers of its
    // own, such as the maize's near cards), whatever its detail says.
    enum class Kept : uint8_t { NearLevel,
                                Whole };
    static std::unique_ptr<GroundResidence> make(const std::vector<Part> &parts, float keepWithin, Kept kept = Kept::NearLevel);
    ~GroundResidence();
    GroundResidence(const GroundResidence &) = delete;
    GroundResidence &operator=(const GroundResidence &) = delete;

    // Before a frame finds what it draws, with the eye its detail switch measures from: the blocks
    // within keepWithin read back at once, those beyond it by more than kSlack metres for
    // kFramesAway frames in a row (none of the frames still in flight draws them) given back.
    void follow(Vec3 eye);
    // Reads back every block given back, for parts that go on without it.
    void readBackAll();
    // The bytes given back now, and the blocks there are.
    uint64_t releasedBytes() const { return released_; }
    size_t blockCount() const { return blocks_.size(); }

    static constexpr float kSlack = 100;
    static constexpr uint32_t kFramesAway = 3;

private:
    struct Span {
        uint8_t *at;
        uint64_t bytes;
        uint64_t fileAt = 0;
    };
    struct Block {
        Vec3 min, max;
        std::vector<Span> spans;
        bool saved = false, released = false;
        uint32_t framesAway = 0;
    };
    GroundResidence(std::vector<Block> blocks, float keepWithin, int fd);
    bool save(Block &b);
    void readBack(Block &b);

    std::vector<Block> blocks_;
    float keepWithin_;
    int fd_;
    uint64_t fileEnd_ = 0, released_ = 0;
};

} // namespace vw::renderer
