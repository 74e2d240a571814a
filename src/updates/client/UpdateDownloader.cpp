/*
 * Fetches small documents into memory and update archives into the store. fetchDocument and
 * download each build a request, state in Transfer::decide which responses they accept, and await
 * run, which connects the reply's signals to the Transfer and ends in an outcome or one exception.
 * download keeps a .part file and a .json sidecar named after the digest; the entity tag in the
 * sidecar is what lets a later call resume. An archive moves to the ready folder once its size and
 * SHA-256 have matched.
 */
#include "updates/client/UpdateDownloader.h"

#include "updates/UpdateDigest.h"
#include "updates/UpdateLog.h"
#include "updates/client/UpdateDownloadError.h"
#include "updates/exchange/UpdateStore.h"
#include "foundation/FailureNote.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QThread>

#include <qcoro/qcoronetworkreply.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <variant>

namespace tarvik {

namespace fs = std::filesystem;
using Kind = UpdateDownloadError::Kind;

// One request: applies the policy to every URL it meets, decides from the response headers
// whether to take the body, and streams the body into memory or a file. The first failure
// recorded wins; later ones and any bytes after it are dropped.
struct UpdateDownloader::Transfer {
    struct Memory {
        std::int64_t limit;
    };
    // The descriptor is borrowed: Transfer writes to it but does not close it, so it must stay
    // open until run has ended. `limit` is the exact archive size, which progress also reports as
    // the total.
    struct File {
        int fd;
        std::int64_t limit;
    };
    // One of the two must be set. onResponse looks at `reject` first and otherwise dereferences
    // `writeFrom` without a check.
    struct Plan {
        std::optional<std::int64_t> writeFrom;
        std::optional<UpdateDownloadError> reject;
    };
    // `endOffset` counts from the start of the file, not of this transfer: a resume at 400 that
    // receives 600 bytes ends at 1000.
    struct Outcome {
        Data data;
        std::int64_t endOffset = 0;
    };

    UpdateTransportPolicy policy;
    std::variant<Memory, File> sink;
    Progress progress;
    // Called at most once per transfer, for the response that is not a redirect, and before any
    // body byte is stored.
    std::function<Plan(const QNetworkReply&, int status)> decide;
    // Must be set when a File sink is used together with a progress callback.
    const Clock* clock = nullptr;

    Outcome outcome;
    std::optional<UpdateDownloadError> failure;
    // Stays -1 until a plan has been accepted, and onData drops bytes while it is negative.
    // Afterwards download uses it to tell a restart, 0, from a resume at the old offset.
    std::int64_t startedOffset = -1;
    // Minus infinity makes the first chunk report progress whatever the clock shows.
    double lastProgress = -std::numeric_limits<double>::infinity();
    bool decided = false;
    QPointer<QNetworkReply> reply;

    void fail(UpdateDownloadError error)
    {
        if (!failure)
            failure = std::move(error);
        // Aborted at the next turn: aborting inside the reply's own signal makes it report twice.
        if (reply && reply->isRunning())
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }

    bool permits(const QUrl& url) const { return policy.permits(UpdateURL::parse(url.toString(QUrl::FullyEncoded).toStdString())); }

    // Under the user-verified policy Qt follows a redirect only after redirectAllowed, so a
    // refused target is not requested.
    void onRedirect(const QUrl& target)
    {
        if (failure)
            return;
        if (!permits(target)) {
            fail(UpdateDownloadError(Kind::insecureURL));
            return;
        }
        emit reply->redirectAllowed();
    }

