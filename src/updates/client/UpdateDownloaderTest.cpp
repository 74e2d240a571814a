/*
 * Drives the downloader end to end against a local HTTPS backend, with real sockets and files and
 * a clock that the tests hold still. The fixture builds a fresh folder, store, backend and
 * downloader for each of its tests. A test publishes bytes, may plant a partial file or a server
 * fault, and runs the coroutine through `await` or `errorOf`. It then checks the result together
 * with its traces: the requests the backend recorded and the files left in the store. The last two
 * tests need none of this and check range parsing and error texts directly.
 */
#include "updates/client/UpdateDownloader.h"

#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalUpdateFeed.h"
#include "updates/UpdateDigest.h"
#include "updates/client/UpdateDownloadError.h"
#include "updates/exchange/UpdateStore.h"
#include "updates/testing/UpdateTestFolder.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Kind = UpdateDownloadError::Kind;
using localbackend::LocalFault;
using localbackend::LocalRequest;
using localbackend::LocalResponse;
using localbackend::LocalUpdateFeed;

// Runs a task to its end on the event loop; the guard (wall time) only ends a test that would hang.
template<typename T>
T await(QCoro::Task<T> task)
{
    // The runner fills either `value` or `failure` before it sets `done`, so once the loop has
    // ended and no failure is rethrown, `value` holds a result.
    std::optional<T> value;
    std::exception_ptr failure;
    bool done = false;
    // The lambda captures nothing and gets pointers instead: parameters are kept in the
    // coroutine's own frame, while captures would live in the lambda object.
    auto runner = [](QCoro::Task<T> inner, std::optional<T>* out, std::exception_ptr* error, bool* finished) -> QCoro::Task<> {
        try {
            out->emplace(co_await inner);
        } catch (...) {
            *error = std::current_exception();
        }
        *finished = true;
    };
    // QCoro tasks start at once, so the task passed in has already run to its first suspension.
    // One that never suspends has set `done` before the loop below is reached.
    auto running = runner(std::move(task), &value, &failure, &done);
    QElapsedTimer guard;
    guard.start();
    while (!done && guard.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // Tests `done` and not the elapsed time, so a task that ends in the very last round still
    // counts as finished.
    if (!done)
        throw std::runtime_error("the task did not end");
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*value);
}

// The UpdateDownloadError a task ends with, or none when it succeeds; the result itself is
// dropped. Other exceptions, such as the timeout from `await`, pass through and fail the test
// instead of being taken for a download error.
template<typename T>
std::optional<UpdateDownloadError> errorOf(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (const UpdateDownloadError& error) {
        return error;
    }
    return std::nullopt;
}

QByteArray archiveBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7919) % 251);
    return bytes;
}

// Member order matters: destruction runs backwards, so the downloader goes before the scheduler it
// holds by reference as its clock, and before the store and the folder below that.
class UpdateDownloaderTest : public ::testing::Test {
protected:
    // The application must exist before networking starts. This body runs after the members'
    // initializers, which is why backend and downloader are created only in SetUp.
    UpdateDownloaderTest() { testApplication(); }

    void SetUp() override
    {
        // Comes first because `certificates()` reads the CA file of the running backend.
        backend = std::make_unique<localbackend::LocalBackend>();
        downloader = std::make_unique<UpdateDownloader>(
            store, UpdateTransportPolicy {}, UpdateDownloader::Configuration {certificates(), 60}, scheduler);
    }

    QList<QSslCertificate> certificates() const
    {
        QFile file(QString::fromStdString(backend->caFile().string()));
        file.open(QIODevice::ReadOnly);
        return QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    }

    LocalUpdateFeed& feed() { return backend->get<LocalUpdateFeed>(); }

    // `path` must give a URL that UpdateURL can parse, since the result is dereferenced directly.
    UpdateURL url(const QString& path) const { return *UpdateURL::parse(backend->url(path).toString().toStdString()); }

