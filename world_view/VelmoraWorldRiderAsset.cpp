/*
 * Has the world library parse a rider asset's bytes and ties the handle's life to one shared
 * object; a refusal throws before that object exists.
 */
#include "VelmoraWorldRiderAsset.h"

namespace tarvik {

std::shared_ptr<const VelmoraWorldRiderAsset> VelmoraWorldRiderAsset::fromData(const std::vector<uint8_t>& data)
{
    VwRiderAsset* h = vw_rider_asset_create(data.empty() ? nullptr : data.data(), data.size());
    if (!h)
        throw VelmoraWorldLoadError(vw_last_error());
    return std::shared_ptr<const VelmoraWorldRiderAsset>(new VelmoraWorldRiderAsset(h));
}

VelmoraWorldRiderAsset::~VelmoraWorldRiderAsset() { vw_rider_asset_destroy(handle); }

} // namespace tarvik
