#pragma once

#include "foundation/Data.h"
#include "foundation/Date.h"
#include "updates/InstallRequest.h"
#include "updates/UpdateRelease.h"
#include "updates/UpdateVersion.h"
#include "updates/testing/UpdateTestFeed.h"
#include "updates/testing/UpdateTestKey.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// A whole signed release for the install tests, made the way a build is published: an app folder
// signed by a team key that the anchor certifies (and notarizes), zipped into a release archive,
// listed in a manifest signed by the test feed, and the install request the app would write for it.
// Every key is the test's own.
class UpdateTestRelease {
public:
    explicit UpdateTestRelease(Date now) : feed(now) {}

    UpdateTestFeed feed;
    UpdateTestKey anchor = UpdateTestKey::fromSeed(0x41);
    UpdateTestKey teamKey = UpdateTestKey::fromSeed(0x42);
    std::string identifier = "velmora.app";
    std::string team = "T3AM";

    // A signed app folder of `version`: "Contents/Info.plist", a program, resources and a link.
    void makeApp(const std::filesystem::path& app, const UpdateVersion& version, std::string_view program) const;
    // Signs (again) what is in the folder now.
    void sign(const std::filesystem::path& app) const;

    // What the folder holds (the app folder, as a rule) as a release archive: every item below
    // it in path order with its mode, links stored as links.
    static std::string zip(const std::filesystem::path& folder);

    // A release of `version` for this build's platform and architecture carrying `archive`, for
    // the identity above, from any version since 1.0.0+1.
    UpdateRelease release(const UpdateVersion& version, std::string_view archive,
                          std::string_view url = "https://updates.tarvik.test/archives/tarvik.zip") const;
    Data keysetDocument() const { return feed.keysetDocument(); }
    Data releaseDocument(const std::vector<UpdateRelease>& releases) const { return feed.releaseDocument(feed.manifest(releases)); }

    // The request for `release` staged as "<sha256>.zip", created at `createdAt`.
    InstallRequest request(const UpdateRelease& release, bool relaunch, Date createdAt, std::int32_t pid = 4242) const;
};

} // namespace tarvik