    // Publishes `bytes` and answers the artifact that lists them.
    UpdateRelease::Artifact publish(const QByteArray& bytes, QByteArray etag = "\"v1\"", const std::string& name = "app.zip")
    {
        const QString path = feed().publishArchive(name, bytes, std::move(etag));
        // Size and digest are taken from the very bytes being served, so the artifact is
        // consistent. Tests that need a mismatch change its fields afterwards.
        return {"mac-app-zip", url(path), bytes.size(), UpdateDigest::sha256Hex(std::string_view(bytes.constData(), bytes.size()))};
    }

    // These two paths must match the names the downloader uses, or planted files would go
    // unnoticed and the checks for their absence would prove nothing. The name comes from the
    // digest, so an artifact with a changed `sha256` has other files.
    fs::path partial(const UpdateRelease::Artifact& a) const { return store->downloadsDirectory() / (a.sha256 + ".part"); }
    fs::path sidecar(const UpdateRelease::Artifact& a) const { return store->downloadsDirectory() / (a.sha256 + ".json"); }

    // A partial file of the archive's first `count` bytes with a sidecar naming `etag`.
    void leavePartial(const UpdateRelease::Artifact& a, const QByteArray& bytes, int count, std::optional<std::string> etag)
    {
        // In several tests no download has used the store yet, so it is prepared here before files
        // are put into it.
        store->prepare();
        // `count` must not exceed the size of `bytes`; a test that wants an oversized partial file
        // passes a longer array.
        UpdateTestFolder::put(partial(a), std::string_view(bytes.constData(), count));
        // Address, size and digest are the artifact's own, so the tag and the file's length are
        // what decide whether a planted file can be resumed. Without a tag the key is left out,
        // not written as null.
        Json json = {{"url", a.url.text()}, {"size", a.size}, {"sha256", a.sha256}};
        if (etag)
            json["etag"] = *etag;
        UpdateTestFolder::put(sidecar(a), json::encode(json));
    }

    std::vector<LocalRequest> archiveRequests() const { return backend->requestsTo("GET", "updates/archives/{name}"); }

    UpdateTestFolder folder;
    std::shared_ptr<UpdateStore> store = std::make_shared<UpdateStore>(folder / "tarvik Updates");
    ManualScheduler scheduler;
    std::unique_ptr<localbackend::LocalBackend> backend;
    std::unique_ptr<UpdateDownloader> downloader;
};

TEST_F(UpdateDownloaderTest, FetchesADocumentWithinItsLimit)
{
    // Exactly the limit, 1048576 bytes, which must still pass; the second document is one byte
    // longer and must fail.
    feed().publishDocument("stable", "keyset.json", QByteArray(1048576, 'k'));
    const auto bytes = await(downloader->fetchDocument(url("updates/stable/keyset.json"), UpdateDownloader::documentLimit));
    EXPECT_EQ(bytes.size(), 1048576u);
    const auto request = backend->requestsTo("GET", "updates/{channel}/{document}").back();
    EXPECT_EQ(request.header("accept"), "application/json");
    // Without an explicit value QNetworkAccessManager asks for compression itself and unpacks the
    // body, so the bytes counted would not be the bytes sent.
    EXPECT_EQ(request.header("accept-encoding"), "identity");
    EXPECT_EQ(request.header("user-agent"), "tarvik-updater/1");
    EXPECT_TRUE(request.header("cookie").isEmpty());

    feed().publishDocument("stable", "release.json", QByteArray(1048577, 'r'));
    EXPECT_EQ(errorOf(downloader->fetchDocument(url("updates/stable/release.json"), UpdateDownloader::documentLimit)),
              UpdateDownloadError(Kind::tooLarge));
}

