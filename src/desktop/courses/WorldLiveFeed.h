#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/HttpConnection.h"

#include <QUrl>

namespace tarvik {

// The backend's live feed of riders on a course: "GET <base>/v1/world/live?route=<id>", plain
// HTTPS without the account's token or headers, and its body {"routeId", "riders": [{"id",
// "d", "v", "p"}]}. A missing required key or a value of the wrong type makes the whole body
// unreadable; other keys are ignored. The request is bounded (deadline, idle limit, header and
// answer sizes) and follows no redirect: an answer from elsewhere is no count of this course.
class WorldLiveFeed {
public:
    struct Rider {
        std::uint32_t id = 0;
        double d = 0;   // metres along the course
        double v = 0;   // metres per second
        bool p = false; // paused
        bool operator==(const Rider&) const = default;
    };
    struct View {
        std::optional<std::string> routeId;
        std::vector<Rider> riders;
        bool operator==(const View&) const = default;
    };

    WorldLiveFeed() = delete;

    static QUrl url(const QUrl& base, const std::optional<std::string>& route);
    // The GET of `url`, trusting `extraCAFile` besides the system's certificates (the local
    // backend's test CA), within the limits below.
    static HttpConnection::Request request(const QUrl& base, const std::optional<std::string>& route,
                                           const std::optional<std::filesystem::path>& extraCAFile);
    // Answers bigger than this are not live views; the reader stops at it.
    static constexpr qint64 answerLimit = 1 << 20;
    static constexpr qint64 headerLimit = 16 * 1024;
    // A refresh comes every 30 s: an answer takes at most this long.
    static constexpr double deadlineSeconds = 20;
    static std::optional<View> decode(std::string_view body);
    // Riders on `route` from one answer: none for an unreadable answer or one about another course.
    static std::optional<int> count(std::string_view body, const std::string& route);
};

} // namespace tarvik
