/*
 * Serves published bytes from memory: documents as they are, archives with resumable downloads and
 * simulated broken transfers. Publishing fills two maps, and the route handlers look names up in
 * them on each request, so a change shows in the next answer. For an archive the range is applied
 * first and the cut second, so a cut limits what is left of a resumed download.
 */
#include "localbackend/LocalUpdateFeed.h"

#include "localbackend/LocalBackend.h"

#include <memory>

namespace tarvik::localbackend {

// Publishing under the same channel and name replaces the earlier bytes.
void LocalUpdateFeed::publishDocument(const std::string& channel, const std::string& name, QByteArray bytes)
{
    documents[channel + "/" + name] = std::move(bytes);
}

QString LocalUpdateFeed::publishArchive(const std::string& name, QByteArray bytes, QByteArray etag)
{
    // Replaces the whole entry, so publishing a name again also clears an earlier cut or stall.
    archives[name] = {std::move(bytes), std::move(etag), std::nullopt};
    return "updates/archives/" + QString::fromStdString(name);
}

void LocalUpdateFeed::cutArchive(const std::string& name, std::optional<qint64> bytes)
{
    // The archive must have been published: `at` throws std::out_of_range for an unknown name.
    // Clearing `stalls` turns an earlier stall into a plain cut.
    archives.at(name).cutAfter = bytes;
    archives.at(name).stalls = false;
}

void LocalUpdateFeed::stallArchive(const std::string& name, std::optional<qint64> bytes)
{
    Archive& archive = archives.at(name);
    archive.cutAfter = bytes;
    archive.stalls = bytes.has_value();
}

void LocalUpdateFeed::install(LocalBackend& backend)
{
    auto shared = std::make_shared<LocalUpdateFeed>(backend);

    backend.route("GET", "updates/{channel}/{document}", [shared](LocalRequest& r) {
        const auto it = shared->documents.find(r.param("channel") + "/" + r.param("document"));
        if (it == shared->documents.end())
            return LocalResponse::error(404, "no such document");
        return LocalResponse {200, it->second, "application/json", {}};
    });

    backend.route("GET", "updates/archives/{name}", [shared](LocalRequest& r) {
        const auto it = shared->archives.find(r.param("name"));
        if (it == shared->archives.end())
            return LocalResponse::error(404, "no such archive");
        const Archive& archive = it->second;
        const qint64 size = archive.bytes.size();
        LocalResponse response {200, archive.bytes, "application/zip", {{"ETag", archive.etag}}};

        // A range is honoured only for the tag it names (If-Range); otherwise the whole file.
        const QByteArray range = r.header("range");
        const QByteArray ifRange = r.header("if-range");
        // Only the open form "bytes=N-" is read; "bytes=0-99" and "bytes=-500" get the whole file
        // with 200. A range without If-Range is honoured too.
        if (range.startsWith("bytes=") && range.endsWith("-") && (ifRange.isEmpty() || ifRange == archive.etag)) {
            bool ok = false;
            // Takes what stands between "bytes=" and the last "-": for "bytes=400-" that is mid(6,
            // 3), "400". If that is no number, `ok` stays false and the whole file is sent.
            const qint64 start = range.mid(6, range.size() - 7).toLongLong(&ok);
            // A start equal to the size is refused as well, since no byte is left to send; an
            // empty archive therefore answers 416 even to "bytes=0-".
            if (ok && start >= size) {
                return LocalResponse {416, {}, {}, {{"Content-Range", "bytes */" + QByteArray::number(size)}}};
            }
            if (ok && start >= 0) {
                response.status = 206;
                response.body = archive.bytes.mid(start);
                // For 1000 bytes and a start of 400 the body has 600 bytes and the header reads
                // "bytes 400-999/1000".
                response.headers.append({"Content-Range", "bytes " + QByteArray::number(start) + "-" + QByteArray::number(size - 1) + "/" + QByteArray::number(size)});
            }
        }
        // The cut counts the bytes of this answer, not of the archive. With 1000 bytes and a cut
        // of 300, resumes from 300 and 600 are cut again, while one from 900 has 100 left and
        // completes.
        if (archive.cutAfter && *archive.cutAfter < response.body.size()) {
            // The length must be taken before the truncation, or the client would see a complete
            // short body.
            response.declaredLength = response.body.size();
            response.body.truncate(*archive.cutAfter);
            response.holdOpen = archive.stalls;
        }
        return response;
    });

    backend.provide(shared);
}

} // namespace tarvik::localbackend