    // Runs on metaDataChanged and, if that has not led to a decision, from onData. It can be
    // entered several times: it leaves without a verdict while there is no status yet or a
    // redirect is under way, and `decided` prevents a second verdict.
    void onResponse()
    {
        if (decided || failure || !reply)
            return;
        const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!statusAttribute.isValid())
            return;
        const int status = statusAttribute.toInt();
        // A redirect is answered through onRedirect; its target's response comes next.
        if (status >= 300 && status < 400 && status != 304 && reply->hasRawHeader("Location"))
            return;
        decided = true;
        if (!permits(reply->url())) {
            fail(UpdateDownloadError(Kind::insecureURL));
            return;
        }
        const Plan plan = decide(*reply, status);
        if (plan.reject) {
            fail(*plan.reject);
            return;
        }
        const std::int64_t from = *plan.writeFrom;
        startedOffset = from;
        outcome.endOffset = from;
        if (auto* file = std::get_if<File>(&sink)) {
            // Cuts the file to the accepted start and moves the write position there. A full
            // answer starts at 0 and empties the old bytes; a continuation starts at the stored
            // length and keeps them.
            if (::ftruncate(file->fd, from) != 0 || ::lseek(file->fd, from, SEEK_SET) != from)
                fail(UpdateDownloadError::storage(std::strerror(errno)));
        }
    }

    // run calls this once more after the reply has finished, to pick up bytes still waiting in it.
    void onData()
    {
        if (!reply)
            return;
        if (!decided && !failure)
            onResponse();
        // Read even when the bytes will be dropped, so they do not pile up in the reply after a
        // failure.
        const QByteArray chunk = reply->readAll();
        if (failure || chunk.isEmpty() || startedOffset < 0)
            return;
        // Checked before storing: with a limit of 1000 and 900 bytes held, a chunk of 100 just
        // fits and one of 101 is refused whole.
        const std::int64_t newEnd = outcome.endOffset + chunk.size();
        if (auto* memory = std::get_if<Memory>(&sink)) {
            if (memory->limit < newEnd) {
                fail(UpdateDownloadError(Kind::tooLarge));
                return;
            }
            outcome.data.insert(outcome.data.end(), chunk.begin(), chunk.end());
            outcome.endOffset = newEnd;
            return;
        }
        auto& file = std::get<File>(sink);
        if (file.limit < newEnd) {
            fail(UpdateDownloadError(Kind::tooLarge));
            return;
        }
        qsizetype done = 0;
        // write may take fewer bytes than offered or be interrupted by a signal, so the rest is
        // offered again. endOffset moves on only when the whole chunk is written.
        while (done < chunk.size()) {
            const ssize_t n = ::write(file.fd, chunk.constData() + done, static_cast<std::size_t>(chunk.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                fail(UpdateDownloadError::storage(n < 0 ? std::strerror(errno) : "short write"));
                return;
            }
            done += n;
        }
        outcome.endOffset = newEnd;
        if (progress) {
            const double now = clock->continuousSeconds();
            // Limits reports to about four a second, with an extra one at the last byte so that
            // the total is always reached.
            if (now - lastProgress > 0.25 || newEnd == file.limit) {
                lastProgress = now;
                progress(newEnd, file.limit);
            }
        }
    }
};

namespace {

// Says which artifact the bytes in the .part file belong to. Without an etag they cannot be
// continued.
struct PartialMetadata {
    std::string url;
    std::int64_t size = 0;
    std::string sha256;
    std::optional<std::string> etag;

