#pragma once
// Everything the riders draw with: the level meshes, the skinned rider pipelines (and their lens
// variants), the skinned shadow, and the rider material of the painted parts with its textures
// once they are set. Frames draw through `draw`, in the shadow pass or the main pass.
#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <vulkan/vulkan.h>

#include "core/base/WorldSwitches.h"
#include "gpu/RenderPipeline.h"
#include "render/Indexed.h"
#include "render/RiderLodMeshes.h"
#include "render/RiderImageSet.h"
#include "render/RiderModel.h"
#include "render/RiderTextureSet.h"

namespace vw::gpu {
struct DeviceFeatures;
class BindGroup;
class BindGroupLayout;
class Buffer;
class Device;
class PipelineLayout;
class RenderPass;
class RenderPipeline;
class Sampler;
} // namespace vw::gpu

namespace vw::upload {
class TextureUpload;
}

namespace vw::renderer {

struct FrameBindings;
struct RiderDraw;

// What the rider pipelines are made for: the renderer's target and look, and its layouts.
struct RiderPassSetup {
    VkFormat format = VK_FORMAT_UNDEFINED;
    uint32_t samples = 1;
    bool dark = false, haze = true;
    bool encoded = false;    // drawn through the target's UNORM view (Renderer::drawnEncoded)
    bool vignetted = false;  // its fragments may take the frame's vignette (Renderer::vignettedFragments)
    bool shadowReach = true; // the rider's shadow is drawn at all
    const gpu::BindGroupLayout *globals = nullptr, *uniform = nullptr, *slot = nullptr;
    WorldSwitches::Picture picture; // the world's picture choices (Renderer::Picture)
};

class RiderPass {
public:
    RiderPass(gpu::Device &device, const RiderPassSetup &setup, bool lens);
    ~RiderPass();

    // Replaces the level meshes; the old ones stay until the frame after.
    void setLods(const std::vector<rider::RiderLod> &levels);
    // The shadow pass draws the cloth and painted parts without cards; the main pass adds the
    // painted path when textures are set. A clear backdrop leaves the lens variants out; the render
    // scale picks the shadow's taps.
    void draw(gpu::RenderPass &pass, bool shadow, const std::vector<const RiderDraw *> &riders, const FrameBindings &bindings,
              bool clearBackdrop, float renderScale);

    // Six layers of four optional images, a tint and whether the rider's own layer goes through
    // the painted path. Refused (false, with the reason) when nothing is given, an image's size or
    // length is wrong or the tint is not finite and non-negative.
    bool setTextures(const std::array<RiderImageSet, 6> &layers, std::array<float, 3> tint, bool riderPainted,
                     std::string &refusal);
    // A set being made on a build worker (`cancel` tells it when it is no longer wanted): it
    // replaces the textures on the first frame after it and the painted pipelines are ready.
    // A later set, or dropping the textures, supersedes it.
    void setTexturesLater(std::shared_future<std::shared_ptr<RiderTextureSet>> set, std::shared_ptr<std::atomic<bool>> cancel,
                          bool riderPainted);
    bool texturesPending() const { return pending.valid(); }
    // Takes a pending set when it is ready (with `wait`, once it is); true when it did. A failure
    // of its making is rethrown here.
    bool adoptReady(bool wait = false);
    // Drops the textures and the material's bind group: riders draw without the painted path.
    void dropTextures();
    // The largest side a rider texture image may have on this device.
    uint32_t largestImage() const;
    bool painted() const { return materialGroup != nullptr; }
    // The two texture arrays' reports once set, diffuse first.
    upload::TextureUpload *textureUpload() const { return textures.get(); }

    uint64_t triangles(size_t level) const;
    const std::vector<RiderLodMeshes> &levels() const { return lods; }

    // The main pass's riders: those whose sphere meets the view, the first kept first, the rest
    // stably ordered by level so that buffers change once per level.
    static std::vector<const RiderDraw *> mainPassOrder(const std::vector<RiderDraw> &draws, const Planes &planes);

    // The level of detail for a rider this many pixels tall in the scene as it is drawn (at the
    // render scale, not the window's size): the finest from 160, the middle from 45.
    static uint64_t levelFor(float pixelsTall) { return pixelsTall >= 160 ? 0 : pixelsTall >= 45 ? 1
                                                                                                 : 2; }

