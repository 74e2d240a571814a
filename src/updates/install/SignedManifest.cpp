/*
 * Rebuilds the text and messages that were signed and decides whether an app folder still matches
 * them. checkSignature reads the manifest and follows the chain from the anchor to the team key to
 * the text; check() then lists the folder again and compares, while signingInformation stops
 * before that costly step. verifyCandidate uses the short form for the installed app and the full
 * one for its replacement. ManifestSigner shares describeItems, signedText and the message
 * builders, so a change to their output invalidates manifests signed earlier.
 */
#include "updates/install/SignedManifest.h"

#include "foundation/Base64.h"
#include "foundation/Json.h"
#include "updates/UpdateDigest.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace tarvik::SignedManifest {

namespace fs = std::filesystem;

namespace {

// 64 MiB, or 67,108,864 bytes; it bounds what readManifest loads into memory before any signature
// has been checked.
constexpr std::size_t manifestLimit = 64 * 1024 * 1024;

std::optional<Json> readManifest(const fs::path& bundle)
{
    const fs::path file = bundle / manifestPath;
    struct stat info {};
    // lstat does not follow a link, so a manifest that is itself a link reads as none. A file of
    // exactly the limit is still read.
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > manifestLimit)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    const std::string text {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        Json manifest = json::decode(text);
        if (!manifest.is_object())
            return std::nullopt;
        return manifest;
    } catch (const std::exception&) {
        // fallback: a manifest that does not read is none: the bundle reads as unsigned.
        return std::nullopt;
    }
}

std::optional<Data> dataField(const Json& object, const char* key)
{
    try {
        return json::getOptional<Data>(object, key);
    } catch (const std::exception&) {
        // fallback: a field of another type is no field; the caller reads that as unsigned.
        return std::nullopt;
    }
}

} // namespace

bool isPlainToken(std::string_view text)
{
    // The emptiness test is needed because all_of is true for an empty range. Explicit ranges keep
    // the answer independent of the locale.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
}

std::string Failure::description() const
{
    switch (failureKind) {
    case Kind::invalid:
        return "invalid(" + std::to_string(systemStatus) + ")";
    case Kind::unsignedApp:
        return "unsigned";
    case Kind::requirementMismatch:
        return "requirementMismatch";
    case Kind::notNotarized:
        break;
    }
    return "notNotarized";
}

Json describeItems(const fs::path& bundle)
{
    std::vector<fs::path> paths;
    for (fs::recursive_directory_iterator it(bundle), end; it != end; ++it) {
        const fs::path relative = it->path().lexically_relative(bundle);
        // The manifest cannot list its own digest, since writing the digest would change it.
        if (relative != fs::path(manifestPath))
            paths.push_back(relative);
    }
    // Directory iteration has no fixed order, while the comparison in check() depends on the
    // array's order. Sorting whole strings puts "a-b" before "a/b", because '-' is 0x2D and '/' is
    // 0x2F; comparing paths piece by piece would reverse them and break existing manifests.
    std::sort(paths.begin(), paths.end(), [](const fs::path& a, const fs::path& b) { return a.string() < b.string(); });
    Json items = Json::array();
    for (const auto& relative : paths) {
        const fs::path item = bundle / relative;
        struct stat info {};
        // lstat describes a link itself, so its target is recorded and what it points to is not
        // hashed in its place.
        if (::lstat(item.c_str(), &info) != 0)
            throw fs::filesystem_error("lstat", item, std::error_code(errno, std::generic_category()));
        Json entry = Json::object();
        entry["path"] = relative.string();
        if (S_ISLNK(info.st_mode)) {
            entry["type"] = "link";
            entry["target"] = fs::read_symlink(item).string();
        } else if (S_ISDIR(info.st_mode)) {
            entry["type"] = "folder";
            // The mask drops the file type and keeps the permissions with the set-user-ID,
            // set-group-ID and sticky bits: 0755 is stored as 493 and 04755 as 2541.
            entry["mode"] = info.st_mode & 07777;
        } else if (S_ISREG(info.st_mode)) {
            entry["type"] = "file";
            entry["mode"] = info.st_mode & 07777;
            entry["size"] = static_cast<std::int64_t>(info.st_size);
            entry["sha256"] = UpdateDigest::sha256Hex(item);
        } else {
            // Sockets, pipes and devices are listed without details, so one added after signing
            // still makes the lists differ.
            entry["type"] = "other";
        }
        items.push_back(std::move(entry));
    }
    return items;
}

std::string signedText(const Json& manifest)
{
    // Works on a copy, so the caller's signature and ticket stay. Any other top-level field
    // remains in the text and is therefore covered by the signature; the file's own spacing is
    // not, because the text is encoded anew.
    Json body = manifest;
    body.erase("signature");
    body.erase("notarization");
    return json::encodeSortedPretty(body);
}

std::string teamCertificateMessage(std::string_view team, const UpdatePublicKey& teamKey)
{
    // The zero bytes mark where the team ends and the key begins; for "T3AM" the key follows 26 +
    // 1 + 4 + 1 = 32 bytes. They are appended as characters because the literal "\0" would append
    // nothing.
    std::string message = "tarvik team certificate v1";
    message += '\0';
    message += team;
    message += '\0';
    message.append(teamKey.rawRepresentation.begin(), teamKey.rawRepresentation.end());
    return message;
}