TEST_F(UpdateDownloaderTest, DocumentStatusesOtherThanOKFail)
{
    // 304 and 206 are not errors in HTTP, but neither brings a whole document, so they fail like
    // 404 and 500. Each fault is used up by its own round.
    for (const int status : {304, 206, 404, 500}) {
        backend->fail("GET", "updates/{channel}/{document}", LocalFault {.status = status, .times = 1});
        EXPECT_EQ(errorOf(downloader->fetchDocument(url("updates/stable/keyset.json"), 100)), UpdateDownloadError::httpStatus(status));
    }
    // Dropped for good: the network stack tries a dropped request once more by itself.
    backend->fail("GET", "updates/{channel}/{document}", LocalFault {.drop = true});
    EXPECT_EQ(errorOf(downloader->fetchDocument(url("updates/stable/keyset.json"), 100))->kind(), Kind::network);
}

TEST_F(UpdateDownloaderTest, RedirectsOnlyWhereThePolicyAllows)
{
    feed().publishDocument("stable", "keyset.json", "{}");
    const QString elsewhere = backend->url("updates/stable/keyset.json").toString();
    backend->fail("GET", "updates/stable/moved.json", LocalFault {.redirectTo = elsewhere, .times = 1});
    EXPECT_EQ(await(downloader->fetchDocument(url("updates/stable/moved.json"), 100)), (Data {'{', '}'}));

    QString plain = elsewhere;
    plain.replace("https://", "http://");
    // Only the scheme differs from the redirect that was followed above, so the failure is down to
    // the policy and not to a missing document.
    backend->fail("GET", "updates/stable/moved.json", LocalFault {.redirectTo = plain, .times = 1});
    EXPECT_EQ(errorOf(downloader->fetchDocument(url("updates/stable/moved.json"), 100)), UpdateDownloadError(Kind::insecureURL));
    // The same address asked for directly: the first URL is held to the same rule as a redirect
    // target.
    EXPECT_EQ(errorOf(downloader->fetchDocument(*UpdateURL::parse(plain.toStdString()), 100)), UpdateDownloadError(Kind::insecureURL));
}

TEST_F(UpdateDownloaderTest, DownloadsVerifiesAndStagesAnArchive)
{
    const QByteArray bytes = archiveBytes(300000);
    const auto artifact = publish(bytes);
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    const fs::path ready = await(downloader->download(artifact, [&](std::int64_t written, std::int64_t total) {
        reports.emplace_back(written, total);
    }));
    EXPECT_EQ(ready, store->readyDirectory() / (artifact.sha256 + ".zip"));
    EXPECT_TRUE(UpdateDownloader::isIntact(artifact, ready));
    EXPECT_FALSE(fs::exists(partial(artifact)));
    EXPECT_FALSE(fs::exists(sidecar(artifact)));
    // The clock stands still: the first chunk and the last byte are reported, nothing between.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().first, 300000);
    EXPECT_EQ(reports.back().second, 300000);
    EXPECT_LE(reports.size(), 2u);
    EXPECT_FALSE(archiveRequests().back().headers.contains("range"));

    // Staged and intact: no network the second time.
    backend->clearRequests();
    EXPECT_EQ(await(downloader->download(artifact)), ready);
    EXPECT_TRUE(archiveRequests().empty());
}

TEST_F(UpdateDownloaderTest, StagedNameFollowsTheKind)
{
    auto artifact = publish(archiveBytes(10));
    // Changed after publishing, so the URL still ends in "app.zip". The staged file's extension
    // therefore comes from the kind, not from the URL.
    artifact.kind = "msix";
    EXPECT_EQ(await(downloader->download(artifact)).filename(), artifact.sha256 + ".msix");
}

