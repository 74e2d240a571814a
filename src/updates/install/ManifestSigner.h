#pragma once

#include "foundation/Data.h"
#include "updates/UpdatePublicKey.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// Signs an app folder: lists every item below it (never following a link) into the manifest the
// helper checks, and signs it with the team's key. The keys stay with the caller: it passes
// functions that sign with them (the signing tool holds the team key; the anchor's holder
// certifies the team key and notarizes).
class ManifestSigner {
public:
    using Sign = std::function<Data(std::string_view message)>;

    std::string identifier;
    std::string team;
    UpdatePublicKey teamKey;
    // The anchor's signature over SignedManifest::teamCertificateMessage(team, teamKey).
    Data teamCertificate;
    Sign signWithTeamKey;
    // When set, the anchor's signature over SignedManifest::notarizationMessage of the signed
    // manifest's digest.
    Sign notarizeWithAnchor;

    // Writes "Contents/_CodeSignature/manifest.json". Throws std::filesystem::filesystem_error or
    // UpdateFileError when the folder cannot be read or the manifest written.
    void sign(const std::filesystem::path& bundle) const;

    // Adds the anchor's ticket to a folder signed already (the anchor's holder notarizes a build
    // its team signed). Throws UpdateFileError or JsonError when the manifest cannot be read or
    // written back.
    static void notarize(const std::filesystem::path& bundle, const Sign& notarizeWithAnchor);
};

} // namespace tarvik
