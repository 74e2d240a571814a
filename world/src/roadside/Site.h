#pragma once
// Where roadside things may stand: the course's buildings, walls and hedges, streets, junction
// mouths, roundabouts and water, indexed once so that every post, lamp, pole and sign asks
// whether its plan point is free and at which ground height. Built at the start of one roadside
// furnishing and read-only afterwards.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "course/Scenery.h"
#include "roads/Ground.h"
#include "roads/Island.h"
#include "route/Route.h"
#include "terrain/base/Grid.h"
#include "terrain/base/RoadLines.h"

namespace vw::terrain::roadside {

using road_lines::Plan;

// A free spot's answer: whether the point may take the thing, and the ground height there.
struct Spot {
    bool free = false;
    float y = 0;
};

// The spot a sign post takes beside the route: its plan point, the route heading there, the
// offset along the route from the asked distance and the ground height.
struct SignSpot {
    Plan position;
    Plan direction;
    float along = 0;
    float y = 0;
};

class Site {
public:
    // The scenery and grid must outlive the site.
    Site(const scenery::Scenery &scenery, const grid::Grid &grid);
    Site(const Site &) = delete;
    Site &operator=(const Site &) = delete;

    // Room for a post, lamp or pole `need` metres or more from the road, `clear` from the rest.
    Spot free(float x, float z, float need, float clear) const;
    // Room for a sign post: streets that run into the road do not block it.
    Spot signFree(float x, float z, float need, float clear) const;
    // In or near a building, or near a wall, fence (`nearWall`) or hedge (`nearHedge`).
    bool walled(float x, float z, float nearBuilding, float nearWall, float nearHedge) const;

    // One pass of the sign post search: for candidates first..last (of 0..14) at 0, +3, −3, +6,
    // −6, … metres along the route from `at`, the first spot beside the road on `side` (+1 the
    // rider's right) where the post, `lateralBase` + `halfWidth` + 4.7 m out, and both ends of its
    // plate are free with `clear`.
    std::optional<SignSpot> signSpotPass(const route::Route &route, float at, float side, float halfWidth,
                                         float lateralBase, float clear, int first = 0, int last = 14) const;
    // The whole search of a village sign post: the passes (lateral base, clear) = (0, 1.6),
    // (1, 1.6), (2, 1.6), (0, 0) in turn; none when no pass finds a spot.
    std::optional<SignSpot> signSpot(const route::Route &route, float at, float side, float halfWidth) const;

    // The road distance the roadside things keep: to the nearest road line within 24 m, else the
    // ground's own (at least 24).
    float roadDistance(float x, float z) const;
    // The land class of the scenery's raster at a world point; none outside the stored raster.
    std::optional<uint8_t> rasterClass(float x, float z) const;
    // Whether a building's circle comes nearer to (x, z) than its radius + `margin`.
    bool nearBuilding(float x, float z, float margin) const;
    // Whether a building's circle comes nearer to the plan segment a–b than its radius + `margin`.
    bool buildingNearSegment(Plan a, Plan b, float margin) const;
    // Which of the scenery's own street segments block only where they lie away from the road
    // (a segment that runs into the road leaves room for a sign at its side).
    enum class Into { villageStreets, allStreets };
    // Whether a street that is not a ring street comes nearer than its half width + `pieceMargin`
    // by its planned pieces, or than half width + `ownMargin` by one of its own segments (those
    // `into` names count only away from the road).
    bool nearStreet(Plan p, float pieceMargin, float ownMargin, Into into) const;

    const scenery::Scenery &scenery() const { return *scenery_; }
    const grid::Grid &grid() const { return *grid_; }
    roads::Ground ground() const { return {*grid_, grid_->roadLines, islands_}; }
    Plan offset() const { return offset_; }

    struct Circle {
        Plan centre;
        float radius = 0;
    };
    struct Segment {
        Plan a, b;
        float halfWidth = 0;
        uint8_t kind = 0;
        bool ring = false;
        bool awayFromRoad = false; // its midpoint lies more than 7.3 m from every road line
    };
    struct Wall {
        Plan a, b; // scenery coordinates
        bool hedge = false;
    };
    struct Mouth {
        std::vector<Plan> outline;
        Plan min, max;
    };

    const std::vector<Circle> &buildings() const { return buildings_; }
    const std::vector<Segment> &streetSegments() const { return streetSegments_; }
    const std::vector<Segment> &streetPieces() const { return streetPieces_; }
    const std::vector<Mouth> &mouths() const { return mouths_; }

private:
    // Items on 16 m cells by their plan boxes; one over more than 8 × 8 cells stays on a list
    // that every query reads.
    class Cells {
    public:
        void add(uint32_t item, Plan min, Plan max);
        // Calls `f(item)` for every item whose box may meet the box [min, max], until f is true;
        // an item may come more than once.
        template <class F> bool any(Plan min, Plan max, F &&f) const;

    private:
        std::unordered_map<int64_t, std::vector<uint32_t>> cells_;
        std::vector<uint32_t> large_;
        uint32_t count_ = 0;
    };

    bool inMouth(Plan p, float margin) const;
    bool streetSegmentNear(Plan p, float clear) const;
    bool ringNear(Plan p, float margin) const;
    Spot groundAt(Plan p, float need) const;

    const scenery::Scenery *scenery_;
    const grid::Grid *grid_;
    Plan offset_;
    std::vector<roads::Island> islands_;
    std::vector<route::Ring> rings_;
    std::vector<Circle> buildings_;
    std::vector<Segment> streetSegments_; // every street's own segments, world
    std::vector<Segment> streetPieces_;   // pieces of the streets that are not ring streets, world
    std::vector<Mouth> mouths_;
    std::vector<Wall> walls_;
    Cells buildingCells_, segmentCells_, pieceCells_, mouthCells_, wallCells_;
};

} // namespace vw::terrain::roadside
