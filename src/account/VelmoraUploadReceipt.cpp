/*
 * Decodes the upload reply; only "activityId" is required, but an "uploadUrl" that is present and
 * not a URL fails the whole receipt.
 */
#include "account/VelmoraUploadReceipt.h"

#include "account/VelmoraWire.h"

namespace tarvik {

VelmoraUploadReceipt VelmoraUploadReceipt::fromJson(const Json& j)
{
    return {json::get<std::string>(j, "activityId"), json::getOptional<std::string>(j, "status"),
            velmorawire::getOptionalURL(j, "uploadUrl"), json::getOptional<std::int64_t>(j, "maxBytes")};
}

} // namespace tarvik
