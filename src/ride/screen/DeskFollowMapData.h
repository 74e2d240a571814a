#pragma once

#include "ride/screen/RideFollowMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tarvik {

// Where the follow map looks: the course position in its centre, the compass heading that
// points up, the camera distance (it sets the scale: the view's height spans the ground a 30°
// field of view sees from there) and the view's size in points.
struct FollowMapCamera {
    double lat = 0;
    double lon = 0;
    double heading = 0;
    double distanceMeters = 2063.6;
    double width = 0;
    double height = 0;

    // Metres of ground per point of the view.
    double metersPerPoint() const;
};

// One drawn frame of the follow map in view coordinates (points, y down): the visible stretches
// of the course, each in one grade colour, and the two markers.
struct FollowMapFrame {
    struct Point {
        float x = 0;
        float y = 0;
    };
    struct Line {
        std::uint32_t color = 0; // 0xRRGGBB
        std::vector<Point> points;
    };
    std::vector<Line> lines; // only the first `lineCount` are in use
    std::size_t lineCount = 0;
    Point start;
    std::optional<Point> finish;

    // Emptied, keeping the memory of earlier frames.
    void reset();
};

// The map data of a course, built once per course: the follow-map geometry, the grade runs with
// their colours, and what drawing a frame needs (the course on a flat plane around its start,
// cut into blocks with bounds so a frame only touches the blocks it can see). Immutable; its
// identity tells the view the course has not changed.
class DeskFollowMapData {
public:
    struct Run {
        int id = 0;
        std::uint32_t color = 0;
        std::vector<RideFollowMap::Coordinate> line;
    };

    explicit DeskFollowMapData(RideFollowMap follow);

    // The map data of a course through a one-entry cache keyed by the course id and its number of
    // points (also when the answer is none: a course of fewer than 2 points). Main thread only.
    static std::shared_ptr<const DeskFollowMapData> of(const Route& route);

    // The colour of a grade band, 0xRRGGBB.
    static std::uint32_t color(RouteGradeBand band);

    // The visible course of one frame, seen by `camera`; `out` is reset first.
    void frame(const FollowMapCamera& camera, FollowMapFrame& out) const;
    // Where a course point falls in the view of `camera`.
    FollowMapFrame::Point project(const FollowMapCamera& camera, RideFollowMap::Coordinate c) const;
    // The ground's grid seen by `camera`: lines every `spacing` metres east and north of the
    // start, each as its two ends in view coordinates, long enough to cross the view at any
    // heading; `out` is cleared first.
    void grid(const FollowMapCamera& camera, double spacing,
              std::vector<std::pair<FollowMapFrame::Point, FollowMapFrame::Point>>& out) const;
    // Where a stretch of course takes a round dab: both its ends and every turn sharper than
    // about 25°; `out` is cleared first.
    static void turns(const FollowMapFrame::Line& line, std::vector<FollowMapFrame::Point>& out);

    RideFollowMap follow;
    std::vector<Run> runs;
    std::vector<RideFollowMap::Coordinate> whole;
    RideFollowMap::Coordinate start;
    std::optional<RideFollowMap::Coordinate> finish;

private:
    friend struct DeskFollowMapDataInternals;
    // The number of times `of` built data.
    static int builds();

    static constexpr std::size_t blockSegments = 64;
    struct Block {
        float minX, minY, maxX, maxY;
    };
    struct Planar {
        double x, y;
    };

    Planar planar(RideFollowMap::Coordinate c) const;

    double originLat = 0;
    double originLon = 0;
    double eastScale = 0;
    std::vector<float> xs, ys;                // the points on the plane, metres east and north
    std::vector<std::uint32_t> segmentColors; // segment i runs from point i to point i + 1
    std::vector<Block> blocks;
};

} // namespace tarvik
