/*
 * Makes an app folder on disk, signs it, packs it into a zip held in memory, and describes that
 * archive in a release record and an install request. The steps feed each other: zip() packs the
 * signature files as they stand, release() takes size and digest from the zip's bytes, and
 * request() takes its file name from that digest. Changing the app after signing therefore calls
 * for sign() again, then a new zip and release.
 */
#include "updates/testing/UpdateTestRelease.h"

#include "updates/UpdateDigest.h"
#include "updates/UpdateHost.h"
#include "updates/install/SignedManifest.h"
#include "updates/install/ManifestSigner.h"
#include "updates/testing/UpdateTestFolder.h"

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tarvik {

namespace fs = std::filesystem;

void UpdateTestRelease::makeApp(const fs::path& app, const UpdateVersion& version, std::string_view program) const
{
    // The content is JSON despite the file's name. The identifier is inserted unescaped, so it
    // must not hold quotes or backslashes.
    UpdateTestFolder::put(app / "Contents" / "Info.plist",
                          "{\"CFBundleIdentifier\": \"" + identifier + "\", \"CFBundleShortVersionString\": \"" + version.marketing() + "\", \"CFBundleVersion\": \"" + std::to_string(version.build) + "\"}");
    UpdateTestFolder::put(app / "Contents" / "MacOS" / "tarvik", program);
    ::chmod((app / "Contents" / "MacOS" / "tarvik").c_str(), 0755);
    // Resources vary with the program too: for "new", r3.txt holds "new3". Two builds with
    // different programs thus differ in these files as well.
    for (int i = 0; i < 20; ++i)
        UpdateTestFolder::put(app / "Contents" / "Resources" / ("r" + std::to_string(i) + ".txt"), std::string(program) + std::to_string(i));
    // The target is relative to Contents, so the link still resolves after the app folder is
    // moved. Creating it throws when it already exists, so makeApp() needs a folder without one.
    fs::create_symlink("Resources/r0.txt", app / "Contents" / "current");
    // Signing comes last, once everything it has to cover is in place.
    sign(app);
}

void UpdateTestRelease::sign(const fs::path& app) const
{
    ManifestSigner signer;
    signer.identifier = identifier;
    signer.team = team;
    signer.teamKey = teamKey.publicKey();
    // The anchor vouches for the pairing of team name and team key, so changing either one needs a
    // new certificate.
    signer.teamCertificate = anchor.sign(SignedManifest::teamCertificateMessage(team, teamKey.publicKey()));
    signer.signWithTeamKey = [this](std::string_view message) { return teamKey.sign(message); };
    signer.notarizeWithAnchor = [this](std::string_view message) { return anchor.sign(message); };
    signer.sign(app);
}

std::string UpdateTestRelease::zip(const fs::path& folder)
{
    // Declared before the writer so that it outlives it: the writer holds a pointer to this string
    // and may still append while being freed.
    std::string out;
    const std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(), archive_write_free);
    archive_write_set_format_zip(writer.get());
    // libarchive passes finished output here in pieces, and the returned count tells it that the
    // whole piece was taken.
    const auto append = [](archive*, void* data, const void* bytes, size_t size) -> la_ssize_t {
        static_cast<std::string*>(data)->append(static_cast<const char*>(bytes), size);
        return static_cast<la_ssize_t>(size);
    };
    if (archive_write_open(writer.get(), &out, nullptr, append, nullptr) != ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(writer.get()));
    std::vector<fs::path> items;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        items.push_back(item.path());
    // Directory iteration has no fixed order. Sorting makes the archive's order repeatable and
    // puts a folder ahead of what it holds.
    std::sort(items.begin(), items.end());
    const fs::path& base = folder;
    for (const auto& item : items) {
        // lstat describes a link itself; stat would report its target and the link would be stored
        // as a file.
        struct stat info {};
        ::lstat(item.c_str(), &info);
        const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), archive_entry_free);
        // Names start below `folder`: zipping "/x" with "/x/A.app/Contents" in it gives
        // "A.app/Contents/". To get the app folder as the top entry, pass its parent.
        std::string name = item.lexically_relative(base).string();
        std::string contents;
        if (S_ISDIR(info.st_mode)) {
            name += "/";
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
        } else if (S_ISLNK(info.st_mode)) {
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_symlink(entry.get(), fs::read_symlink(item).c_str());
        } else {
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            contents = UpdateTestFolder::contents(item);
            // The size has to be set before the header is written. extract() counts a missing size
            // as 0 and refuses data beyond it.
            archive_entry_set_size(entry.get(), static_cast<la_int64_t>(contents.size()));
        }
        archive_entry_set_pathname_utf8(entry.get(), name.c_str());
        archive_entry_set_perm(entry.get(), info.st_mode & 0777);
        // A fixed time instead of the file's own, so the moment a test runs doesn't change the
        // archive.
        archive_entry_set_mtime(entry.get(), 1700000000, 0);
        if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK)
            throw std::runtime_error(archive_error_string(writer.get()));
        if (!contents.empty())
            archive_write_data(writer.get(), contents.data(), contents.size());
    }
    // Closing writes the zip's central directory, which extract() reads by, so `out` is complete
    // only after this.
    archive_write_close(writer.get());
    return out;
}

UpdateRelease UpdateTestRelease::release(const UpdateVersion& version, std::string_view archive, std::string_view url) const
{
    // Fields not set below keep the feed's defaults, among them the archive kind and the 1.0.0+1
    // version.
    UpdateRelease release = UpdateTestFeed::release();
    release.platform = std::string(UpdateHost::currentPlatform());
    release.architecture = std::string(UpdateHost::currentArchitecture());
    release.version = version;
    release.identity = UpdateIdentity {identifier, team, std::nullopt, std::nullopt};
    // Lower than the feed's 6.1, so a machine on 5.15, for example, still qualifies.
    release.minimumOS = *UpdateOSVersion::parse("1.0");
    release.artifact.url = *UpdateURL::parse(url);
    release.artifact.size = static_cast<std::int64_t>(archive.size());
    release.artifact.sha256 = UpdateDigest::sha256Hex(archive);
    return release;
}

InstallRequest UpdateTestRelease::request(const UpdateRelease& release, bool relaunch, Date createdAt, std::int32_t pid) const
{
    InstallRequest request;
    request.nonce = "n0nce-" + release.version.description();
    request.appPID = pid;
    request.version = release.version;
    // Names the staged file but doesn't create it; the caller has to put the archive there.
    request.artifactFileName = release.artifact.sha256 + ".zip";
    request.artifactSHA256 = release.artifact.sha256;
    request.keysetEnvelope = keysetDocument();
    // The manifest lists this release alone. Both documents come from the same feed, so the keyset
    // names the key that signs the manifest.
    request.releaseEnvelope = releaseDocument({release});
    request.relaunch = relaunch;
    request.createdAt = createdAt;
    return request;
}

} // namespace tarvik
