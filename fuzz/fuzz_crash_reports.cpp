// Fuzz target: the crash reporter's folder as the next launch sends it: a crash marker, a feedback
// record or a captured event of the input's bytes. A marker goes as the crash endpoint's JSON with
// only its known fields, whatever the file holds; a record goes as it was queued; a report the
// server took is gone and one it refused stays.
#include "AnsweringLoader.h"
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "diagnostics/CrashReporter.h"
#include "diagnostics/live/CrashReportUploader.h"
#include "foundation/Json.h"

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Takes or refuses every report as told, keeping what it was sent.
class ReportServer final : public tarvik::UrlDataLoading {
public:
    int status = 200;
    std::vector<tarvik::HttpRequest> requests;

    QCoro::Task<tarvik::HttpReply> data(tarvik::HttpRequest request) override
    {
        requests.push_back(request);
        co_return tarvik::HttpReply {QByteArray("{}"), status};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    static int argc = 1;
    static char name[] = "fuzz_crash_reports";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const fuzz::ScratchFolder folder("fuzz_crash_reports");
    fuzz::FuzzInput input(data, size);
    const std::uint8_t steer = input.byte();
    const auto bytes = input.rest();
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::filesystem::path reports = folder.path() / "CrashReports";
    std::error_code ignored;
    std::filesystem::remove_all(reports, ignored);
    std::filesystem::create_directories(reports);
    static const char* const names[] = {"crash-1700000000-42.txt", "feedback-1700000000000-42-1.json", "event-1700000000000-42-1.json"};
    const std::string file = names[steer % 3];
    std::ofstream(reports / file, std::ios::binary) << text;

    CrashReporter reporter(reports, [](const std::filesystem::path&) {});
    reporter.start({.dsn = "https://key@reports.example/7", .environment = "fuzz"});
    const auto server = std::make_shared<ReportServer>();
    server->status = (steer & 4) ? 500 : 200;
    CrashReportUploader uploader(reporter, server, "1.0 (1)");
    fuzz::settle(uploader.sendPending());

    if (server->requests.size() != 1)
        fuzz::fail("a waiting report was not sent once");
    const HttpRequest& sent = server->requests.front();
    const std::string body(sent.body.constData(), static_cast<std::size_t>(sent.body.size()));
    if (file.starts_with("crash-")) {
        if (sent.url.path() != QStringLiteral("/api/7/crash"))
            fuzz::fail("a crash marker went elsewhere than the crash endpoint");
        Json report;
        try {
            report = json::decode(body);
        } catch (const Error&) {
            fuzz::fail("a crash report is not JSON");
        }
        static const std::set<std::string> known = {"signal", "time", "release", "environment", "platform"};
        for (const auto& [key, value] : report.items()) {
            if (!known.contains(key))
                fuzz::fail("a crash report carries a field of the marker's own");
            if ((key == "signal" || key == "time") && !value.is_number_integer())
                fuzz::fail("a crash report's number is no whole number");
        }
    } else if (body != text) {
        fuzz::fail("a queued record went otherwise than it was queued");
    }
    const bool kept = std::filesystem::exists(reports / file);
    if (kept != (server->status != 200))
        fuzz::fail(kept ? "a report the server took stays" : "a report the server refused is gone");
    return 0;
}
