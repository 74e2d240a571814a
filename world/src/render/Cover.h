#pragma once
// The ground cover on the GPU: the ground atlas (the cover map's painted cells, with a coarse copy
// of the whole map in a corner for far pixels) and the meadow detail tile, uploaded through a
// `TextureUpload`; the painted ground triangles get their atlas coordinates as they are built.
#include <memory>
#include <optional>

#include "core/base/Math.h"
#include "core/base/PageVector.h"
#include "render/CoverFaces.h"
#include "terrain/base/CoverMap.h"
#include "terrain/base/Mesh.h"

namespace vw::gpu {
class Device;
class Sampler;
class Texture;
} // namespace vw::gpu

namespace vw::upload {
class TextureUpload;
}

namespace vw::cover {

class Cover {
public:
    // Without a map: the meadow tile and a 1 × 1 ground placeholder, `cover` and `coverFar` zero.
    // An inconsistent map is an internal fault of its producer.
    Cover(gpu::Device &device, const std::optional<CoverMap> &map, PageVector<mesh::Vertex> &ground);
    ~Cover();

    std::unique_ptr<upload::TextureUpload> upload;
    const gpu::Texture *ground = nullptr, *meadow = nullptr;
    std::unique_ptr<gpu::Texture> placeholder;
    std::unique_ptr<gpu::Sampler> coverSampler, meadowSampler;
    Vec4 cover;    // Globals.cover: atlas uv per metre, the squared footprint where the coarse map takes over
    Vec4 coverFar; // Globals.cover_far: the coarse map's uv per metre and its uv at the world origin
    cover_faces::Placed placed;
};

} // namespace vw::cover
