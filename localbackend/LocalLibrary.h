#pragma once

#include <filesystem>

#include "foundation/Json.h"
#include "localbackend/LocalExchange.h"

#include <QString>

#include <string>

namespace tarvik::localbackend {

class LocalBackend;

// The shared workout library service, under "library/" of the local backend (its base URL is
// `baseURL()`): pages of rows, likes, publishing, updates and start reports. Reads need no
// credentials; every write is signed with "X-Velmora-Install", which owns published workouts
// and likes. Kept in the state's "library" member.
class LocalLibrary {
public:
    explicit LocalLibrary(LocalBackend& backend) : backend(backend) {}

    static void install(LocalBackend& backend);

    // "https://127.0.0.1:<port>/library/".
    QString baseURL() const;
    // Adds a row {"id", "content", "author"?, "visibility"?, "type"?, "like_count"?, "starts_24h"?}
    // as the service lists it; returns its id.
    std::string add(Json row);
    // The stored workouts by id.
    Json& workouts();
    // An empty library gets every ".zwo" file of `folder` as a workout of the house author, named
    // by the file's stem; a library that holds workouts is left as it is. False when the folder
    // cannot be listed.
    bool seed(const std::filesystem::path& folder);

    // The author of the curated workouts, which the app keeps for offline use.
    static constexpr const char* houseAuthor = "Velmora";

private:
    Json& library();

    LocalBackend& backend;
};

} // namespace tarvik::localbackend
