/*
 * Converts releases and their artifacts to and from JSON and hashes them for use as keys. A
 * release passes each nested value, such as its versions, identity and artifact, to the JSON
 * helpers by type, so an error in one of them fails the whole release. Reading, writing, hashing
 * and the defaulted comparison cover the same members, and a new member has to be added to the
 * conversions and hashes by hand.
 */
#include "updates/UpdateRelease.h"

#include "updates/UpdateHashing.h"

namespace tarvik {

Json UpdateRelease::Artifact::toJson() const
{
    Json json = Json::object();
    json::put(json, "kind", kind);
    json::put(json, "url", url);
    json::put(json, "size", size);
    json::put(json, "sha256", sha256);
    return json;
}

UpdateRelease::Artifact UpdateRelease::Artifact::fromJson(const Json& json)
{
    // Filled by position in declaration order. kind and sha256 are both strings, so exchanging
    // them would compile.
    return {
        json::get<std::string>(json, "kind"),
        json::get<UpdateURL>(json, "url"),
        json::get<std::int64_t>(json, "size"),
        json::get<std::string>(json, "sha256"),
    };
}

Json UpdateRelease::toJson() const
{
    Json json = Json::object();
    json::put(json, "platform", platform);
    json::put(json, "architecture", architecture);
    json::put(json, "version", version);
    json::put(json, "minimumSourceVersion", minimumSourceVersion);
    json::put(json, "minimumOS", minimumOS);
    json::put(json, "installerSchema", installerSchema);
    json::put(json, "identity", identity);
    json::put(json, "artifact", artifact);
    return json;
}

UpdateRelease UpdateRelease::fromJson(const Json& json)
{
    // Keep the declaration order here: platform and architecture share a type, as do version and
    // minimumSourceVersion. Swapping the latter pair would compile and make the oldest accepted
    // source version the release's own.
    return {
        json::get<std::string>(json, "platform"),
        json::get<std::string>(json, "architecture"),
        json::get<UpdateVersion>(json, "version"),
        json::get<UpdateVersion>(json, "minimumSourceVersion"),
        json::get<UpdateOSVersion>(json, "minimumOS"),
        json::get<std::int64_t>(json, "installerSchema"),
        json::get<UpdateIdentity>(json, "identity"),
        json::get<Artifact>(json, "artifact"),
    };
}

} // namespace tarvik

// Uses the same four members as the comparison, so equal artifacts give equal hashes.
std::size_t std::hash<tarvik::UpdateRelease::Artifact>::operator()(const tarvik::UpdateRelease::Artifact& artifact) const noexcept
{
    std::size_t seed = 0;
    tarvik::updatehashing::combine(seed, artifact.kind);
    tarvik::updatehashing::combine(seed, artifact.url);
    tarvik::updatehashing::combine(seed, artifact.size);
    tarvik::updatehashing::combine(seed, artifact.sha256);
    return seed;
}

std::size_t std::hash<tarvik::UpdateRelease>::operator()(const tarvik::UpdateRelease& release) const noexcept
{
    std::size_t seed = 0;
    tarvik::updatehashing::combine(seed, release.platform);
    tarvik::updatehashing::combine(seed, release.architecture);
    tarvik::updatehashing::combine(seed, release.version);
    tarvik::updatehashing::combine(seed, release.minimumSourceVersion);
    // Two releases that state 14 and 14.0 are equal, so this member must add the same value for
    // both; the version's own hash does so by dropping trailing zeros.
    tarvik::updatehashing::combine(seed, release.minimumOS);
    tarvik::updatehashing::combine(seed, release.installerSchema);
    tarvik::updatehashing::combine(seed, release.identity);
    tarvik::updatehashing::combine(seed, release.artifact);
    return seed;
}
