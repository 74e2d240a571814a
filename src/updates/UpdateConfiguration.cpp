/*
 * Decides whether updates are on: current() passes the built-in roots and feed to assemble(),
 * which takes them as parameters so that its checks can run on other values too.
 */
#include "updates/UpdateConfiguration.h"

#include "updates/UpdateRoots.h"

namespace tarvik {

std::optional<UpdateConfiguration> UpdateConfiguration::current()
{
    return assemble(UpdateRoots::production(), UpdateRoots::productionFeed());
}

std::optional<UpdateConfiguration> UpdateConfiguration::assemble(const std::vector<UpdateRootKey>& roots,
                                                                 const std::optional<UpdateURL>& feed)
{
    // The test for a missing feed must come before the scheme is read through it.
    if (roots.empty() || !feed || feed->lowercasedScheme() != "https")
        return std::nullopt;
    return UpdateConfiguration {UpdateTrustRoots {roots, 1}, *feed, "stable"};
}

} // namespace tarvik
