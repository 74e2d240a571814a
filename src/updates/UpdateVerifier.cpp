#include "updates/UpdateVerifier.h"

#include "updates/UpdateDigest.h"
#include "updates/UpdateEnvelope.h"

#include <algorithm>
#include <map>

namespace tarvik {

namespace {

constexpr std::int64_t supportedSchema = 1;

[[noreturn]] void refuse(UpdateTrustError::Kind kind)
{
    throw UpdateTrustError(kind);
}

std::string payloadDigest(const UpdateEnvelope& envelope)
{
    return UpdateDigest::sha256Hex(envelope.payload);
}

// rollback below the accepted number; equivocation for a different payload under the same number.
void checkProgress(std::int64_t number, std::int64_t accepted, const std::optional<std::string>& acceptedDigest,
                   const std::string& digest)
{
    if (number < accepted)
        refuse(UpdateTrustError::Kind::rollback);
    if (number == accepted && acceptedDigest && *acceptedDigest != digest)
        refuse(UpdateTrustError::Kind::equivocation);
}

} // namespace

void UpdateVerifier::checkWindow(Date issuedAt, Date expiresAt) const
{
    if (issuedAt > now.addingSeconds(futureIssueAllowance))
        refuse(UpdateTrustError::Kind::notYetValid);
    if (!(now < expiresAt))
        refuse(UpdateTrustError::Kind::expired);
}

UpdateVerifiedKeyset UpdateVerifier::verifyKeyset(const Data& document, const UpdateTrustState& state) const
{
    if (roots.keys.empty())
        refuse(UpdateTrustError::Kind::notConfigured);
    const auto envelope = UpdateEnvelope::decode(document);

    std::map<std::string, UpdatePublicKey> rootTable;
    for (const auto& root : roots.keys) {
        if (root.notBefore <= now && now <= root.notAfter)
            rootTable.insert_or_assign(root.publicKey.keyID(), root.publicKey);
    }
    const auto signers = envelope.verifiedKeyIDs(UpdateEnvelope::Purpose::keyset, rootTable);
    // A threshold below one would let an unsigned keyset through; at least one root always signs.
    const auto required = std::max<std::int64_t>(roots.threshold, 1);
    if (static_cast<std::int64_t>(signers.size()) < required)
        refuse(UpdateTrustError::Kind::untrustedSignature);

    auto keyset = envelope.decodePayload<UpdateKeyset>();
    if (keyset.purpose != UpdateEnvelope::purposeText(UpdateEnvelope::Purpose::keyset))
        refuse(UpdateTrustError::Kind::wrongPurpose);
    if (keyset.schema != supportedSchema)
        refuse(UpdateTrustError::Kind::unsupportedSchema);
    checkWindow(keyset.issuedAt, keyset.expiresAt);

    const auto digest = payloadDigest(envelope);
    checkProgress(keyset.version, state.keysetVersion, state.keysetDigest, digest);

    UpdateTrustState next = state;
    next.keysetVersion = keyset.version;
    next.keysetDigest = digest;
    next.revokedKeyIDs.insert(keyset.revoked.begin(), keyset.revoked.end());
    next.keysetEnvelope = document;
    return {std::move(keyset), std::move(next)};
}

UpdateVerifiedFeed UpdateVerifier::verifyRelease(const Data& document, const UpdateVerifiedKeyset& keyset) const
{
    const auto& base = keyset.state;
    const auto envelope = UpdateEnvelope::decode(document);

    std::map<std::string, UpdatePublicKey> releaseTable;
    for (const auto& key : keyset.keyset.keys) {
        if (base.revokedKeyIDs.contains(key.keyID))
            continue;
        if (!(key.notBefore <= now && now <= key.notAfter))
            continue;
        UpdatePublicKey publicKey {key.publicKey};
        if (!publicKey.isUsable() || publicKey.keyID() != key.keyID)
            continue;
        releaseTable.insert_or_assign(key.keyID, std::move(publicKey));
    }
    const auto signers = envelope.verifiedKeyIDs(UpdateEnvelope::Purpose::release, releaseTable);
    if (signers.empty())
        refuse(UpdateTrustError::Kind::untrustedSignature);

    auto manifest = envelope.decodePayload<UpdateReleaseManifest>();
    if (manifest.purpose != UpdateEnvelope::purposeText(UpdateEnvelope::Purpose::release))
        refuse(UpdateTrustError::Kind::wrongPurpose);
    if (manifest.schema != supportedSchema)
        refuse(UpdateTrustError::Kind::unsupportedSchema);
    checkWindow(manifest.issuedAt, manifest.expiresAt);
    if (manifest.channel != channel)
        refuse(UpdateTrustError::Kind::wrongChannel);

    const auto digest = payloadDigest(envelope);
    checkProgress(manifest.sequence, base.releaseSequence, base.releaseDigest, digest);

    UpdateTrustState next = base;
    next.releaseSequence = manifest.sequence;
    next.releaseDigest = digest;
    next.releaseEnvelope = document;
    return {keyset.keyset, std::move(manifest), std::move(next)};
}

} // namespace tarvik
