#pragma once
// Where a course's village name signs stand and what they say: a plate with the place's name
// where the route enters a built-up place, the name struck through where it leaves, and both
// where one place gives way to the next; then a free roadside spot for every post.
#include <string>
#include <vector>

#include "course/Scenery.h"
#include "route/Route.h"
#include "signs/PlacedPost.h"
#include "signs/SignEntry.h"
#include "signs/SignSpot.h"
#include "terrain/base/RoadLines.h"

namespace vw::terrain::village_signs {

struct Post {
    std::vector<SignEntry> signs; // top plate first
    float at = 0;                 // metres along the route
    float side = 1;               // +1 the rider's right, -1 the left
    bool operator==(const Post &) const = default;
};

// One record per plate of a placed post, for the furniture that keeps clear of them.
struct Sign {
    std::string text;
    road_lines::Plan position;
    road_lines::Plan facing;
    float along = 0; // the post's distance plus the offset of its spot
    float side = 1;
    float halfWidth = 0;
    SignKind kind = SignKind::placeName;
};

// The posts the route's places call for, in route order per label change or built-up cluster;
// none without places or on a route shorter than 1 m. `offset` takes scenery to world.
std::vector<Post> plan(const route::Route &route, const scenery::SceneryData &scenery, road_lines::Plan offset);

struct Placed {
    std::vector<PlacedPost> posts;
    std::vector<Sign> signs;
};
// Each post that keeps a plate the font can letter and finds a spot, in post order.
Placed place(const std::vector<Post> &posts, const SpotSearch &search);

} // namespace vw::terrain::village_signs
