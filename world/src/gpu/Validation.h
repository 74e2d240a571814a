#pragma once
// Test support: the Khronos validation layer on every instance this process makes; its ERROR
// messages go to the sink.
#include <functional>
#include <string>

namespace vw::gpu::testing {

void enableValidation(std::function<void(const std::string &)> sink, bool synchronization = false);
bool validationEnabled();
bool synchronizationValidation();
void report(const std::string &message);

} // namespace vw::gpu::testing
