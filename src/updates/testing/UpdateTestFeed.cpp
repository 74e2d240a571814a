/*
 * Builds update records and signed documents in memory, with all dates reckoned from `now`. A
 * record becomes JSON bytes, an envelope carries them with signatures over purpose, schema and
 * payload, and the envelope is encoded to file bytes. Trust runs the same way: roots() holds the
 * root key, root signs the keyset, the keyset lists releaseKey, and releaseKey signs manifests.
 */
#include "updates/testing/UpdateTestFeed.h"

#include "updates/UpdateHost.h"
#include "updates/UpdateJSON.h"

namespace tarvik {

namespace {

// Date offsets are in seconds, so 30 * day is 2592000.
constexpr double day = 86400;

} // namespace

UpdateTestFeed::UpdateTestFeed(Date now) : now(now) {}

UpdateTrustRoots UpdateTestFeed::roots() const
{
    return {{UpdateRootKey {root.publicKey(), now.addingSeconds(-365 * day), now.addingSeconds(365 * day)}}, 1};
}

UpdateVerifier UpdateTestFeed::verifier() const
{
    return {roots(), "stable", now};
}

UpdateKeyset::ReleaseKey UpdateTestFeed::releaseKeyEntry(const UpdateTestKey& key, Date notBefore, Date notAfter)
{
    return {key.keyID(), key.publicKey().rawRepresentation, notBefore, notAfter};
}

UpdateKeyset UpdateTestFeed::keyset() const
{
    // The values go by position and must follow the field order of UpdateKeyset. The purpose text
    // matches the one keysetDocument() puts on the envelope.
    return {
        std::string(UpdateEnvelope::purposeText(UpdateEnvelope::Purpose::keyset)),
        1,
        1,
        now,
        now.addingSeconds(30 * day),
        {releaseKeyEntry(releaseKey, now.addingSeconds(-365 * day), now.addingSeconds(365 * day))},
        {},
    };
}

UpdateReleaseManifest UpdateTestFeed::manifest(std::vector<UpdateRelease> releases) const
{
    // This expires well before the keyset: at `now` plus 8 days the manifest is out of date while
    // the keyset still has 22 days left.
    return {
        std::string(UpdateEnvelope::purposeText(UpdateEnvelope::Purpose::release)),
        1,
        1,
        now,
        now.addingSeconds(7 * day),
        "stable",
        std::move(releases),
    };
}

UpdateRelease UpdateTestFeed::release(std::string_view version)
{
    // Just the version follows the argument, which must parse. The URL, size and digest are fixed
    // and describe no real archive, so UpdateTestRelease::release() replaces them.
    return {
        "linux",
        "x86_64",
        *UpdateVersion::parse(version),
        *UpdateVersion::parse("1.0.0+1"),
        *UpdateOSVersion::parse("6.1"),
        1,
        UpdateIdentity {"app.tarvik", "TEAM123456", std::nullopt, std::nullopt},
        {"mac-app-zip", *UpdateURL::parse("https://updates.example.test/archives/tarvik-2.0.0.zip"), 52428800,
         std::string(64, 'a')},
    };
}

UpdateHost UpdateTestFeed::host()
{
    // Platform, architecture, identity and archive kind repeat those in release(); change them
    // together.
    return {
        "linux",
        "x86_64",
        *UpdateVersion::parse("1.0.0+1"),
        *UpdateOSVersion::parse("6.1"),
        UpdateIdentity {"app.tarvik", "TEAM123456", std::nullopt, std::nullopt},
        1,
        "mac-app-zip",
    };
}

UpdateEnvelope UpdateTestFeed::envelope(std::string_view purpose, Data payload, const std::vector<const UpdateTestKey*>& signers,
                                        std::int64_t schema)
{
    UpdateEnvelope envelope {std::string(purpose), schema, std::move(payload), {}};
    // The message is made from the envelope's payload because the argument has been moved from by
    // now. With no signers the envelope stays unsigned, and a signer listed twice signs twice.
    const auto message = UpdateEnvelope::message(envelope.purpose, schema, envelope.payload);
    for (const auto* signer : signers)
        envelope.signatures.push_back({signer->keyID(), signer->sign(message)});
    return envelope;
}

Data UpdateTestFeed::bytes(const UpdateEnvelope& envelope)
{
    const auto text = envelope.encode();
    return Data(text.begin(), text.end());
}

Data UpdateTestFeed::payload(const Json& record)
{
    const auto text = UpdateJSON::encode(record);
    return Data(text.begin(), text.end());
}

Data UpdateTestFeed::keysetDocument(const UpdateKeyset& keyset) const
{
    return bytes(envelope(UpdateEnvelope::purposeText(UpdateEnvelope::Purpose::keyset), payload(keyset.toJson()), {&root}));
}

Data UpdateTestFeed::releaseDocument(const UpdateReleaseManifest& manifest) const
{
    return bytes(
        envelope(UpdateEnvelope::purposeText(UpdateEnvelope::Purpose::release), payload(manifest.toJson()), {&releaseKey}));
}

} // namespace tarvik
