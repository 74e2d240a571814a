#pragma once

#include "foundation/Data.h"
#include "foundation/Date.h"
#include "updates/UpdateTrustRoots.h"
#include "updates/UpdateTrustState.h"
#include "updates/UpdateVerifiedFeed.h"
#include "updates/UpdateVerifiedKeyset.h"

#include <string>

namespace tarvik {

// Decides whether a fetched keyset and release manifest are genuine, current and not older than
// what the given trust state has accepted. Root keys sign the keyset, the keyset's release keys
// sign the manifest. A pure decision: it reads, keeps and stores nothing; the caller saves the
// returned state. Every refusal is an UpdateTrustError.
struct UpdateVerifier {
    UpdateTrustRoots roots;
    std::string channel;
    // Every time rule is judged at this instant, read once from the caller's clock.
    Date now;

    // Refusals in this order: notConfigured (no roots, before the document is looked at),
    // tooLarge, malformed("envelope"), wrongPurpose, unsupportedSchema, untrustedSignature,
    // malformed("UpdateKeyset"), wrongPurpose, unsupportedSchema, notYetValid, expired, rollback,
    // equivocation.
    UpdateVerifiedKeyset verifyKeyset(const Data& document, const UpdateTrustState& state) const;

    // Works from the state inside `keyset`, never an older one. Refusals: tooLarge,
    // malformed("envelope"), wrongPurpose, unsupportedSchema, untrustedSignature,
    // malformed("UpdateReleaseManifest"), wrongPurpose, unsupportedSchema, notYetValid, expired,
    // wrongChannel, rollback, equivocation.
    UpdateVerifiedFeed verifyRelease(const Data& document, const UpdateVerifiedKeyset& keyset) const;

    // Allowed clock skew for a document's issue time.
    static constexpr double futureIssueAllowance = 86400;
    // notYetValid when issued more than a day after now, else expired unless now < expiresAt.
    void checkWindow(Date issuedAt, Date expiresAt) const;
};

} // namespace tarvik