    // Whether the kit's fabric has its relief (knit, creases, seams, pockets) on this device: a CPU
    // device leaves it out and keeps the kit's colours, designs and sheen, unless the picture chooses.
    static bool reliefOn(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture);
    // What this pass's rider pipelines were made with.
    bool relief() const { return reliefShown; }

    // The kit's jersey and bib designs, which every rider wears: the fabric's pipelines are made
    // for them from now on (and, without the lens, started at once), each leaving the other designs
    // out (the same picture at less work on every device).
    void setDesigns(uint8_t jersey, uint8_t bib);
    // Whether riders the shadow map's square reaches take its shadow in one tap instead of four: on a
    // CPU device below half scale, where a rider's pixel spans several of the map's texels, unless
    // the picture chooses.
    static bool oneTapSelfShadow(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture, float renderScale);

    // The texts of the rider modules: the world module with the rider text, and the shadow module.
    static std::string worldModuleText();
    static std::string shadowModuleText();

private:
    gpu::Device &device;
    VkFormat format;
    uint32_t samples;
    bool dark, lensOn, haze;
    bool encoded;   // drawn through the target's UNORM view (Renderer::drawnEncoded)
    bool vignetted; // its fragments may take the frame's vignette (Renderer::vignettedFragments)
    // The fabric's relief, and whether the rider's shadow is drawn at all (without it the riders'
    // shading leaves out its shadow map).
    bool reliefShown, shadowReach;
    WorldSwitches::Picture picture;
    std::unique_ptr<gpu::BindGroupLayout> mapsLayout;
    std::unique_ptr<gpu::PipelineLayout> skinnedLayout, shadowLayout, paintedLayout;
    std::unique_ptr<gpu::RenderPipeline> shadow, paintedPipeline, paintedLens;
    // The main pass's skinned pipelines, each made when a frame first needs it: the kit's fabric or
    // the rest, through the lens or not, with the shadow's four taps, one or none (beyond the
    // shadow map's square, or with the shadow off) and, for the fabric, the kit's designs.
    struct Variant {
        bool fabric = true, lens = false;
        uint8_t taps = 4;
        int8_t jersey = -1, bib = -1;
        auto operator<=>(const Variant &) const = default;
    };
    gpu::RenderPipelineDesc skinnedDesc;
    std::map<Variant, std::unique_ptr<gpu::RenderPipeline>> variants;
    const gpu::RenderPipeline &variant(const Variant &v);
    // The near riders' shadow taps the last frame drew with. A switch of scale across the one tap's
    // threshold lets the other count's pipelines go at once: they draw again only at a switch back,
    // while a CPU device holds megabytes of code for each, and a step down for memory would
    // otherwise hold both pairs for seconds, past the budget it stepped for.
    uint8_t drawnTaps = 0;
    // The kit's designs the fabric's pipelines are made for (-1: any, read from the kit's slots).
    int8_t jerseyDesign = -1, bibDesign = -1;
    std::unique_ptr<gpu::Buffer> material;
    std::unique_ptr<gpu::Sampler> mapsSampler;
    std::unique_ptr<upload::TextureUpload> textures;
    std::unique_ptr<gpu::BindGroup> materialGroup;
    std::array<bool, 8> layerMaps {};
    bool riderLayerPainted = false;
    std::vector<RiderLodMeshes> lods;
    // Replaced objects whose queue writes may wait for the next submit, with the submit they
    // came after.
    struct Retired {
        uint64_t after = 0;
        std::vector<RiderLodMeshes> lods;
        std::unique_ptr<upload::TextureUpload> textures;
        std::unique_ptr<gpu::BindGroup> group;
        ~Retired();
        Retired();
        Retired(Retired &&) noexcept;
        Retired &operator=(Retired &&) noexcept;
    };
    std::vector<Retired> retired;
    void retire(std::vector<RiderLodMeshes> lods, std::unique_ptr<upload::TextureUpload> textures,
                std::unique_ptr<gpu::BindGroup> group);
    void makePaintedPipelines();
    void adopt(RiderTextureSet set, bool riderPainted);
    void cancelPending();
    std::string worldText;
    std::shared_future<std::shared_ptr<RiderTextureSet>> pending;
    std::shared_ptr<std::atomic<bool>> pendingCancel;
    bool pendingRiderPainted = false;
};

} // namespace vw::renderer