TEST_F(UpdateDownloaderTest, MalformedArtifactsFailBeforeAnyRequest)
{
    const auto good = publish(archiveBytes(10));
    // One field is wrong in each copy: an empty size, a size of 2^32 + 1, and the right digest in
    // upper case. All three report sizeMismatch, even the one whose size is right.
    std::vector<UpdateRelease::Artifact> bad(3, good);
    bad[0].size = 0;
    bad[1].size = 4294967297LL;
    bad[2].sha256 = QString::fromStdString(good.sha256).toUpper().toStdString();
    for (const auto& artifact : bad)
        EXPECT_EQ(errorOf(downloader->download(artifact)), UpdateDownloadError(Kind::sizeMismatch));
    auto plain = good;
    // A loopback address is no exception to the rule against plain HTTP. Getting insecureURL and
    // not a network error shows that the URL was refused before a connection was tried.
    plain.url = *UpdateURL::parse("http://127.0.0.1:1/app.zip");
    EXPECT_EQ(errorOf(downloader->download(plain)), UpdateDownloadError(Kind::insecureURL));
    EXPECT_TRUE(archiveRequests().empty());
}

TEST_F(UpdateDownloaderTest, ResumesAPartialFileWithItsTag)
{
    const QByteArray bytes = archiveBytes(1000);
    const auto artifact = publish(bytes);
    // Bytes 0 to 399 are on disk, so the first missing offset is 400 and the request asks for
    // "bytes=400-". If-Range makes the server send the rest only if the tag still matches, and the
    // whole file otherwise.
    leavePartial(artifact, bytes, 400, "\"v1\"");
    const auto ready = await(downloader->download(artifact));
    EXPECT_TRUE(UpdateDownloader::isIntact(artifact, ready));
    const auto request = archiveRequests().back();
    EXPECT_EQ(request.header("range"), "bytes=400-");
    EXPECT_EQ(request.header("if-range"), "\"v1\"");
}

TEST_F(UpdateDownloaderTest, AResumeAnsweredInFullRestartsFromTheStart)
{
    const QByteArray bytes = archiveBytes(1000);
    const auto artifact = publish(bytes, "\"v2\"");
    // The server's file changed since: If-Range fails and the whole body comes.
    QByteArray stale = bytes;
    // The true first byte is 0. Had the 400 old bytes been kept, the file would have the wrong
    // digest, and with the full body appended it would be 1400 bytes long.
    stale[0] = 'X';
    leavePartial(artifact, stale, 400, "\"v1\"");
    EXPECT_TRUE(UpdateDownloader::isIntact(artifact, await(downloader->download(artifact))));
}

TEST_F(UpdateDownloaderTest, PartialAnswersMustContinueTheFileExactly)
{
    const QByteArray bytes = archiveBytes(1000);
    const auto artifact = publish(bytes);
    // The body is the right 600 bytes each time, and only the header is wrong: it starts at 0
    // instead of 400, ends at 998 instead of 999, or leaves the total open.
    for (const QByteArray& range : {QByteArray("bytes 0-999/1000"), QByteArray("bytes 400-998/1000"), QByteArray("bytes 400-999/*")}) {
        SCOPED_TRACE(range.toStdString());
        backend->route("GET", "updates/archives/{name}", [bytes, range](LocalRequest&) {
            return LocalResponse {206, bytes.mid(400), "application/zip", {{"ETag", "\"v1\""}, {"Content-Range", range}}};
        });
        // Planted anew in each round, because a refused range deletes both files.
        leavePartial(artifact, bytes, 400, "\"v1\"");
        EXPECT_EQ(errorOf(downloader->download(artifact)), UpdateDownloadError(Kind::invalidRange));
        EXPECT_FALSE(fs::exists(partial(artifact)));
        EXPECT_FALSE(fs::exists(sidecar(artifact)));
    }
    // A 416 answer to a resume is reported as invalidRange, not as httpStatus(416).
    backend->fail("GET", "updates/archives/{name}", LocalFault {.status = 416, .times = 1});
    leavePartial(artifact, bytes, 400, "\"v1\"");
    EXPECT_EQ(errorOf(downloader->download(artifact)), UpdateDownloadError(Kind::invalidRange));
}

