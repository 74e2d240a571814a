#pragma once
// The village signs of a course from plan to mesh: the posts its places call for, a spot for
// each, and their plates, one chunk per post.
#include <vector>

#include "course/Scenery.h"
#include "route/Route.h"
#include "signs/SignSpot.h"
#include "signs/VillageSigns.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::village_signs {

// Appends each placed post's triangles to `vertices` and its chunk (starts relative to
// `vertices`) to `chunks`; returns what was placed.
Placed build(const route::Route &route, const scenery::Scenery &scenery, const SpotSearch &search,
             std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks);

} // namespace vw::terrain::village_signs
