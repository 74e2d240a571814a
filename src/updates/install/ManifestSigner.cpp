/*
 * Builds the signed manifest inside an app folder and rewrites it when a ticket is added. sign()
 * lists the items, signs the resulting text and may attach a ticket at once; notarize() attaches
 * one later, from the manifest on disk. Both take the ticket's digest from
 * SignedManifest::signedText, so it covers the same text either way.
 */
#include "updates/install/ManifestSigner.h"

#include "foundation/Json.h"
#include "updates/UpdateDigest.h"
#include "updates/install/SignedManifest.h"

#include "updates/UpdateFileError.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tarvik {

namespace fs = std::filesystem;

namespace {

void writeManifest(const fs::path& file, const Json& manifest)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << json::encodeSortedPretty(manifest);
    // Flushing first makes a failed write of buffered data show in the stream state tested next; a
    // failed open shows there too.
    out.flush();
    if (!out)
        throw fs::filesystem_error("write", file, std::make_error_code(std::errc::io_error));
}

} // namespace

void ManifestSigner::notarize(const fs::path& bundle, const Sign& notarizeWithAnchor)
{
    const fs::path manifestFile = bundle / SignedManifest::manifestPath;
    std::ifstream in(manifestFile, std::ios::binary);
    if (!in)
        throw UpdateFileError(errno != 0 ? errno : ENOENT, manifestFile);
    Json manifest = json::decode(std::string {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    const std::string text = SignedManifest::signedText(manifest);
    manifest.erase("notarization");
    json::put(manifest, "notarization", notarizeWithAnchor(SignedManifest::notarizationMessage(UpdateDigest::sha256Hex(std::string_view(text)))));
    writeManifest(manifestFile, manifest);
}

void ManifestSigner::sign(const fs::path& bundle) const
{
    const fs::path manifestFile = bundle / SignedManifest::manifestPath;
    // The manifest's folder must exist before describeItems runs: the listing skips the manifest
    // but not its folder, and a folder created afterwards would count as an added item in check().
    fs::create_directories(manifestFile.parent_path());
    Json manifest = Json::object();
    manifest["identifier"] = identifier;
    manifest["team"] = team;
    json::put(manifest, "teamKey", teamKey.rawRepresentation);
    json::put(manifest, "teamCertificate", teamCertificate);
    manifest["files"] = SignedManifest::describeItems(bundle);
    // The signed fields must be complete here: a field added later, other than the signature or
    // ticket, would change the text that check() rebuilds.
    const std::string text = SignedManifest::signedText(manifest);
    json::put(manifest, "signature", signWithTeamKey(text));
    if (notarizeWithAnchor)
        json::put(manifest, "notarization", notarizeWithAnchor(SignedManifest::notarizationMessage(UpdateDigest::sha256Hex(std::string_view(text)))));
    writeManifest(manifestFile, manifest);
}

} // namespace tarvik