    Json toJson() const
    {
        Json json = Json::object();
        json::put(json, "url", url);
        json::put(json, "size", size);
        json::put(json, "sha256", sha256);
        json::put(json, "etag", etag);
        return json;
    }
};

// A missing or malformed sidecar gives none, and download then starts from zero.
std::optional<PartialMetadata> readSidecar(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string text {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        const Json json = json::decode(text);
        return PartialMetadata {json::get<std::string>(json, "url"), json::get<std::int64_t>(json, "size"),
                                json::get<std::string>(json, "sha256"), json::getOptional<std::string>(json, "etag")};
    } catch (const std::exception&) {
        UpdateLog::caught("read download sidecar");
        return std::nullopt;
    }
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The whole text must be one decimal number that fits 64 bits: "12" gives 12, while "12x", "+12"
// and "*" give none.
std::optional<std::int64_t> parseInteger(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::string> header(const QNetworkReply& reply, const char* name)
{
    if (!reply.hasRawHeader(name))
        return std::nullopt;
    return reply.rawHeader(name).toStdString();
}

// -1 when no length was announced; the byte count in onData is then what enforces the limit.
std::int64_t announcedLength(const QNetworkReply& reply)
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : -1;
}

void removeIgnoring(const fs::path& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

void flush(int fd)
{
    if (fd >= 0)
        ::fsync(fd);
}

} // namespace

UpdateDownloader::UpdateDownloader(std::shared_ptr<const UpdateStore> store, UpdateTransportPolicy policy,
                                   Configuration configuration, const Clock& clock)
    : store(std::move(store)), policy(policy), configuration(std::move(configuration)), clock(clock),
      manager(std::make_unique<QNetworkAccessManager>())
{
    manager->setCookieJar(nullptr);
    // run owns each reply through a unique_ptr; deletion by the manager as well would free it
    // twice.
    manager->setAutoDeleteReplies(false);
    manager->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

UpdateDownloader::~UpdateDownloader() = default;

namespace {

// Used for documents and archives alike. Cookies, reused credentials and the cache are switched
// off so that nothing from an earlier exchange enters this one.
QNetworkRequest makeRequest(const UpdateURL& url, const UpdateDownloader::Configuration& configuration)
{
    QNetworkRequest request(QUrl(QString::fromStdString(url.text()), QUrl::StrictMode));
    // Qt takes milliseconds: 30 seconds become 30000.
    request.setTransferTimeout(static_cast<int>(configuration.timeoutSeconds * 1000));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Bytes as stored: a compressed answer would not be the bytes the digest names.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setRawHeader("User-Agent", "tarvik-updater/1");
    // Extends the default authorities instead of replacing them, and for this request alone.
    if (!configuration.extraCertificates.isEmpty()) {
        auto tls = QSslConfiguration::defaultConfiguration();
        auto cas = tls.caCertificates();
        cas.append(configuration.extraCertificates);
        tls.setCaCertificates(cas);
        request.setSslConfiguration(tls);
    }
    return request;
}

// The signal handlers and the cancel callback share ownership of the transfer, since they fire
// while this coroutine is suspended.
QCoro::Task<UpdateDownloader::Transfer::Outcome> run(QNetworkAccessManager& manager, QNetworkRequest request,
                                                     std::shared_ptr<UpdateDownloader::Transfer> transfer, CancelToken token)
{
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QNetworkReply* raw = reply.get();
    transfer->reply = raw;
    QObject::connect(raw, &QNetworkReply::redirected, raw, [transfer](const QUrl& url) { transfer->onRedirect(url); });
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [transfer] { transfer->onResponse(); });
    QObject::connect(raw, &QIODevice::readyRead, raw, [transfer] { transfer->onData(); });
    // A cancel may come from any thread: the transfer is failed on the reply's own thread.
    const auto registration = token.onCancel([transfer, guard = QPointer<QNetworkReply>(raw)] {
        if (guard && guard->thread() == QThread::currentThread())
            transfer->fail(UpdateDownloadError(Kind::cancelled));
        else
            QMetaObject::invokeMethod(
                guard, [transfer] { transfer->fail(UpdateDownloadError(Kind::cancelled)); }, Qt::QueuedConnection);
    });
    // Covers a token cancelled before the callback was registered. If both report, fail keeps the
    // first.
    if (token.isCancelled())
        transfer->fail(UpdateDownloadError(Kind::cancelled));
    co_await qCoro(raw).waitForFinished();
    transfer->onData();
    const auto error = raw->error();
    const QString errorText = raw->errorString();
    transfer->reply = nullptr;
    // The recorded failure goes first: aborting leaves the reply with a cancellation error of its
    // own that would hide the cause.
    if (transfer->failure)
        throw *transfer->failure;
    if (error != QNetworkReply::NoError)
        throw UpdateDownloadError::network(errorText.toStdString());
    // The reply ended without an error, yet no response was accepted, for example because none
    // carried an HTTP status.
    if (transfer->startedOffset < 0)
        throw UpdateDownloadError(Kind::insecureURL);
    co_return std::move(transfer->outcome);
}

} // namespace

QCoro::Task<Data> UpdateDownloader::fetchDocument(UpdateURL url, std::int64_t limit, CancelToken token)
{
    if (!policy.permits(url))
        throw UpdateDownloadError(Kind::insecureURL);
    QNetworkRequest request = makeRequest(url, configuration);
    request.setRawHeader("Accept", "application/json");
    auto transfer = std::make_shared<Transfer>();
    transfer->policy = policy;
    transfer->sink = Transfer::Memory {limit};
    transfer->clock = &clock;
    transfer->decide = [limit](const QNetworkReply& reply, int status) -> Transfer::Plan {
        if (status != 200)
            return {std::nullopt, UpdateDownloadError::httpStatus(status)};
        // Refuses an oversized document before its body is stored. A server that announces nothing
        // or too little is caught by the count in onData.
        if (announcedLength(reply) > limit)
            return {std::nullopt, UpdateDownloadError(Kind::tooLarge)};
        return {0, std::nullopt};
    };
    auto outcome = co_await run(*manager, request, transfer, token);
    co_return std::move(outcome.data);
}

// The arguments are taken by value because the coroutine runs on after the caller's expression has
// ended; the downloader must stay alive until the task is done. The order is: reuse an intact
// ready file, judge the partial one, transfer what is missing, check size and digest, move into
// place.
QCoro::Task<fs::path> UpdateDownloader::download(UpdateRelease::Artifact artifact, Progress progress, CancelToken token)
{
    if (!policy.permits(artifact.url))
        throw UpdateDownloadError(Kind::insecureURL);
    // Comes before the digest is used in file names. Sizes from 1 to 4294967296 bytes pass, both
    // ends included.
    if (!UpdateDigest::isSHA256Hex(artifact.sha256) || artifact.size < 1 || artifact.size > 4294967296LL)
        throw UpdateDownloadError(Kind::sizeMismatch);
    try {
        store->prepare();
    } catch (const std::exception& error) {
        throw UpdateDownloadError::storage(error.what());
    }
    const std::string stagedName = artifact.sha256 + (artifact.kind == "msix" ? ".msix" : ".zip");
    const fs::path readyPath = store->readyDirectory() / stagedName;
    // symlink_status looks at the entry itself, so a dangling link counts as present, fails
    // isIntact and is removed.
    if (fs::exists(fs::symlink_status(readyPath))) {
        if (isIntact(artifact, readyPath))
            co_return readyPath;
        removeIgnoring(readyPath);
    }
    const fs::path partialPath = store->downloadsDirectory() / (artifact.sha256 + ".part");
    const fs::path sidecarPath = store->downloadsDirectory() / (artifact.sha256 + ".json");
    const auto discard = [&] {
        removeIgnoring(partialPath);
        removeIgnoring(sidecarPath);
    };
    // A failure here stops the download before a transfer begins; the calls made after a transfer
    // catch it and go on.
    const auto save = [&](const PartialMetadata& sidecar) {
        try {
            store->write(json::encode(sidecar.toJson()), sidecarPath);
        } catch (const std::exception& error) {
            throw UpdateDownloadError::storage(error.what());
        }
    };

    std::optional<PartialMetadata> sidecar = readSidecar(sidecarPath);
    if (sidecar && !(sidecar->url == artifact.url.text() && sidecar->size == artifact.size && sidecar->sha256 == artifact.sha256))
        sidecar.reset();
    std::int64_t offset = fileSize(partialPath).value_or(0);
    // A resume needs a matching sidecar, a tag to send and between 1 and `size` stored bytes;
    // otherwise everything starts over. With a size of 1000, a partial of 1200 is deleted, while a
    // tagged one of exactly 1000 skips the transfer and goes straight to the digest.
    if (!(sidecar && sidecar->etag && offset > 0 && offset <= artifact.size)) {
        removeIgnoring(partialPath);
        offset = 0;
        sidecar = PartialMetadata {artifact.url.text(), artifact.size, artifact.sha256, std::nullopt};
    }

    if (offset != artifact.size) {
        if (!fs::exists(fs::symlink_status(partialPath))) {
            // O_EXCL makes this fail if the name has been taken since the check, and O_NOFOLLOW
            // refuses a link in place of the file.
            const int created = ::open(partialPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (created < 0)
                throw UpdateDownloadError::storage("create");
            ::close(created);
        }
        // Written ahead of the transfer. After a fresh start it has no tag yet, so a process that
        // dies midway leaves bytes the next call discards.
        save(*sidecar);
        const int fd = ::open(partialPath.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            throw UpdateDownloadError::storage(std::strerror(errno));
        // Closes the descriptor when this block is left, normally or by an exception.
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer {fd};

        QNetworkRequest request = makeRequest(artifact.url, configuration);
        // With 400 bytes stored the request asks for "bytes=400-". If-Range makes the server send
        // the rest if the tag still matches, and otherwise the whole file with status 200, which
        // restarts at 0.
        const std::optional<std::string> requestedTag = offset >= 1 ? sidecar->etag : std::nullopt;
        if (requestedTag) {
            request.setRawHeader("Range", QByteArray("bytes=") + QByteArray::number(static_cast<qlonglong>(offset)) + "-");
            request.setRawHeader("If-Range", QByteArray::fromStdString(*requestedTag));
        }
        // Filled by `decide` while run is suspended and read afterwards. Empty means the answer
        // gave no tag to resume with.
        auto observedTag = std::make_shared<std::optional<std::string>>();
        auto transfer = std::make_shared<Transfer>();
        transfer->policy = policy;
        transfer->sink = Transfer::File {fd, artifact.size};
        transfer->progress = progress;
        transfer->clock = &clock;
        const std::int64_t size = artifact.size;
        transfer->decide = [size, requestedTag, offset, observedTag](const QNetworkReply& reply, int status) -> Transfer::Plan {
            if (const auto encoding = header(reply, "Content-Encoding")) {
                if (QByteArray::fromStdString(*encoding).trimmed().toLower() != "identity")
                    return {std::nullopt, UpdateDownloadError(Kind::unsupportedEncoding)};
            }
            const std::int64_t length = announcedLength(reply);
            if (status == 416)
                return {std::nullopt, UpdateDownloadError(Kind::invalidRange)};
            if (status == 200) {
                if (length >= 0 && length != size)
                    return {std::nullopt, UpdateDownloadError(Kind::sizeMismatch)};
                observedTag->reset();
                if (const auto tag = header(reply, "ETag")) {
                    const auto value = trimmed(*tag);
                    // Keeps strong tags: "abc" in quotes qualifies, while a weak W/"abc" does not
                    // begin with a quote, so that download cannot be resumed.
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        *observedTag = std::string(value);
                }
                return {0, std::nullopt};
            }
            if (status == 206) {
                const auto range = UpdateDownloader::contentRange(header(reply, "Content-Range"));
                const auto tag = header(reply, "ETag");
                // The answer must begin where the file ends and reach its last byte. For a size of
                // 1000 with 400 bytes stored that is "bytes 400-999/1000", with 600 as the length
                // if one is announced. A 206 that was not asked for, another tag or a shorter span
                // is refused.
                const bool continues = requestedTag && (!tag || *tag == *requestedTag) && range && range->start == offset && range->end == size - 1 && range->total == size;
                if (!continues)
                    return {std::nullopt, UpdateDownloadError(Kind::invalidRange)};
                if (length >= 0 && length != size - offset)
                    return {std::nullopt, UpdateDownloadError(Kind::sizeMismatch)};
                *observedTag = requestedTag;
                return {offset, std::nullopt};
            }
            return {std::nullopt, UpdateDownloadError::httpStatus(status)};
        };

        // Held back until the cleanup below has run, which serves both a thrown transfer error and
        // a file that ended short.
        std::optional<UpdateDownloadError> failed;
        try {
            const auto outcome = co_await run(*manager, request, transfer, token);
            sidecar->etag = *observedTag;
            // A sidecar that cannot be saved does not spoil a finished archive; the digest check
            // works without it.
            try {
                save(*sidecar);
            } catch (const UpdateDownloadError&) {
                FailureNote::caught("save download sidecar");
            }
            flush(fd);
            // Too many bytes have already failed as tooLarge, so a difference here means too few.
            if (outcome.endOffset != size) {
                if (!*observedTag)
                    discard();
                failed = UpdateDownloadError(Kind::truncated);
            }
        } catch (const UpdateDownloadError& error) {
            failed = error;
        }
        if (failed) {
            const Kind kind = failed->kind();
            // Other kinds, such as an HTTP status or a refused range, delete the partial so that
            // the next call starts at zero. Among the kept ones, startedOffset 0 means a full
            // answer replaced the old bytes, so its tag replaces the stored one. At -1 nothing was
            // accepted, and the earlier bytes and tag still belong together.
            if (kind == Kind::network || kind == Kind::cancelled || kind == Kind::truncated) {
                // An interrupted transfer keeps its bytes for a resume when a tag names them.
                if (transfer->startedOffset == 0)
                    sidecar->etag = *observedTag;
                if (sidecar->etag && fs::exists(fs::symlink_status(partialPath))) {
                    try {
                        save(*sidecar);
                    } catch (const UpdateDownloadError&) {
                        FailureNote::caught("save download sidecar");
                    }
                    flush(fd);
                } else {
                    discard();
                }
            } else {
                discard();
            }
            throw *failed;
        }
    }

    // Also true when the file is missing, since an empty optional does not equal a number.
    if (fileSize(partialPath) != artifact.size) {
        discard();
        throw UpdateDownloadError(Kind::sizeMismatch);
    }
    std::string digest;
    // A failure to read is reported as storage and leaves the partial where it is; a wrong digest
    // discards it.
    try {
        digest = UpdateDigest::sha256Hex(partialPath);
    } catch (const std::exception& error) {
        throw UpdateDownloadError::storage(error.what());
    }
    if (digest != artifact.sha256) {
        discard();
        throw UpdateDownloadError(Kind::digestMismatch);
    }
    std::error_code error;
    fs::remove(readyPath, error);
    if (error)
        throw UpdateDownloadError::storage(error.message());
    // Needs both folders on one file system. The archive appears under its ready name in one step,
    // so that name never shows a half-written file.
    fs::rename(partialPath, readyPath, error);
    if (error)
        throw UpdateDownloadError::storage(error.message());
    removeIgnoring(sidecarPath);
    co_return readyPath;
}

std::optional<std::int64_t> UpdateDownloader::fileSize(const fs::path& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return std::nullopt;
    return static_cast<std::int64_t>(info.st_size);
}

// "bytes 400-999/1000" gives {400, 999, 1000}. A total or span given as *, a spare separator or
// another unit gives none.
std::optional<UpdateDownloader::ContentRange> UpdateDownloader::contentRange(std::optional<std::string_view> value)
{
    if (!value)
        return std::nullopt;
    std::string_view text = trimmed(*value);
    if (!text.starts_with("bytes "))
        return std::nullopt;
    text.remove_prefix(6);
    const auto slash = text.find('/');
    if (slash == std::string_view::npos || text.find('/', slash + 1) != std::string_view::npos)
        return std::nullopt;
    const auto total = parseInteger(text.substr(slash + 1));
    const std::string_view span = text.substr(0, slash);
    const auto dash = span.find('-');
    // Refusing a second dash also rules out negative positions.
    if (!total || dash == std::string_view::npos || span.find('-', dash + 1) != std::string_view::npos)
        return std::nullopt;
    const auto startText = span.substr(0, dash);
    const auto endText = span.substr(dash + 1);
    if (startText.empty() || endText.empty())
        return std::nullopt;
    const auto start = parseInteger(startText);
    const auto end = parseInteger(endText);
    // Both positions are inclusive, so the last byte of 1000 is 999 and an end of 1000 is refused.
    if (!start || !end || !(*start <= *end && *end < *total))
        return std::nullopt;
    return ContentRange {*start, *end, *total};
}

// Compares the size first, which spares hashing a file that cannot match. An unreadable file
// counts as not intact, and download then removes it and goes on to fetch the archive.
bool UpdateDownloader::isIntact(const UpdateRelease::Artifact& artifact, const fs::path& file)
{
    if (fileSize(file) != artifact.size)
        return false;
    try {
        return UpdateDigest::sha256Hex(file) == artifact.sha256;
    } catch (const std::exception&) {
        UpdateLog::caught("hash downloaded update");
        return false;
    }
}

} // namespace tarvik
