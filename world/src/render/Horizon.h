#pragma once
// Which chunks the land itself hides from the eye. A CPU device sets up every triangle it is given
// on one thread, visible or not, and from a road in the hills most of the far land lies behind the
// nearer slopes. The ground's triangles give, once, a grid of heights that the drawn ground never
// dips below; per frame the eye looks along a fan of rays over that grid and keeps, for each ray
// and distance, the steepest rise of the ground so far. A box whose top stays under that rise on
// every ray across it, behind all of it, cannot show. Holes, faded land and anything above the
// ground (trees, houses, roads) never hide anything. Between two rays of the fan the ground is
// taken no higher than the lowest cell between their samples, so no ray in between sees more.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/base/Math.h"
#include "terrain/base/Mesh.h"

namespace vw::renderer {

class Horizon {
public:
    static constexpr uint32_t kRays = 256;

    // From the ground triangles of a vertex list (three vertices a triangle, surface kind 0: the
    // ground of either level and the far land with its lids). None without ground.
    // `cell` is the grid's finest cell in metres; it grows until the grid holds at most 2^20 cells.
    // `kept`, given a triangle's first vertex, leaves out the triangles it refuses: ground a view
    // does not draw. A horizon of `floating` land also finds its reaches (below).
    static std::optional<Horizon> of(const mesh::Vertex *vertices, size_t count, float cell = 25,
                                     const std::function<bool(size_t)> &kept = {}, bool floating = false);

    // The rises seen from this eye over `count` stretches from sample ray `first` (below), none over
    // the others; the same eye and stretches again cost nothing. With `othersUnseen` the others lie
    // outside the frame, where nothing shows (below).
    void look(Vec3 eye, uint32_t first = 0, uint32_t count = kRays, bool othersUnseen = false);
    // Whether the ground seen from the last eye hides every point of the box; where the look left
    // the other stretches unseen, every point over the stretches it looked along.
    bool hides(Vec3 min, Vec3 max) const;
    // The steepest rise of the ground seen from the last eye over the stretch from sample ray k to
    // the next (rays k · 2π / kRays about the eye, as atan2(z, x)): a line of sight across the
    // stretch that climbs less steeply passes under the ground, so the ground stops it. −∞ where no
    // ground lies, and before any eye.
    float steepest(uint32_t stretch) const;

    // Land that floats (a horizon of `floating` land): over each stretch, the unbroken reaches of
    // ground the eye looks along. A line of sight across the stretch that is above the highest
    // ground where a reach begins (it descends no more steeply than `entry`) and climbs less steeply
    // than the reach's steepest rise (`rise`) comes down onto the reach's top; one steeper passes
    // under its edge. None for other land, and before any eye.
    struct Reach {
        float entry, rise;
    };
    static constexpr uint32_t kReaches = 4; // a stretch's first ones; more are left out
    std::span<const Reach> reaches(uint32_t stretch) const;

    // The grids and samples as bytes, for a cache, and a horizon of such bytes again: none when
    // they do not hold one whole (sizes that disagree, a level a sample names that is not there).
    std::vector<uint8_t> bytes() const;
    static std::optional<Horizon> fromBytes(std::span<const uint8_t> bytes);

    // The grid's lower bound at (x, z), or none where no ground lies (for tests).
    std::optional<float> floorAt(float x, float z) const;
    float cell() const { return cell_; }

private:
    Horizon() = default;
    float at(float x, float z) const; // -infinity where no ground lies
    void closeReach(uint32_t stretch, const Reach &reach, bool &inReach);
    // Sizes the per-step tables, empty, once the steps are known (floating land: its reaches too).
    void sizeTables(bool floating);

    struct Level {
        float cell;
        size_t cols, rows;
        std::vector<float> floor;   // -infinity where no ground lies
        std::vector<float> ceiling; // floating land's: the highest its ground reaches, -infinity where none lies
    };
    struct Step {
        float distance;
        uint8_t level; // of the grid it reads
    };
    float cell_ = 25, x0_ = 0, z0_ = 0;
    size_t cols_ = 0, rows_ = 0;
    std::vector<Level> levels_; // the finest first, each coarser one twice the cell of the last
    std::vector<Step> steps_;   // the samples along each ray
    std::optional<Vec3> eye_;
    uint32_t first_ = 0, count_ = kRays; // the stretches the eye looked along
    bool othersUnseen_ = false;
    // By distance, then by ray: the steepest rise of the ground up to that sample, over the
    // stretch from that ray to the next.
    std::vector<float> rise_;
    std::vector<float> highest_; // by distance: the steepest rise over all rays
    std::vector<Reach> reaches_; // by ray, kReaches each
    std::vector<uint8_t> reachCount_;
};

} // namespace vw::renderer
