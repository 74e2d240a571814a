#pragma once
// The village signs of a course from plan to mesh: the posts its places call for, a spot for
// each, and their plates, one chunk per post. Placed before the roadside furniture, which keeps
// clear of them, and drawn after it.
#include <vector>

#include "course/Scenery.h"
#include "route/Route.h"
#include "signs/SignSpot.h"
#include "signs/VillageSigns.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::village_signs {

// The posts the course's places call for, each on the spot `search` finds for it.
Placed locate(const route::Route &route, const scenery::Scenery &scenery, const SpotSearch &search);

// Appends each placed post's triangles to `vertices` and its chunks (starts relative to
// `vertices`) to `chunks`: the posts and plates, then the letters and their plain level as a fine
// detail pair.
void draw(const Placed &placed, std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks);

} // namespace vw::terrain::village_signs
