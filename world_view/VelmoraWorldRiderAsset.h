#pragma once
// A parsed rider asset ("VRIG0001") that picks the local rider's body. Shared by reference and
// compared by identity: a new object, even from the same bytes, counts as a change.

#include "VelmoraWorldLoadError.h"
#include "velmora_world.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarvik {

class VelmoraWorldRiderAsset {
public:
    // Throws VelmoraWorldLoadError with the library's text.
    static std::shared_ptr<const VelmoraWorldRiderAsset> fromData(const std::vector<uint8_t>& data);
    ~VelmoraWorldRiderAsset();
    VelmoraWorldRiderAsset(const VelmoraWorldRiderAsset&) = delete;
    VelmoraWorldRiderAsset& operator=(const VelmoraWorldRiderAsset&) = delete;
    const VwRiderAsset* pointer() const { return handle; }

private:
    explicit VelmoraWorldRiderAsset(VwRiderAsset* handle) : handle(handle) {}
    VwRiderAsset* handle;
};

} // namespace tarvik
