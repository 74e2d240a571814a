/*
 * Serves finished and pending SPIR-V through one shared future, so readers need not know which
 * they hold.
 */
#include "gpu/ShaderCode.h"

#include <chrono>

#include "core/base/Fault.h"

namespace vw::gpu {

ShaderCode::ShaderCode(std::vector<uint32_t> words) {
    std::promise<std::vector<uint32_t>> given;
    // Already fulfilled here, so `ready()` is true at once.
    given.set_value(std::move(words));
    words_ = given.get_future().share();
}

ShaderCode::ShaderCode(std::shared_future<std::vector<uint32_t>> pending, std::function<void()> runHere)
    : words_(std::move(pending)), runHere_(std::move(runHere)) {}

bool ShaderCode::ready() const {
    return words_.valid() && words_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::vector<uint32_t> &ShaderCode::words() const {
    // Waiting on a future without shared state is undefined, hence the fault first.
    if (!words_.valid()) VW_FAULT("a pipeline stage without shader code");
    if (runHere_ && !ready()) runHere_();
    return words_.get();
}

} // namespace vw::gpu
