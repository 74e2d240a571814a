/*
 * Turns a URL away at the first part it lacks, accepts https outright, and compares the host,
 * case-sensitively, for http alone.
 */
#include "updates/UpdateTransportPolicy.h"

namespace tarvik {

bool UpdateTransportPolicy::permits(const std::optional<UpdateURL>& url) const
{
    if (!url)
        return false;
    const auto scheme = url->lowercasedScheme();
    if (!scheme)
        return false;
    const auto& host = url->host();
    if (!host || host->empty())
        return false;
    if (*scheme == "https")
        return true;
    return allowsLoopbackHTTP && *scheme == "http" && (*host == "127.0.0.1" || *host == "localhost");
}

} // namespace tarvik
