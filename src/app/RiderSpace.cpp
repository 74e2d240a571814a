/*
 * Turns a rider's id or profile into the places that hold the rider's data, and empties those
 * places again. The id is first cleaned into a name that can serve as a file name, and the
 * settings suite, keychain prefix and folder are all derived from that one name. Profiles without
 * a space of their own get the shared one, which has neither suite name nor folder. Erasing relies
 * on this: a missing folder selects the shared branch, a present one the rider branch. It works
 * from courses to keychain to settings and files, and an exception ends it on the spot.
 */
#include "app/RiderSpace.h"

#include "foundation/FailureNote.h"
#include "foundation/Sha256.h"

#include "app/RiderProfile.h"
#include "app/RiderSpaceError.h"
#include "storage/CachedSecureStringStore.h"
#include "storage/ListableSecureStringStore.h"
#include "storage/ScopedSecureStringStore.h"
#include "diagnostics/AppInfo.h"
#include "ride/courses/CustomCourses.h"
#include "ride/courses/LocalRiderProfileRepository.h"

#include <QChar>
#include <QList>
#include <QString>

#include <openssl/evp.h>

#include <array>
#include <system_error>

namespace tarvik {

namespace fs = std::filesystem;

namespace {

// This key and the next are removed by name in erase, so they go even when the keychain cannot
// list its items.
constexpr std::string_view sessionKey = "velmora_session_v1";
constexpr std::string_view signInLinkKey = "velmora_sign_in_link_v1";
// Matched with starts_with, so the bare prefix counts as a match while "trainingpeaks_synced",
// without the last underscore, does not.
constexpr std::string_view trainingPeaksSyncedPrefix = "trainingpeaks_synced_";
// SQLite may keep "-wal" and "-shm" files beside the database, which is why eraseLegacyRideFiles
// looks for those names too.
constexpr std::string_view rideDatabase = "velmora_rides.db";

// "velmora.rider." + id′ + ".sqlite" must fit one file name of 255 bytes.
constexpr std::size_t longestCleanedID = 255 - 14 - 7;

std::string shortDigest(std::string_view text)
{
    // Sixteen hex digits tell ids apart well enough and keep suite names short.
    const auto sum = Sha256::of(text);
    // Eight of the 32 digest bytes, two digits for each.
    return Sha256::hex(std::span(sum).first(8));
}

// Looks at the path itself without following a symbolic link, so a link whose target is gone still
// counts as present and gets removed.
bool pathExists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

void removeFile(const fs::path& path)
{
    std::error_code ec;
    // A file that is already gone is no error for remove, so only a real failure, such as a folder
    // that is not empty, is thrown.
    fs::remove(path, ec);
    if (ec)
        throw RiderSpaceError::removalFailed(path, ec);
}

// The keychain store under a rider's scoped view, when it can list its items.
ListableSecureStringStore* listableBase(const ScopedSecureStringStore& scoped)
{
    // The usual nesting is scoped view, caching store, keychain. At most one caching layer is
    // taken off, and a base that is listable without one is found as well. The result is null when
    // the store underneath cannot list, and it does not own the store it points to.
    SecureStringStore* base = scoped.base().get();
    if (auto* cached = dynamic_cast<CachedSecureStringStore*>(base))
        base = cached->base().get();
    return dynamic_cast<ListableSecureStringStore*>(base);
}

// Every keychain item of the rider, removed through the scoped view so that the caching store
// learns of each removal.
void removePrefixedItems(SecureStringStore& secure)
{
    // The shared space's store is not a scoped view, so nothing happens for it. That keeps the
    // registry and other riders' items, which lie in the same keychain, out of reach.
    auto* scoped = dynamic_cast<ScopedSecureStringStore*>(&secure);
    if (!scoped)
        return;
    auto* listable = listableBase(*scoped);
    if (!listable)
        return;
    const auto& prefix = scoped->prefix();
    // allKeys returns its own vector, so removing during the loop does not disturb it. The listed
    // names are complete while the scoped view adds the prefix itself, so the prefix is cut off
    // first: "rider.ana.x_v1" is removed as "x_v1".
    for (const auto& key : listable->allKeys())
        if (std::string_view(key).starts_with(prefix))
            scoped->remove(std::string_view(key).substr(prefix.size()));
}

// Whether `folder` is not one rider's own: the riders folder itself (which holds every rider),
// the data folder, or a path without a last name of its own ("Riders/", "Riders/x/..").
bool isSharedFolder(const fs::path& folder, const RiderSpace::Folders& folders)
{
    // Works on the text alone, without touching the disk. "Riders/x/.." and "Riders/." both become
    // "Riders/", which has no file name and is refused below.
    const auto normal = folder.lexically_normal();
    if (!normal.has_filename() || normal.filename() == "." || normal.filename() == "..")
        return true;
    // Without a data folder there is nothing to compare with, so the check of the last name
    // decides alone.
    if (!folders.applicationSupport)
        return false;
    // Drops a trailing slash, since "data/" and "data" would otherwise compare as different paths.
    auto trimmed = [](fs::path path) {
        path = path.lexically_normal();
        return path.has_filename() ? path : path.parent_path();
    };
    const auto support = trimmed(*folders.applicationSupport);
    return normal == support || normal == trimmed(support / RiderSpace::ridersFolder);
}

void eraseLegacyRideFiles(const RiderSpace::Folders& folders)
{
    // Folders that are absent are left out, so between none and three places are searched for the
    // database.
    std::vector<fs::path> candidates;
    if (folders.applicationSupport)
        candidates.push_back(*folders.applicationSupport);
    if (folders.library)
        candidates.push_back(*folders.library / "LocalDatabase");
    if (folders.documents)
        candidates.push_back(*folders.documents);
    for (const auto& folder : candidates) {
        for (std::string_view suffix : {"", "-wal", "-shm"}) {
            const auto file = folder / (std::string(rideDatabase) + std::string(suffix));
            if (pathExists(file))
                removeFile(file);
        }
    }
    // A missing data folder means there are no ride files. Opening an iterator on it would report
    // an error instead and turn an empty space into a failed erase.
    if (!folders.applicationSupport || !pathExists(*folders.applicationSupport))
        return;
    std::error_code ec;
    fs::directory_iterator entries(*folders.applicationSupport, ec);
    if (ec)
        throw RiderSpaceError::removalFailed(*folders.applicationSupport, ec);
    // The paths are collected first and removed after the walk, because it is unspecified whether
    // a directory iterator notices entries removed while it runs.
    std::vector<fs::path> rideFiles;
    for (auto it = entries; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            throw RiderSpaceError::removalFailed(*folders.applicationSupport, ec);
        const auto name = it->path().filename().string();
        // Nothing is required between the two parts: "ride_.dat" matches, "ride_2.dat.bak" does
        // not. The iterator is not recursive, so riders' folders below are not searched.
        if (name.starts_with("ride_") && name.ends_with(".dat"))
            rideFiles.push_back(it->path());
    }
    // A failed increment turns the iterator into the end iterator, which leaves the loop before
    // the check inside it runs. Without this check a listing that broke off would pass for a
    // complete one.
    if (ec)
        throw RiderSpaceError::removalFailed(*folders.applicationSupport, ec);
    for (const auto& file : rideFiles)
        removeFile(file);
}

} // namespace

RiderSpace::Folders RiderSpace::Folders::user()
{
    // An empty data folder means storage is off.
    const auto& data = AppInfo::dataDirectory();
    // Library and documents are absent here, so with these folders the shared ride files are
    // looked for in the data folder only.
    return Folders {data.empty() ? std::nullopt : std::optional(data), std::nullopt, std::nullopt};
}

const std::vector<std::string>& RiderSpace::secureKeys()
{
    // Built on the first call and kept for the rest of the program, so callers may hold on to the
    // reference.
    static const std::vector<std::string> keys {std::string(sessionKey), std::string(signInLinkKey)};
    return keys;
}

// Erasing the shared space removes exactly these names plus the prefixed ones, so a key of the
// legacy rider that is not listed here outlives the erase. RiderSpaceTest checks the count and
// several positions, so an added key means a change there too.
const std::vector<std::string>& RiderSpace::legacyKeys()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> list {
            "ftp_history_v1",
            "ftp_history_v1.corruptBackup",
            "ftp_history_v1.account",
            "ftp_history_v1.editedBeforeAccount",
            "training_zones_v1",
            "training_zones_v1.edits",
            "user_workouts_v1",
            "user_workouts_v1.edits",
            "imported_workouts_v1",
            "imported_workouts_v1.edits",
            "scheduled_workouts_v1",
            "scheduled_workouts_v1.edits",
            "velmora.riderWeightKG",
            "velmora.riderDetails.v1",
            "velmora.onboardingCompleted.v1",
            "velmora.profileSyncPending",
            "velmora.weightSyncPending",
            "velmora.profilePulledAccount",
            "library_cache_v1",
            "intervals_connected_v1",
            "intervals_zwo_cache_v1",
            "velmora_outbox_v1",
            "intervals_upload_queue_v1",
            "velmora.activeRideSession",
            "velmora.rideRouteID",
            "velmora.customCourseIDs",
            "velmora.shiftDifficulty",
            "velmora.hills.climbs",
            "velmora.hills.descents",
            "velmora.hills.steepest",
            "apple_health_enabled_v1",
            "apple_health_queue_v1",
            "apple_health_written_v1",
            "apple_health_attempts_v1",
            "intervals_show_workouts_v1",
            "intervals_auto_upload_v1",
            "velmora_sync_v1",

            "ride.intervalAlerts",
            "ride.world.visible",
            "ride.world.inCard",
            "ride.world.controlsDiscovered",
            "ride.world.cardShowsRoute",
            "ride.world.camera",
            "history.showsCalendar",
            "home.powerTargetWatts",
            "home.summaryPeriod",
            "ride.world.look",
            "ride_page_presets_v1",
            "betaFeatures.enabled",
            "velmora.onboardingReportPending",
            "velmora.analytics.enabled",
            "trainingpeaks_connected_v1",
            "onboarding.firstRideReadyCard",

            "ride.world.withOthers",
            "ride.world.social",
        };
        // Appends positions 55 and 56, after the 55 names written out above.
        for (const char* provider : {"intervals", "trainingpeaks"})
            list.push_back(std::string(provider) + "_profile_pulled_v1");
        // Appends positions 57 to 61, from "intervals_profile_sync_ftp_v1" to
        // "intervals_profile_sync_zones_v1".
        for (const char* field : {"ftp", "weight", "maxHeartRate", "birthday", "zones"})
            list.push_back(std::string("intervals_profile_sync_") + field + "_v1");
        return list;
    }();
    return keys;
}

