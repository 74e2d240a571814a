#pragma once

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

private:
    Json& library();

    LocalBackend& backend;
};

} // namespace tarvik::localbackend
