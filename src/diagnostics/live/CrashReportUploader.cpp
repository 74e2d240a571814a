/*
 * Posts the report files of the crash reporter's folder one by one to URLs derived from its DSN
 * and deletes each file once the server answers 2xx. Feedback is first queued as a file, then
 * sendSoon starts sendPending, which reads the reporter's options, works out the endpoint and
 * walks the pending files. A file's name prefix decides the URL and whether its text is first
 * turned into JSON. The files themselves are the queue, so whatever isn't accepted is simply found
 * again by the next run; the sending flag keeps runs from overlapping.
 */
#include "diagnostics/live/CrashReportUploader.h"

#include "account/client/NetworkDataLoader.h"
#include "diagnostics/AppInfo.h"
#include "diagnostics/FeedbackError.h"
#include "diagnostics/RideDiagnostics.h"
#include "foundation/Bundle.h"
#include "foundation/Json.h"
#include "foundation/RegularFile.h"
#include "foundation/qt/TaskHandle.h"

#include <QLoggingCategory>

#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvik {

namespace {

Q_LOGGING_CATEGORY(crashLog, "tarvik.crash")

std::optional<std::string> readSmallFile(const std::filesystem::path& file)
{
    // Only a regular file: a pipe left in the reports' folder must not hold the launch.
    std::error_code ignored;
    // When this yields no text, sendPending skips the file and leaves it in the folder.
    return RegularFile::read(file, static_cast<std::size_t>(CrashReportUploader::largestReport), ignored);
}

// "signal=<n>\ntime=<unix seconds>\n" of a crash marker as the crash report's JSON.
std::string crashJSON(const std::string& marker, const std::string& release, const std::string& environment)
{
    // The marker "signal=11\ntime=1700000000\n" gives the numbers 11 and 1700000000. Lines that
    // don't parse are left out, so even a cut-off marker still makes a report with release,
    // environment and platform.
    Json j = Json::object();
    std::istringstream lines(marker);
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        long long value = 0;
        const char* begin = line.data() + equals + 1;
        // The whole rest of the line must be a number that fits: "signal=11x" stops before the
        // line's end and "signal=" gives an error, so both are dropped.
        const auto [end, error] = std::from_chars(begin, line.data() + line.size(), value);
        if ((key == "signal" || key == "time") && error == std::errc() && end == line.data() + line.size())
            j[key] = value;
    }
    j["release"] = release;
    j["environment"] = environment;
    j["platform"] = "linux";
    return json::encode(j);
}

} // namespace

CrashReportUploader::CrashReportUploader(CrashReporter& reporter, std::shared_ptr<UrlDataLoading> loader, std::string release)
    : reporter(reporter), loader(std::move(loader)), release(std::move(release))
{
}

CrashReportUploader& CrashReportUploader::shared()
{
    // Built on first use and kept until the process ends, so a task started by sendSoon on it can
    // hold a plain this.
    static CrashReportUploader uploader(CrashReporter::shared(), NetworkDataLoader::live(Bundle::main()),
                                        AppInfo::versionAndBuild(Bundle::main()));
    return uploader;
}

std::optional<CrashReportUploader::Endpoint> CrashReportUploader::endpoint(const std::string& dsn)
{
    const QUrl url(QString::fromStdString(dsn), QUrl::StrictMode);
    // Reports carry messages and logs: never in the clear, whatever the DSN allows.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || url.userName().isEmpty())
        return std::nullopt;
    // Skipping empty parts makes a trailing slash harmless: "/a/b/17/" gives a, b and 17, the last
    // being the project.
    QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return std::nullopt;
    const QString project = segments.takeLast();
    bool number = false;
    // The conversion is only a test; the URL below uses the project's text as written.
    project.toLongLong(&number);
    if (!number)
        return std::nullopt;
    // Built up from nothing, so a password, query or fragment in the DSN isn't carried into the
    // endpoint.
    QUrl base;
    base.setScheme(QStringLiteral("https"));
    base.setHost(url.host());
    // A DSN without a port gives -1 here, which QUrl also takes as "no port set".
    base.setPort(url.port());
    QString path = QStringLiteral("/");
    for (const auto& segment : segments)
        path += segment + u'/';
    // The closing slash matters: resolving "crash" against ".../api/17/" appends it, while against
    // ".../api/17" it would replace the 17.
    base.setPath(path + QStringLiteral("api/") + project + u'/');
    return Endpoint {base, url.userName().toStdString()};
}

QCoro::Task<int> CrashReportUploader::sendPending()
{
    const auto options = reporter.options();
    if (!options || sending)
        co_return 0;
    const auto target = endpoint(options->dsn);
    if (!target)
        co_return 0;
    // Set only after the early returns, which would otherwise leave it set and block later runs.
    // Nothing suspends between the check above and this line.
    sending = true;
    int accepted = 0;
    for (const auto& file : reporter.pendingReports()) {
        const auto text = readSmallFile(file);
        if (!text)
            continue;
        const std::string name = file.filename().string();
        const bool isCrash = name.rfind("crash-", 0) == 0;
        // A name with neither prefix goes to the feedback endpoint.
        const QString kind = isCrash ? QStringLiteral("crash") : name.rfind("event-", 0) == 0 ? QStringLiteral("event") : QStringLiteral("feedback");
        HttpRequest request;
        request.url = target->base.resolved(QUrl(kind));
        request.method = "POST";
        request.headers = {{"Content-Type", "application/json"}, {"X-Tarvik-Key", QByteArray::fromStdString(target->key)}};
        // Only crash markers need converting; event and feedback files are sent exactly as they
        // were read.
        request.body = QByteArray::fromStdString(isCrash ? crashJSON(*text, release, options->environment) : *text);
        request.timeoutSeconds = 30;
        try {
            auto call = loader->data(std::move(request));
            const HttpReply reply = co_await call;
            // Another status concerns this one report, so the loop goes on to the next; an
            // exception ends the whole run.
            if (reply.status >= 200 && reply.status < 300) {
                std::error_code ec;
                std::filesystem::remove(file, ec);
                ++accepted;
            } else {
                qCInfo(crashLog) << "a report was refused with status" << reply.status << "; it stays for later";
            }
        } catch (const std::exception& error) {
            qCInfo(crashLog) << "a report could not be sent; it stays for later:" << error.what();
            break; // no network: the rest waits too
        }
    }
    // The break above also ends up here, so a run without network doesn't stop the next one from
    // starting.
    sending = false;
    co_return accepted;
}

void CrashReportUploader::sendSoon()
{
    if (sending)
        return;
    TaskHandle<int>::start([this]() -> QCoro::Task<int> {
        auto run = sendPending();
        const int sent = co_await run;
        co_return sent;
    });
}

void CrashReportUploader::submitFeedback(const RideFeedback& feedback)
{
    CrashReporter& reporter = CrashReporter::shared();
    if (!reporter.isRunning())
        RideDiagnostics::start(true);
    // Read after the possible start above, so that options set by it are seen.
    const auto options = reporter.options();
    // A report that could never leave (no https endpoint) is refused rather than kept forever.
    if (!options || !endpoint(options->dsn))
        throw FeedbackError(FeedbackError::Kind::unavailable);
    // The report has to be queued before sendSoon, since the run it starts works from the
    // reporter's pending files.
    reporter.queueFeedback(feedback);
    shared().sendSoon();
}

} // namespace tarvik