TEST_F(UpdateDownloaderTest, PartialFilesThatCannotBeResumedStartOver)
{
    const QByteArray bytes = archiveBytes(1000);
    const auto artifact = publish(bytes);
    // Larger than the archive, then one without a sidecar tag.
    leavePartial(artifact, bytes + bytes, 1500, "\"v1\"");
    EXPECT_TRUE(UpdateDownloader::isIntact(artifact, await(downloader->download(artifact))));
    EXPECT_FALSE(archiveRequests().back().headers.contains("range"));
    // With the staged archive still there, the next download would return it without a request,
    // and `back()` would show the earlier one.
    fs::remove(store->readyDirectory() / (artifact.sha256 + ".zip"));
    leavePartial(artifact, bytes, 400, std::nullopt);
    EXPECT_TRUE(UpdateDownloader::isIntact(artifact, await(downloader->download(artifact))));
    EXPECT_FALSE(archiveRequests().back().headers.contains("range"));
}

TEST_F(UpdateDownloaderTest, AnInterruptedTransferKeepsTaggedBytesForTheNextAttempt)
{
    const QByteArray bytes = archiveBytes(200000);
    const auto artifact = publish(bytes);
    feed().cutArchive("app.zip", 120000);
    const auto cut = errorOf(downloader->download(artifact));
    ASSERT_TRUE(cut);
    // Both kinds are accepted because the cut can surface as a failed connection or as a body that
    // ended too early.
    EXPECT_TRUE(cut->kind() == Kind::network || cut->kind() == Kind::truncated) << cut->description();
    ASSERT_TRUE(fs::exists(partial(artifact)));
    EXPECT_EQ(json::decode(UpdateTestFolder::contents(sidecar(artifact)))["etag"], "\"v1\"");

    feed().cutArchive("app.zip", std::nullopt);
    EXPECT_TRUE(UpdateDownloader::isIntact(artifact, await(downloader->download(artifact))));
    // How many bytes reached the disk before the cut is not fixed, so only the start of the header
    // is compared.
    EXPECT_TRUE(archiveRequests().back().header("range").startsWith("bytes="));
}

TEST_F(UpdateDownloaderTest, UntaggedBytesAreNotKept)
{
    // A weak tag does not promise identical bytes, and a value without quotes is no valid entity
    // tag. Neither can guard a later resume, so the bytes received are dropped.
    for (const QByteArray& tag : {QByteArray("W/\"v1\""), QByteArray("v1")}) {
        SCOPED_TRACE(tag.toStdString());
        const QByteArray bytes = archiveBytes(200000);
        const auto artifact = publish(bytes, tag);
        feed().cutArchive("app.zip", 120000);
        EXPECT_TRUE(errorOf(downloader->download(artifact)));
        EXPECT_FALSE(fs::exists(partial(artifact)));
        EXPECT_FALSE(fs::exists(sidecar(artifact)));
    }
}

TEST_F(UpdateDownloaderTest, ContentEncodingsOtherThanIdentityAreRefused)
{
    const QByteArray bytes = archiveBytes(100);
    const auto artifact = publish(bytes);
    // The body is the plain archive in every case, so the header alone decides. Its value is
    // compared without regard to case, and an empty `encoding` here means that the header is not
    // sent.
    struct Case {
        QByteArray encoding;
        bool accepted;
    } cases[] = {{"gzip", false}, {"IDENTITY", true}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding.toStdString());
        backend->route("GET", "updates/archives/{name}", [bytes, c](LocalRequest&) {
            LocalResponse response {200, bytes, "application/zip", {}};
            if (!c.encoding.isEmpty())
                response.headers.append({"Content-Encoding", c.encoding});
            return response;
        });
        // An accepted round leaves a staged archive, which would let the next one succeed without
        // any request.
        fs::remove(store->readyDirectory() / (artifact.sha256 + ".zip"));
        const auto error = errorOf(downloader->download(artifact));
        if (c.accepted)
            EXPECT_FALSE(error) << error->description();
        else
            EXPECT_EQ(error, UpdateDownloadError(Kind::unsupportedEncoding));
    }
}