std::string RiderSpace::cleanedID(std::string_view id)
{
    if (id.empty())
        throw RiderSpaceError::unusableRiderID();
    // The id is judged by whole code points, since a letter outside the basic plane takes two
    // UTF-16 units and neither half would pass as a letter.
    const QString text = QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size()));
    // Invalid UTF-8 decodes to U+FFFD, which is replaced like any other symbol.
    auto codePoints = text.toUcs4();
    for (auto& c : codePoints)
        if (c != '-' && c != '_' && !QChar::isLetterOrNumber(c))
            c = '_';
    std::string cleaned = QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), codePoints.size()).toStdString();
    // The digest is taken from the raw id, not the cleaned one: "a.b" and "a/b" both clean to
    // "a_b" and differ only in what follows. The id "a_b" itself is unchanged and gets no suffix.
    if (cleaned != id)
        cleaned += "-" + shortDigest(id);
    // Counted in bytes and after the suffix. The limit is 255 - 14 - 7 = 234, so 230 dots fail:
    // 230 underscores and 17 bytes of suffix make 247.
    if (cleaned.size() > longestCleanedID)
        throw RiderSpaceError::unusableRiderID();
    return cleaned;
}

RiderSpace RiderSpace::shared(std::shared_ptr<UserDefaultsKeyValueStore> defaults,
                              std::shared_ptr<SecureStringStore> keychain)
{
    RiderSpace space;
    // Copied before the next line moves the pointer away; in the other order the store would be
    // null.
    space.store = defaults;
    space.defaults = std::move(defaults);
    space.secure = std::move(keychain);
    return space;
}

