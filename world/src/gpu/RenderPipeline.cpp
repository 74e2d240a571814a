/*
 * Builds graphics pipelines on pool workers and hands them out when a draw needs them. A pipeline
 * starts out deferred; start() queues a job that runs make(), and handle() starts it if need be,
 * runs the job itself when no worker has taken it, and otherwise waits for the result. release()
 * takes a finished pipeline back to the deferred state, from which the next start() builds it anew
 * from the kept description. The job and the object share the result through a future, which also
 * carries any exception from make() to whoever asks for the pipeline.
 */
#include "gpu/RenderPipeline.h"

#include <chrono>
#include <iterator>
#include <utility>

#include "core/base/Env.h"
#include "gpu/BindGroup.h"
#include "gpu/Device.h"
#include "gpu/GpuError.h"
#include "gpu/JobPool.h"
#include "gpu/OnceJob.h"
#include "gpu/Texture.h"

// Defined only by the heap diagnostic that `scripts/world-fps.sh --heap-sites` preloads
// (world/bench/HeapSites.c), which then counts what each creation keeps under its label.
extern "C" void vw_heap_sites_pipeline(const char *label, int starting) __attribute__((weak));

namespace vw::gpu {
namespace {

VkShaderModule moduleOf(Device &device, const std::vector<uint32_t> &spirv) {
    // codeSize is in bytes while the vector holds 32-bit words, hence the factor of 4. The caller
    // owns the module and must destroy it.
    VkShaderModuleCreateInfo ci {VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
    ci.codeSize = spirv.size() * 4;
    ci.pCode = spirv.data();
    VkShaderModule m;
    check(vkCreateShaderModule(device.handle(), &ci, nullptr, &m), "vkCreateShaderModule");
    return m;
}

// The pipeline of a description whose shaders are compiled (this waits for them).
// The depth test and write of a pass's depth mode.
VkPipelineDepthStencilStateCreateInfo depthStencil(DepthMode depth) {
    // Only Write and LessWrite store depth. Test and Write let the larger depth value win, while
    // LessWrite, AtMost and Less favour the smaller, so passes sharing a depth buffer must agree
    // on the direction.
    VkPipelineDepthStencilStateCreateInfo ds {VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
    switch (depth) {
    // The zeroed structure already has the test and the write off.
    case DepthMode::None: break;
    case DepthMode::Test:
        ds.depthTestEnable = VK_TRUE;
        ds.depthCompareOp = VK_COMPARE_OP_GREATER_OR_EQUAL;
        break;
    case DepthMode::Write:
        ds.depthTestEnable = ds.depthWriteEnable = VK_TRUE;
        ds.depthCompareOp = VK_COMPARE_OP_GREATER_OR_EQUAL;
        break;
    case DepthMode::Always:
        ds.depthTestEnable = VK_TRUE;
        ds.depthCompareOp = VK_COMPARE_OP_ALWAYS;
        break;
    case DepthMode::LessWrite:
        ds.depthTestEnable = ds.depthWriteEnable = VK_TRUE;
        ds.depthCompareOp = VK_COMPARE_OP_LESS;
        break;
    case DepthMode::AtMost:
        ds.depthTestEnable = VK_TRUE;
        ds.depthCompareOp = VK_COMPARE_OP_LESS_OR_EQUAL;
        break;
    case DepthMode::Less:
        ds.depthTestEnable = VK_TRUE;
        ds.depthCompareOp = VK_COMPARE_OP_LESS;
        break;
    case DepthMode::Equal:
        ds.depthTestEnable = VK_TRUE;
        ds.depthCompareOp = VK_COMPARE_OP_EQUAL;
        break;
    }
    return ds;
}

VkPipeline make(Device &device, const RenderPipelineDesc &desc, VkPipelineLayout layout, const std::string &label) {
    // Both word lists are fetched before any module is made, so an exception from either leaves
    // nothing to destroy.
    const std::vector<uint32_t> &vsWords = desc.vertexSpirv.words();
    const std::vector<uint32_t> *fsWords = desc.fragmentSpirv.empty() ? nullptr : &desc.fragmentSpirv.words();
    VkShaderModule vs = moduleOf(device, vsWords);
    VkShaderModule fs = VK_NULL_HANDLE;
    if (fsWords) {
        try {
            fs = moduleOf(device, *fsWords);
        } catch (...) {
            // The vertex module is a raw handle with no owner, so it has to be destroyed by hand
            // before the exception goes on.
            vkDestroyShaderModule(device.handle(), vs, nullptr);
            throw;
        }
    }
    // Each constant's id beside its value: the ids need not run on without a gap.
    const std::pair<uint32_t, uint32_t> byId[] = {{0, desc.roadPaths.value_or(true)},
                                                  {1, desc.surfaceKinds.value_or(~0u)},
                                                  {2, desc.sceneAa},
                                                  {3, desc.riderShadowReach},
                                                  {4, desc.mapView},
                                                  {5, uint32_t(desc.lensTaps)},
                                                  {6, uint32_t(desc.surfaceKind)},
                                                  {7, desc.haze},
                                                  {8, desc.riderFabric},
                                                  {9, desc.riderRelief},
                                                  {10, desc.roadFineNoise},
                                                  {11, desc.airByVertex},
                                                  {12, desc.riderShadowSoft},
                                                  {13, desc.lightByVertex},
                                                  {14, desc.skyVignette},
                                                  {16, uint32_t(desc.maizeFace)},
                                                  {17, uint32_t(desc.riderJerseyDesign)},
                                                  {18, uint32_t(desc.riderBibDesign)},
                                                  {19, desc.encodedOutput},
                                                  {20, desc.fragmentFinish},
                                                  {21, desc.mapOthers},
                                                  {22, desc.surfaceFineNoise}};
    // The count follows the table, so a new constant needs only its row there, with an id that no
    // other row uses.
    constexpr uint32_t kConstants = uint32_t(std::size(byId));
    uint32_t constants[kConstants];
    VkSpecializationMapEntry entries[kConstants];
    for (uint32_t i = 0; i < kConstants; ++i) {
        constants[i] = byId[i].second;
        // The offset follows the row, not the id: id 14 is row 14 at byte 56, and id 16 is row 15
        // at byte 60. Each value is a 32-bit word, booleans included, as Vulkan expects of a
        // boolean constant.
        entries[i] = {byId[i].first, 4 * i, 4};
    }
    VkSpecializationInfo specialization {kConstants, entries, sizeof constants, constants};
    VkPipelineShaderStageCreateInfo stages[2] {};
    stages[0] = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
    stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
    stages[0].module = vs;
    stages[0].pName = "main";
    stages[1] = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
    stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
    stages[1].module = fs;
    stages[1].pName = "main";
    // Both stages get the whole table; Vulkan ignores entries whose id a shader does not declare.
    stages[0].pSpecializationInfo = stages[1].pSpecializationInfo = &specialization;

    std::vector<VkVertexInputBindingDescription> binds;
    std::vector<VkVertexInputAttributeDescription> attrs;
    // A buffer's place in the description is its binding number, so draws must bind vertex buffers
    // in that same order.
    for (uint32_t b = 0; b < desc.buffers.size(); ++b) {
        const auto &l = desc.buffers[b];
        binds.push_back({b, l.stride, l.perInstance ? VK_VERTEX_INPUT_RATE_INSTANCE : VK_VERTEX_INPUT_RATE_VERTEX});
        for (const auto &a : l.attributes) attrs.push_back({a.location, b, a.format, a.offset});
    }
    VkPipelineVertexInputStateCreateInfo vi {VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    vi.vertexBindingDescriptionCount = uint32_t(binds.size());
    // The vectors are complete by now; growing one after its pointer is taken could leave the
    // pointer dangling.
    vi.pVertexBindingDescriptions = binds.data();
    vi.vertexAttributeDescriptionCount = uint32_t(attrs.size());
    vi.pVertexAttributeDescriptions = attrs.data();
    VkPipelineInputAssemblyStateCreateInfo ia {VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
    ia.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    VkPipelineViewportStateCreateInfo vp {VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    // Only the counts are set, because the viewport and scissor are dynamic state: commands must
    // set both before drawing.
    vp.viewportCount = 1;
    vp.scissorCount = 1;
    VkPipelineRasterizationStateCreateInfo rs {VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    rs.polygonMode = VK_POLYGON_MODE_FILL;
    rs.cullMode = desc.cullBack ? VK_CULL_MODE_BACK_BIT : VK_CULL_MODE_NONE;
    rs.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
    rs.lineWidth = 1;
    VkPipelineMultisampleStateCreateInfo ms {VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    // Vulkan's sample count bits equal the counts themselves, so 4 becomes VK_SAMPLE_COUNT_4_BIT;
    // the value must be a power of two.
    ms.rasterizationSamples = VkSampleCountFlagBits(desc.samples);
    ms.alphaToCoverageEnable = desc.alphaToCoverage ? VK_TRUE : VK_FALSE;
    const VkPipelineDepthStencilStateCreateInfo ds = depthStencil(desc.depth);
    VkPipelineColorBlendAttachmentState att {};
    att.colorWriteMask = desc.writeMask;
    if (desc.blend) {
        att.blendEnable = VK_TRUE;
        att.srcColorBlendFactor = desc.blend->srcColor;
        att.dstColorBlendFactor = desc.blend->dstColor;
        att.colorBlendOp = VK_BLEND_OP_ADD;
        att.srcAlphaBlendFactor = desc.blend->srcAlpha;
        att.dstAlphaBlendFactor = desc.blend->dstAlpha;
        att.alphaBlendOp = VK_BLEND_OP_ADD;
    }
    VkPipelineColorBlendStateCreateInfo cb {VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    // Without a colour format the pipeline has no colour attachment, and the blend state above
    // goes unused.
    cb.attachmentCount = desc.colorFormat ? 1 : 0;
    cb.pAttachments = &att;
    VkDynamicState dyn[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
    VkPipelineDynamicStateCreateInfo dy {VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    dy.dynamicStateCount = 2;
    dy.pDynamicStates = dyn;
    VkFormat color = desc.colorFormat.value_or(VK_FORMAT_UNDEFINED);
    // The format declared here must match that of the view the pass renders to, so a pass with
    // encoded output needs its attachment in the format encodedFormat() gives.
    if (desc.encodedOutput) color = encodedFormat(color);
    VkPipelineRenderingCreateInfo ri {VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO};
    ri.colorAttachmentCount = desc.colorFormat ? 1 : 0;
    ri.pColorAttachmentFormats = &color;
    // Every mode but None declares a depth attachment, even Always, whose comparison cannot fail.
    ri.depthAttachmentFormat = desc.depth == DepthMode::None ? VK_FORMAT_UNDEFINED : VK_FORMAT_D32_SFLOAT;
    // The rendering info chained here stands in for a render pass object, so the attachment
    // formats come from it.
    VkGraphicsPipelineCreateInfo ci {VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO, &ri};
    // The second stage is filled in either way; the count of 1 keeps Vulkan from looking at its
    // null module.
    ci.stageCount = fs ? 2 : 1;
    ci.pStages = stages;
    ci.pVertexInputState = &vi;
    ci.pInputAssemblyState = &ia;
    ci.pViewportState = &vp;
    ci.pRasterizationState = &rs;
    ci.pMultisampleState = &ms;
    ci.pDepthStencilState = &ds;
    ci.pColorBlendState = &cb;
    ci.pDynamicState = &dy;
    ci.layout = layout;
    VkPipeline pipeline = VK_NULL_HANDLE;
    // A weak function that nobody defines has a null address, so the hook is called only when it
    // is present.
    if (vw_heap_sites_pipeline) vw_heap_sites_pipeline(label.c_str(), 1);
    VkResult r = vkCreateGraphicsPipelines(device.handle(), device.pipelineCache(), 1, &ci, nullptr, &pipeline);
    if (vw_heap_sites_pipeline) vw_heap_sites_pipeline(label.c_str(), 0);
    // The modules are needed only while the pipeline is created. They go before the result is
    // checked, since check() throws on failure and would skip them.
    vkDestroyShaderModule(device.handle(), vs, nullptr);
    if (fs) vkDestroyShaderModule(device.handle(), fs, nullptr);
    check(r, "vkCreateGraphicsPipelines");
    device.nameObject(VK_OBJECT_TYPE_PIPELINE, uint64_t(pipeline), label.c_str());
    return pipeline;
}

} // namespace

RenderPipeline::RenderPipeline(Device &device, const RenderPipelineDesc &desc, Start start)
    : device_(device), desc_(desc), layout_(desc.layout->handle()), label_(desc.label) {
    // The description's pointers need not outlive the constructor: the job keeps copies.
    desc_.label = nullptr;
    desc_.layout = nullptr;
    // VW_PIPELINES_UP_FRONT makes every pipeline at once, as a world built whole would: the
    // memory and start-up figures then compare with and without on-demand pipelines.
    static const bool upFront = env::flag("VW_PIPELINES_UP_FRONT");
    // The parameter hides the method of the same name, hence `this->`.
    if (start == Start::now || upFront) this->start();
    device_.pipelineAdded(this);
}

// Does nothing unless the pipeline is deferred, so repeated calls queue one job. It is const yet
// changes members, and takes no lock: calls on one pipeline must not overlap.
void RenderPipeline::start() const {
    if (!deferred_) return;
    // A pipeline whose code is at hand is made ahead of the compiles waiting: a frame is about to
    // draw with it, while those compiles are for passes still to come. One still waiting for its
    // code keeps its place behind it.
    const bool codeReady = desc_.vertexSpirv.ready() && (desc_.fragmentSpirv.empty() || desc_.fragmentSpirv.ready());
    // The task is held by a shared pointer because std::function needs a copyable callable and a
    // packaged_task can only be moved. It captures copies rather than `this`; the device is
    // captured by reference and must outlive the job.
    auto task = std::make_shared<std::packaged_task<VkPipeline()>>([&device = device_, copy = desc_, layout = layout_, label = label_] {
        return make(device, copy, layout, label);
    });
    made_ = task->get_future().share();
    auto making = std::make_shared<OnceJob>();
    making->work = [task] { (*task)(); };
    // The worker's closure and making_ share one OnceJob, so whichever side comes second finds it
    // taken and returns at once.
    JobPool::shared().run([making] { making->run(); }, codeReady ? JobPool::Order::Urgent : JobPool::Order::Queued);
    making_ = std::move(making);
    deferred_ = false;
    // Counts as a use already, before anyone has asked for the handle.
    lastUse_ = device_.pipelineFrame();
    device_.pipelineStarted(made_);
    device_.pipelineMade(label_);
}

VkPipeline RenderPipeline::handle() const {
    start();
    if (!pipeline_) {
        // Made here unless a worker has taken it: every worker may be busy with compiles for
        // passes still to come, while this thread would only wait.
        making_->run();
        pipeline_ = made_.get();
        making_.reset();
    }
    lastUse_ = device_.pipelineFrame();
    given_ = true;
    return pipeline_;
}

bool RenderPipeline::ready() const {
    // deferred_ is tested first because made_ holds no shared state until start() has run. A
    // failed build counts as ready too.
    return !deferred_ && made_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void RenderPipeline::release() const {
    // A build still queued or running is left alone, so this never waits and the caller may have
    // to try again later.
    if (!ready()) return;
    device_.pipelineReleased(label_);
    VkPipeline p = VK_NULL_HANDLE;
    try {
        p = made_.get();
    } catch (...) {
        p = VK_NULL_HANDLE; // released: never made: nothing to give back, and the next start tries again
    }
    if (p) {
        VkDevice d = device_.handle();
        // Destruction goes through the device's deferred work rather than happening here. Handles
        // given out earlier must not be used for new commands: ask handle() again.
        device_.defer([d, p] { vkDestroyPipeline(d, p, nullptr); });
    }
    // Dropping the old result and setting deferred_ lets the next start() queue a fresh job, also
    // after a failed build.
    made_ = {};
    making_.reset();
    pipeline_ = VK_NULL_HANDLE;
    deferred_ = true;
    given_ = false;
}

RenderPipeline::~RenderPipeline() {
    // Undoes the constructor's pipelineAdded(), before anything else is taken apart.
    device_.pipelineRemoved(this);
    if (deferred_) return; // never started: nothing was made
    device_.pipelineReleased(label_);
    if (making_) making_->run(); // rather than wait for a worker to take it
    VkPipeline p = VK_NULL_HANDLE;
    try {
        // If a worker has taken the job this waits for it, since a pipeline finished later would
        // have nobody to destroy it. The catch keeps a build's exception from leaving the
        // destructor, which would end the program.
        p = made_.get();
    } catch (...) {
        return; // released: never made: nothing to release
    }
    VkDevice d = device_.handle();
    device_.defer([d, p] { vkDestroyPipeline(d, p, nullptr); });
}

} // namespace vw::gpu
