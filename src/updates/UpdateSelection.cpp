/*
 * Picks the release to install by filtering the manifest through isEligible, whose last condition
 * is isValidArtifact, and keeping the highest version that passes.
 */
#include "updates/UpdateSelection.h"

#include "updates/UpdateDigest.h"

namespace tarvik {

bool UpdateSelection::isValidArtifact(const UpdateRelease::Artifact& artifact)
{
    // Both parts are optional, so the condition below tests them before it reads them.
    const auto scheme = artifact.url.lowercasedScheme();
    const auto& host = artifact.url.host();
    return scheme && host && !host->empty() && *scheme == "https" && artifact.size >= 1 && artifact.size <= maximumArtifactSize && UpdateDigest::isSHA256Hex(artifact.sha256);
}

bool UpdateSelection::isEligible(const UpdateRelease& release, const UpdateHost& host)
{
    return release.platform == host.platform && release.architecture == host.architecture && release.artifact.kind == host.artifactKind && release.identity.matches(host.identity, host.platform) && release.version > host.version && host.version >= release.minimumSourceVersion && host.osVersion >= release.minimumOS && host.installerSchema >= release.installerSchema && isValidArtifact(release.artifact);
}

std::optional<UpdateRelease> UpdateSelection::best(const UpdateReleaseManifest& manifest, const UpdateHost& host)
{
    // Points into the manifest, so just the winner is copied, on return. The strict comparison
    // below keeps the earlier release when versions are equal.
    const UpdateRelease* chosen = nullptr;
    for (const auto& release : manifest.releases) {
        if (isEligible(release, host) && (!chosen || release.version > chosen->version))
            chosen = &release;
    }
    if (!chosen)
        return std::nullopt;
    return *chosen;
}

} // namespace tarvik
