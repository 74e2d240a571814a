/*
 * Makes a pool of timestamp or pipeline statistics queries, reads its results without waiting, and
 * hands the pool to the device's deferred work when the set goes.
 */
#include "gpu/QuerySet.h"

#include "gpu/Device.h"
#include "gpu/GpuError.h"

namespace vw::gpu {

QuerySet::QuerySet(Device &device, const char *label, uint32_t count, Kind kind) : device_(device) {
    VkQueryPoolCreateInfo ci {VK_STRUCTURE_TYPE_QUERY_POOL_CREATE_INFO};
    ci.queryType = VK_QUERY_TYPE_TIMESTAMP;
    ci.queryCount = count;
    if (kind == Kind::Work) {
        // Thrown before the pool exists, so nothing is left to destroy.
        if (!device.features().workCounts) throw GpuError("work queries without the device's pipeline statistics");
        // Vulkan returns the counts in the order of these bits.
        ci.queryType = VK_QUERY_TYPE_PIPELINE_STATISTICS;
        ci.pipelineStatistics = VK_QUERY_PIPELINE_STATISTIC_VERTEX_SHADER_INVOCATIONS_BIT | VK_QUERY_PIPELINE_STATISTIC_CLIPPING_INVOCATIONS_BIT |
                                VK_QUERY_PIPELINE_STATISTIC_CLIPPING_PRIMITIVES_BIT | VK_QUERY_PIPELINE_STATISTIC_FRAGMENT_SHADER_INVOCATIONS_BIT;
        values_ = kWorkValues;
    }
    check(vkCreateQueryPool(device.handle(), &ci, nullptr, &pool_), "vkCreateQueryPool");
    device.nameObject(VK_OBJECT_TYPE_QUERY_POOL, uint64_t(pool_), label);
}

// Results are tightly packed: three work queries take 3 * 4 * 8 = 96 bytes, 32 apart, and `out`
// must have room for them.
bool QuerySet::read(uint32_t first, uint32_t count, uint64_t *out) const {
    VkResult r = vkGetQueryPoolResults(device_.handle(), pool_, first, count, size_t(count) * values_ * 8, out, values_ * 8,
                                       VK_QUERY_RESULT_64_BIT);
    if (r == VK_NOT_READY) return false;
    check(r, "vkGetQueryPoolResults");
    return true;
}

QuerySet::~QuerySet() {
    // The closure takes copies of the handles, not `this`, so it can run after the set is gone.
    VkDevice d = device_.handle();
    VkQueryPool p = pool_;
    device_.defer([d, p] { vkDestroyQueryPool(d, p, nullptr); });
}

} // namespace vw::gpu
