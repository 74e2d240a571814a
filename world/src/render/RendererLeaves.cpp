// Renderer::buildLeaves: the leaf pass joins the renderer once its layouts exist.
#include "gpu/BindGroup.h"
#include "render/Renderer.h"
#include "render/ShaderCompose.h"

namespace vw::renderer {

void Renderer::buildLeaves(Vegetation vegetation) {
    leaves = leaves::create(device, {format, samples, dark}, *globalsLayout, *slotLayout, ShaderCompose::compose(Module::World),
                            std::move(vegetation));
}

} // namespace vw::renderer