RiderSpace RiderSpace::forRider(std::string_view id, std::shared_ptr<SecureStringStore> keychain,
                                const Folders& folders)
{
    // Comes first, so an unusable id throws before a suite is opened.
    const auto cleaned = cleanedID(id);
    RiderSpace space;
    space.suiteName = std::string(suitePrefix) + cleaned;
    // A suite that cannot be opened fails here rather than falling back to the standard domain,
    // which would mix this rider's settings into the shared rider's.
    space.defaults = UserDefaultsKeyValueStore::suite(*space.suiteName);
    space.store = space.defaults;
    // The closing dot ends the id: the prefix "rider.an." does not match "rider.ana.x". A cleaned
    // id holds no dot itself.
    space.secure = std::make_shared<ScopedSecureStringStore>(std::move(keychain),
                                                             std::string(keyPrefix) + cleaned + ".");
    // Only the path is set; no folder is created here.
    if (folders.applicationSupport)
        space.directory = *folders.applicationSupport / ridersFolder / cleaned;
    return space;
}

RiderSpace RiderSpace::forProfile(const RiderProfile* profile)
{
    // The null check must stand first, as the second condition reads the profile.
    if (!profile || profile->usesLegacyStorage)
        return shared(UserDefaultsKeyValueStore::standard(), CachedSecureStringStore::keychain());
    return forRider(profile->id, CachedSecureStringStore::keychain(), Folders::user());
}

