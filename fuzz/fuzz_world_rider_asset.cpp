// Fuzz target: rider assets through the world library's C interface. An asset either parses or
// fails with one of the two texts the interface gives.
#include "FuzzInput.h"
#include "velmora_world.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VwRiderAsset* asset = vw_rider_asset_create(size ? data : nullptr, size);
    if (asset) {
        vw_rider_asset_destroy(asset);
    } else {
        const std::string_view error = vw_last_error();
        if (error != "invalid rider asset buffer size" && !error.starts_with("invalid rider asset: "))
            tarvik::fuzz::fail("a refused asset says why");
    }
    return 0;
}