std::string notarizationMessage(std::string_view signedManifestDigest)
{
    // The anchor signs certificates too, so the different opening words keep one kind of signature
    // from passing as the other.
    std::string message = "tarvik notarization v1";
    message += '\0';
    message += signedManifestDigest;
    return message;
}

namespace {

// The certificate and the signature of the folder's manifest, without its items: the status, and
// the manifest's signer and the signed text when they verify.
std::int32_t checkSignature(const fs::path& bundle, const UpdatePublicKey& anchor, Signer& signer, Json& listed, std::string& text)
{
    const auto manifest = readManifest(bundle);
    if (!manifest)
        return statusUnsigned;
    std::string identifier;
    std::string team;
    try {
        identifier = json::get<std::string>(*manifest, "identifier");
        team = json::get<std::string>(*manifest, "team");
        listed = manifest->at("files");
    } catch (const std::exception&) {
        // fallback: a manifest without these fields is unsigned: that status is the answer.
        return statusUnsigned;
    }
    const auto teamKey = dataField(*manifest, "teamKey");
    const auto certificate = dataField(*manifest, "teamCertificate");
    const auto signature = dataField(*manifest, "signature");
    if (!teamKey || !certificate || !signature)
        return statusUnsigned;
    const UpdatePublicKey key {*teamKey};
    try {
        text = signedText(*manifest);
    } catch (const std::exception&) {
        // fallback: text that cannot be made cannot have been signed: that status is the answer.
        return statusSignatureFailed;
    }
    // The anchor vouches for the pair of team and key, then that key vouches for the text. The
    // second test means nothing without the first, as the key comes from the manifest itself.
    if (!anchor.verifies(*certificate, teamCertificateMessage(team, key)) || !key.verifies(*signature, text))
        return statusSignatureFailed;
    const auto ticket = dataField(*manifest, "notarization");
    // The signer is filled in after both signatures verify, so a failing status leaves it
    // unchanged. A missing or wrong ticket is no failure here: it just leaves notarized false.
    signer.identifier = identifier;
    signer.team = team;
    signer.notarized = ticket && anchor.verifies(*ticket, notarizationMessage(UpdateDigest::sha256Hex(std::string_view(text))));
    return statusOK;
}

} // namespace

std::int32_t check(const fs::path& bundle, const UpdatePublicKey& anchor, Signer* signer)
{
    Signer found;
    Json listed;
    std::string text;
    // The signatures come first, so a folder that fails them is refused without hashing its files.
    if (const std::int32_t status = checkSignature(bundle, anchor, found, listed, text); status != statusOK)
        return status;
    try {
        // Compared as sorted text: the manifest on disk has its keys in sorted order.
        if (json::encodeSortedPretty(describeItems(bundle)) != json::encodeSortedPretty(listed))
            return statusResourceModified;
    } catch (const std::exception&) {
        // fallback: items that cannot be listed do not match the manifest: that status is the answer.
        return statusResourceModified;
    }
    if (signer)
        *signer = std::move(found);
    return statusOK;
}

std::int32_t signingInformation(const fs::path& bundle, const UpdatePublicKey& anchor, Signer& signer)
{
    Json listed;
    std::string text;
    return checkSignature(bundle, anchor, signer, listed, text);
}

std::optional<std::string> teamIdentifier(const fs::path& bundle, const UpdatePublicKey& anchor)
{
    Signer signer;
    if (signingInformation(bundle, anchor, signer) != statusOK)
        return std::nullopt;
    return signer.team;
}

bool isValidlySigned(const fs::path& bundle, std::string_view team, std::string_view identifier, const UpdatePublicKey& anchor)
{
    if (!isPlainToken(team) || !isPlainToken(identifier))
        return false;
    Signer signer;
    return check(bundle, anchor, &signer) == statusOK && signer.team == team && signer.identifier == identifier;
}

void verifyCandidate(const fs::path& candidate, const fs::path& installed, bool requireNotarized, const UpdatePublicKey& anchor)
{
    // The installed app's requirement is what its signature says, as the platform reads a
    // designated requirement without checking the app's files: a changed file in the installed
    // app does not keep an intact update from replacing it.
    Signer requirement;
    const std::int32_t installedStatus = signingInformation(installed, anchor, requirement);
    // An unsigned installed app gets its own kind, whereas an unsigned candidate is reported below
    // as invalid with statusUnsigned.
    if (installedStatus == statusUnsigned)
        throw Failure(Failure::Kind::unsignedApp);
    if (installedStatus != statusOK)
        throw Failure(Failure::Kind::invalid, installedStatus);
    Signer signer;
    const std::int32_t status = check(candidate, anchor, &signer);
    if (status != statusOK)
        throw Failure(Failure::Kind::invalid, status);
    if (signer.team != requirement.team || signer.identifier != requirement.identifier)
        throw Failure(Failure::Kind::requirementMismatch);
    // The ticket is asked of the candidate alone; whether the installed app was notarized plays no
    // part.
    if (requireNotarized && !signer.notarized)
        throw Failure(Failure::Kind::notNotarized);
}

} // namespace tarvik::SignedManifest
