#pragma once
// SPIR-V words for a pipeline stage: given as they are, or still being compiled by a build worker.
// Copies share the one compile. Empty when no code was given (a depth-only pipeline's fragment).
// A compile not started yet is run by whoever waits for it, on that thread: a build worker
// waiting for code held back (ShaderCompiler::Hold) never waits for another worker.
#include <cstdint>
#include <functional>
#include <future>
#include <vector>

namespace vw::gpu {

class ShaderCode {
public:
    ShaderCode() = default;
    ShaderCode(std::vector<uint32_t> words); // NOLINT: SPIR-V at hand converts as it is
    // `runHere` runs the compile if nobody has started it, and does nothing otherwise.
    explicit ShaderCode(std::shared_future<std::vector<uint32_t>> pending, std::function<void()> runHere = {});

    bool empty() const { return !words_.valid(); }
    bool ready() const;
    // Waits for the compile; its failure is rethrown here, on the caller's thread.
    const std::vector<uint32_t> &words() const;

private:
    std::shared_future<std::vector<uint32_t>> words_;
    std::function<void()> runHere_;
};

} // namespace vw::gpu