void RiderSpace::erase(const Folders& folders) const
{
    // Refused before anything is removed.
    if (directory && isSharedFolder(*directory, folders))
        throw RiderSpaceError::unusableRiderID();

    // 1. The rider's own courses live in the app-wide course folder.
    std::vector<std::string> courseIDs;
    try {
        // The ids are read from the settings, which a later step removes, so the courses have to
        // go first. After a failed erase the ids are still there for the next attempt.
        courseIDs = LocalRiderProfileRepository {store}.customCourseIDs();
    } catch (...) {
        FailureNote::caught("list the rider's courses");
        // Unreadable ids count as none; the rest of the space is still erased.
    }
    std::optional<fs::path> courseFolder;
    if (folders.applicationSupport)
        courseFolder = *folders.applicationSupport / "Courses";
    // Outside the try block on purpose of order: a course that cannot be deleted ends the erase
    // before the keychain is touched.
    for (const auto& id : courseIDs)
        CustomCourses::deleteCourse(id, courseFolder);

    // 2. Keychain items.
    for (const auto& key : secureKeys())
        secure->remove(key);
    // Runs after the two fixed keys and adds nothing in the shared space or over a keychain that
    // cannot list.
    removePrefixedItems(*secure);

    if (!directory) {
        // 3. The shared space: only the legacy rider's keys; the standard domain stays.
        for (const auto& key : legacyKeys())
            store->remove(key);
        // The full names behind the prefix are not known in advance, so they are found by going
        // through the domain's keys.
        if (defaults) {
            for (const auto& key : defaults->allKeys())
                if (std::string_view(key).starts_with(trainingPeaksSyncedPrefix))
                    store->remove(key);
        }
        eraseLegacyRideFiles(folders);
        return;
    }

    // 4. A rider space: the named suite only, never the domain `defaults` happens to be.
    if (suiteName)
        UserDefaultsKeyValueStore::removeSuite(*suiteName);
    // remove_all deletes a symbolic link inside the folder without following it, so files the link
    // leads to stay.
    if (pathExists(*directory)) {
        std::error_code ec;
        fs::remove_all(*directory, ec);
        if (ec)
            throw RiderSpaceError::removalFailed(*directory, ec);
    }
}

} // namespace tarvik
