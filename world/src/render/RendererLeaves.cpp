// Renderer::buildLeaves: the leaf pass joins the renderer once its layouts exist.
#include "gpu/BindGroup.h"
#include "gpu/Device.h"
#include "render/GroundResidence.h"
#include "render/LeafPass.h"
#include "render/Renderer.h"
#include "render/ShaderCompose.h"
#include "textures/TextureCompression.h"

namespace vw::renderer {

leaves::Target Renderer::leafTarget() const {
    const DeviceFeatures &features = device.features();
    const Picture &picture = setup_.picture;
    return {setup_.format, setup_.samples, setup_.dark, setup_.riderShadowSoft, airByVertex(features, picture, setup_.dark), setup_.drawsEncoded, setup_.vignettedFragments, leaves::depthFirstOn(features, picture), {leaves::coverUndecodedOn(features, picture), leaves::coverNearestMipOn(features, picture)}, picture};
}

void Renderer::startLeafShaders(const Vegetation &vegetation) const {
    leaves::startShaders(leafTarget(), ShaderCompose::compose(Module::World), vegetation);
}

void Renderer::buildLeaves(Vegetation vegetation) {
    // The maize cards of leaves built before go with them; the new ones are kept about the eye anew.
    maizeCardsResidences_.clear();
    maizeCardsTried_ = false;
    leaves_ = leaves::create(device, leafTarget(), *globalsLayout, *slotLayout, ShaderCompose::compose(Module::World),
                             std::move(vegetation));
    // The atlas was the last of the world's textures to encode: the ASTC encoders can go.
    texcomp::release();
}

} // namespace vw::renderer