TEST_F(UpdateDownloaderTest, WrongLengthsAndDigestsDiscardTheFiles)
{
    const QByteArray bytes = archiveBytes(1000);
    auto artifact = publish(bytes);
    artifact.size = 999;
    EXPECT_EQ(errorOf(downloader->download(artifact)), UpdateDownloadError(Kind::sizeMismatch));
    EXPECT_FALSE(fs::exists(partial(artifact)));

    artifact = publish(bytes);
    // Well formed, 64 lower-case hex digits, so it passes the check made before the request and
    // fails only once the whole body has been hashed.
    artifact.sha256 = std::string(64, 'e');
    EXPECT_EQ(errorOf(downloader->download(artifact)), UpdateDownloadError(Kind::digestMismatch));
    EXPECT_FALSE(fs::exists(partial(artifact)));
    EXPECT_FALSE(fs::exists(sidecar(artifact)));
}

TEST_F(UpdateDownloaderTest, ACompletePartialFileIsVerifiedWithoutNetwork)
{
    const QByteArray bytes = archiveBytes(1000);
    const auto artifact = publish(bytes);
    // All 1000 of 1000 bytes are present. Asking for the rest would mean a range starting at 1000,
    // past the last offset 999.
    leavePartial(artifact, bytes, 1000, "\"v1\"");
    EXPECT_TRUE(UpdateDownloader::isIntact(artifact, await(downloader->download(artifact))));
    EXPECT_TRUE(archiveRequests().empty());
}

TEST_F(UpdateDownloaderTest, CancellingDuringTheBodyKeepsTheTaggedPartialFile)
{
    // Large enough that the body is still arriving when the first progress report cancels; with a
    // small one the first report could also be the last.
    const QByteArray bytes = archiveBytes(4 * 1024 * 1024);
    const auto artifact = publish(bytes);
    CancelSource source;
    // The callback holds a copy of the source, which works because copies share one state with the
    // token.
    const auto error = errorOf(downloader->download(
        artifact, [source](std::int64_t, std::int64_t) { source.cancel(); }, source.token()));
    EXPECT_EQ(error, UpdateDownloadError(Kind::cancelled));
    EXPECT_TRUE(fs::exists(partial(artifact)));
    EXPECT_EQ(json::decode(UpdateTestFolder::contents(sidecar(artifact)))["etag"], "\"v1\"");
}

TEST(UpdateDownloaderRanges, ContentRangeParsing)
{
    using Range = UpdateDownloader::ContentRange;
    // Offsets are inclusive, so the last valid end is the total minus one: 999 of 1000 passes and
    // 1000 does not. Spaces and tabs around the value are ignored, but a second space after
    // "bytes" is not.
    struct Case {
        std::optional<std::string_view> header;
        std::optional<Range> range;
    } cases[] = {
        {"bytes 400-999/1000", Range {400, 999, 1000}},
        {" \tbytes 0-0/1\t", Range {0, 0, 1}},
        {std::nullopt, std::nullopt},
        {"bytes 400-999/*", std::nullopt},
        {"bytes  400-999/1000", std::nullopt},
        {"bytes 400-1000/1000", std::nullopt},
        {"bytes 500-400/1000", std::nullopt},
        {"bytes 400-/1000", std::nullopt},
        {"bytes 400-999/1000/5", std::nullopt},
        {"bytes 4-0-999/1000", std::nullopt},
        {"items 400-999/1000", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateDownloader::contentRange(c.header), c.range) << c.header.value_or("(none)");
}

TEST(UpdateDownloaderErrors, TextForms)
{
    // A detail follows the kind in parentheses, numbers bare and text in quotes; a kind without
    // detail is just its name.
    EXPECT_EQ(UpdateDownloadError::httpStatus(404).description(), "httpStatus(404)");
    EXPECT_EQ(UpdateDownloadError::storage("create").description(), "storage(\"create\")");
    EXPECT_EQ(UpdateDownloadError(Kind::sizeMismatch).description(), "sizeMismatch");
}

} // namespace
} // namespace tarvik
