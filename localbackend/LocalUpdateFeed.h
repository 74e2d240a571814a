#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <string>

namespace tarvik::localbackend {

class LocalBackend;

// The update feed on the local backend: the signed documents of each channel at
// "updates/<channel>/keyset.json" and "updates/<channel>/release.json", and release archives at
// "updates/archives/<name>", served with a strong entity tag and byte ranges ("Range" with
// "If-Range"; 206 with "Content-Range", 416 when the range starts past the end). Documents and
// archives are bytes a test or tool publishes; the feed signs nothing itself.
class LocalUpdateFeed {
public:
    explicit LocalUpdateFeed(LocalBackend& backend) : backend(backend) {}

    static void install(LocalBackend& backend);

    void publishDocument(const std::string& channel, const std::string& name, QByteArray bytes);
    // Serves `bytes` at "updates/archives/<name>" with the entity tag `etag` (quotes included);
    // answers the path of the archive's URL.
    QString publishArchive(const std::string& name, QByteArray bytes, QByteArray etag = "\"v1\"");
    // Ends every later answer of the archive after `bytes` body bytes while still announcing its
    // full length, as a connection lost mid-body; none serves it whole again.
    void cutArchive(const std::string& name, std::optional<qint64> bytes);
    // Sends only `bytes` body bytes of every later answer of the archive, then neither sends more
    // nor closes: a transfer that stalls part-way; none serves it whole again.
    void stallArchive(const std::string& name, std::optional<qint64> bytes);

private:
    struct Archive {
        QByteArray bytes;
        QByteArray etag;
        std::optional<qint64> cutAfter;
        bool stalls = false;
    };

    LocalBackend& backend;
    std::map<std::string, QByteArray> documents;
    std::map<std::string, Archive> archives;
};

} // namespace tarvik::localbackend
