#include "account/VelmoraStravaExport.h"

#include "account/VelmoraWire.h"
#include "foundation/JsonError.h"

namespace tarvik {

std::string_view toString(VelmoraStravaExport::Status status)
{
    switch (status) {
    case VelmoraStravaExport::Status::notUploaded: return "not_uploaded";
    case VelmoraStravaExport::Status::queued: return "queued";
    case VelmoraStravaExport::Status::uploading: return "uploading";
    case VelmoraStravaExport::Status::uploaded: return "uploaded";
    case VelmoraStravaExport::Status::failed: return "failed";
    }
    return "not_uploaded";
}

bool parse(std::string_view raw, VelmoraStravaExport::Status* out)
{
    using S = VelmoraStravaExport::Status;
    for (S s : {S::notUploaded, S::queued, S::uploading, S::uploaded, S::failed}) {
        if (toString(s) == raw) {
            *out = s;
            return true;
        }
    }
    return false;
}

VelmoraStravaExport VelmoraStravaExport::fromJson(const Json& j)
{
    VelmoraStravaExport e;
    const auto word = json::get<std::string>(j, "status");
    if (!parse(word, &e.status))
        throw JsonError("Unknown export status \"" + word + "\".", "status");
    e.providerActivityId = json::getOptional<std::string>(j, "providerActivityId");
    e.error = json::getOptional<std::string>(j, "error");
    if (const auto text = json::getOptional<std::string>(j, "uploadedAt"))
        e.uploadedAt = velmorawire::internetDate(*text);
    e.description = json::getOptional<std::string>(j, "description");
    return e;
}

} // namespace tarvik
