#pragma once

#include "foundation/CancelToken.h"
#include "foundation/Clock.h"
#include "foundation/Data.h"
#include "updates/UpdateRelease.h"
#include "updates/UpdateTransportPolicy.h"
#include "updates/UpdateURL.h"

#include <QList>
#include <QSslCertificate>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class QNetworkAccessManager;

namespace tarvik {

class UpdateStore;

// All network traffic of the update client: a small feed document into memory under a hard
// bound, and a release archive to disk, resumable across attempts and launches (a partial file
// and its sidecar in the store's "downloads" folder, tied to the server's strong entity tag),
// checked by size and SHA-256 before it moves into "ready". Every URL it meets (request, redirect
// target, response) must pass the transport policy. It checks no signatures. Main thread only;
// failures throw UpdateDownloadError.
class UpdateDownloader {
public:
    struct Configuration {
        // Trusted beside the system's certificate store (the local backend's CA in tests).
        QList<QSslCertificate> extraCertificates;
        double timeoutSeconds = 60;
    };

    using Progress = std::function<void(std::int64_t written, std::int64_t total)>;

    // `clock` paces progress reports (at most one every 0.25 s, plus the last byte).
    UpdateDownloader(std::shared_ptr<const UpdateStore> store, UpdateTransportPolicy policy, Configuration configuration,
                     const Clock& clock);
    ~UpdateDownloader();

    // The body of a 200 answer of at most `limit` bytes.
    QCoro::Task<Data> fetchDocument(UpdateURL url, std::int64_t limit, CancelToken token = {});
    // The path of the verified archive in "ready". An intact staged archive is returned without
    // network, a complete partial file is verified without network.
    QCoro::Task<std::filesystem::path> download(UpdateRelease::Artifact artifact, Progress progress = {}, CancelToken token = {});

    // The file's size; none when it cannot be read.
    static std::optional<std::int64_t> fileSize(const std::filesystem::path& file);

    struct ContentRange {
        std::int64_t start = 0;
        std::int64_t end = 0;
        std::int64_t total = 0;
        friend bool operator==(const ContentRange&, const ContentRange&) = default;
    };
    // "bytes <start>-<end>/<total>" with start <= end < total; none for anything else.
    static std::optional<ContentRange> contentRange(std::optional<std::string_view> header);

    // The file has exactly the artifact's size and SHA-256.
    static bool isIntact(const UpdateRelease::Artifact& artifact, const std::filesystem::path& file);

    // The feed documents' bound.
    static constexpr std::int64_t documentLimit = 1048576;

    struct Transfer;

private:
    std::shared_ptr<const UpdateStore> store;
    UpdateTransportPolicy policy;
    Configuration configuration;
    const Clock& clock;
    std::unique_ptr<QNetworkAccessManager> manager;
};

} // namespace tarvik
