#pragma once

#include "foundation/Error.h"
#include "foundation/JsonFwd.h"
#include "updates/UpdatePublicKey.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// Code signing as the update helper checks it: an app folder carries a manifest of every item in
// it ("Contents/_CodeSignature/manifest.json": path, type, mode, size and SHA-256, or a link's
// target), signed with Ed25519 by its team's key; the team key is certified by the built-in anchor
// key (a build setting), and a notarized build also carries the anchor's ticket over the signed
// manifest. A folder is validly signed only when the certificate, the signature and every item
// agree, with nothing missing and nothing added. Nothing here writes, caches or logs.
namespace SignedManifest {

inline constexpr const char* manifestPath = "Contents/_CodeSignature/manifest.json";

// The statuses an invalid signature reports, named after the checks that fail.
enum Status : std::int32_t {
    statusOK = 0,
    statusUnsigned = -67062,         // no readable manifest
    statusSignatureFailed = -67061,  // certificate or signature does not verify
    statusResourceModified = -67054, // an item differs from, is missing from or is not in the manifest
    statusRequirementFailed = -67050,
};

class Failure : public Error {
public:
    // `unsignedApp` is the installed app without a signature ("unsigned" is a C++ keyword).
    enum class Kind { invalid,
                      unsignedApp,
                      requirementMismatch,
                      notNotarized };

    explicit Failure(Kind kind, std::int32_t status = 0) : failureKind(kind), systemStatus(status) {}
    Kind kind() const { return failureKind; }
    std::int32_t status() const { return systemStatus; }
    std::string description() const override;

    friend bool operator==(const Failure& a, const Failure& b)
    {
        return a.failureKind == b.failureKind && (a.failureKind != Kind::invalid || a.systemStatus == b.systemStatus);
    }

private:
    Kind failureKind;
    std::int32_t systemStatus;
};

// What a valid signature says about its folder.
struct Signer {
    std::string identifier;
    std::string team;
    bool notarized = false;
};

// The folder's signer when its signature is valid under `anchor`; otherwise the status.
std::int32_t check(const std::filesystem::path& bundle, const UpdatePublicKey& anchor, Signer* signer = nullptr);

// A team or identifier the checks accept: ASCII letters, digits, "." and "-", not empty.
bool isPlainToken(std::string_view text);

// What the folder's signature says, read as the platform copies signing information: the manifest's
// certificate and signature are checked, its items are not (so nothing is hashed). The status, with
// `signer` filled in when it is statusOK.
std::int32_t signingInformation(const std::filesystem::path& bundle, const UpdatePublicKey& anchor, Signer& signer);

// The signing team from the signing information; none for an unsigned folder or one whose
// certificate or signature does not verify. A folder whose items changed keeps its team.
std::optional<std::string> teamIdentifier(const std::filesystem::path& bundle, const UpdatePublicKey& anchor);
// Validly signed by `team` as `identifier`. Both must be ASCII letters, digits, "." and "-".
bool isValidlySigned(const std::filesystem::path& bundle, std::string_view team, std::string_view identifier,
                     const UpdatePublicKey& anchor);
// The candidate may replace the installed app: it is validly signed by the installed app's team
// under its identifier and, when asked, notarized. Throws Failure.
void verifyCandidate(const std::filesystem::path& candidate, const std::filesystem::path& installed, bool requireNotarized,
                     const UpdatePublicKey& anchor);

// Every item below the folder in path order, as the manifest lists it ("path", "type": "folder",
// "file", "link" or "other", "mode", "size" and "sha256" of a file, "target" of a link); the
// manifest itself is left out. Throws std::filesystem::filesystem_error or UpdateFileError.
Json describeItems(const std::filesystem::path& bundle);

// The text the team key signs: the manifest without its signature and ticket, sorted and indented.
std::string signedText(const Json& manifest);

// The bytes the anchor signs to certify a team key, and to notarize a signed manifest.
std::string teamCertificateMessage(std::string_view team, const UpdatePublicKey& teamKey);
std::string notarizationMessage(std::string_view signedManifestDigest);

} // namespace SignedManifest
} // namespace tarvik
