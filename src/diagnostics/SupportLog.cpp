#include "diagnostics/SupportLog.h"

#include "devices/RideDeviceFamily.h"
#include "diagnostics/AppInfo.h"
#include "diagnostics/RunEnvironment.h"
#include "foundation/EnumTable.h"
#include "foundation/FailureNote.h"
#include "foundation/PrivateFiles.h"
#include "foundation/RegularFile.h"
#include "foundation/Utf8.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tarvik {

namespace {

constexpr EnumTable<SupportLog::Area, 7> areaNames {{{
    {SupportLog::Area::app, "app"},
    {SupportLog::Area::bluetooth, "bluetooth"},
    {SupportLog::Area::trainer, "trainer"},
    {SupportLog::Area::sensor, "sensor"},
    {SupportLog::Area::controller, "controller"},
    {SupportLog::Area::ride, "ride"},
    {SupportLog::Area::tick, "tick"},
}}};

// The message part of a line: line feeds become spaces, and bytes that are not UTF-8 become
// U+FFFD so that the file stays readable as UTF-8 text (a reader skips a file that is not).
void appendMessage(std::string& line, std::string_view text)
{
    const std::size_t from = line.size();
    line += decodeUtf8Lossy(text);
    for (std::size_t i = from; i < line.size(); ++i) {
        if (line[i] == '\n')
            line[i] = ' ';
    }
}

std::optional<struct stat> statusOf(const std::filesystem::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return std::nullopt;
    return status;
}

Date modificationDate(const struct stat& status)
{
    return Date::fromUnix(static_cast<double>(status.st_mtim.tv_sec) + static_cast<double>(status.st_mtim.tv_nsec) / 1e9);
}

// The log file opened to append, or -1: ENOTSUP when something other than a regular file is there.
int openForAppending(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat opened {};
    if (fd < 0 ? errno == ENXIO || errno == EISDIR : ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        errno = ENOTSUP;
        return -1;
    }
    return fd;
}

std::optional<std::string> readFile(const std::filesystem::path& file)
{
    std::error_code ignored;
    return RegularFile::read(file, std::numeric_limits<std::size_t>::max(), ignored);
}

void putDigits(std::string& out, long long value, int width)
{
    char digits[20];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits, static_cast<std::size_t>(width));
}

long long floorDivide(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

std::string unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        const char quote = value.front();
        value = value.substr(1, value.size() - 2);
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Inside double quotes os-release may escape these four, as a shell would.
            if (quote == '"' && value[i] == '\\' && i + 1 < value.size() && std::string_view("\"\\$`").find(value[i + 1]) != std::string_view::npos) {
                out += value[++i];
            } else {
                out += value[i];
            }
        }
        return out;
    }
    return std::string(value);
}

} // namespace

std::string_view toString(SupportLog::Area area)
{
    return areaNames.toString(area);
}

bool parse(std::string_view raw, SupportLog::Area* out)
{
    return areaNames.parse(raw, out);
}

SupportLog::SupportLog(std::optional<std::filesystem::path> directory, Clock clock)
    : current(directory ? std::optional(*directory / "support.log") : std::nullopt), previous(directory ? std::optional(*directory / "support-1.log") : std::nullopt), clock(std::move(clock))
{
    if (current)
        writer = std::thread([this] { run(); });
}

SupportLog::~SupportLog()
{
    if (!writer.joinable())
        return;
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    writer.join();
}

namespace {

// A test's log in the place of the process's own; none in the app.
SupportLog* standIn = nullptr;

} // namespace

void SupportLog::setShared(SupportLog* log)
{
    standIn = log;
}

SupportLog& SupportLog::shared()
{
    if (standIn)
        return *standIn;
    const auto& data = AppInfo::dataDirectory();
    static SupportLog log(RunEnvironment::isTest() || data.empty() ? std::nullopt : std::optional(data / "Diagnostics"),
                          [] { return Date::systemNow(); });
    // Failures the code goes on without are noted here; the sink goes before the log does.
    static const bool noting = [] {
        FailureNote::setSink([](std::string_view line) { log.note(Area::app, line); });
        std::atexit([] { FailureNote::setSink(nullptr); });
        return true;
    }();
    (void)noting;
    return log;
}

void SupportLog::enqueue(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void SupportLog::run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (jobs.empty())
            return; // stopping, and everything is written
        auto job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

void SupportLog::note(Area area, std::string_view text)
{
    if (!current)
        return;
    std::string line = timestamp(clock());
    line += ' ';
    line += toString(area);
    line += ' ';
    appendMessage(line, text);
    line += '\n';
    enqueue([this, line = std::move(line)] { append(line); });
}

void SupportLog::noteLaunch(const Bundle& bundle, const std::string& osVersion)
{
    if (!current)
        return;
    const Date now = clock();
    // Through the same queue, so old files are gone before the launch line is written.
    enqueue([this, now] { prune(now); });
    note(Area::app, "launch " + AppInfo::versionAndBuild(bundle) + " Linux " + osVersion);
}

void SupportLog::noteRider(const std::optional<std::string>& riderID)
{
    note(Area::app, "rider " + (riderID ? riderTag(*riderID) : std::string("none")));
}

std::string SupportLog::riderTag(std::string_view riderID)
{
    // FNV-1a: the same word for the same rider on every run.
    std::uint32_t hash = 2166136261u;
    for (const char c : riderID) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char text[9];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

std::vector<std::string> SupportLog::allLines()
{
    if (!current)
        return {};
    std::promise<std::vector<std::string>> result;
    auto lines = result.get_future();
    enqueue([this, &result] { result.set_value(readAll()); });
    return lines.get();
}

std::vector<std::string> SupportLog::readAll() const
{
    std::string joined;
    for (const auto* file : {&previous, &current}) {
        if (!*file)
            continue;
        auto text = readFile(**file);
        if (text && isValidUtf8(*text))
            joined += *text;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < joined.size()) {
        auto end = joined.find('\n', start);
        if (end == std::string::npos)
            end = joined.size();
        if (end > start)
            lines.emplace_back(joined, start, end - start);
        start = end + 1;
    }
    return lines;
}

std::optional<SupportLog::Stamp> SupportLog::stamp() const
{
    if (!current)
        return std::nullopt;
    auto status = statusOf(*current);
    if (!status)
        return std::nullopt;
    return Stamp {static_cast<std::int64_t>(status->st_size), modificationDate(*status)};
}

void SupportLog::append(const std::string& line)
{
    if (!current || !previous)
        return;
    std::error_code ec;
    PrivateFiles::createFolder(current->parent_path(), ec);

    const auto status = statusOf(*current);
    const std::uintmax_t size = status ? static_cast<std::uintmax_t>(status->st_size) : 0;
    if (size + line.size() > rotationBytes) {
        ::unlink(previous->c_str());
        ::rename(current->c_str(), previous->c_str());
    }

    // Appending only: an existing file is never replaced or cut short, so a file that cannot be
    // opened costs this one line, not the log.
    // Non-blocking and only into a regular file: a pipe in the log's place would hold the writer
    // (and with it the app's quit) until a reader came.
    // Anything else there (a pipe, a folder) is moved aside once, so the log goes on in a new file.
    int fd = openForAppending(*current);
    if (fd < 0 && errno == ENOTSUP) {
        const std::string aside = current->string() + ".damaged";
        ::unlink(aside.c_str());
        if (::rename(current->c_str(), aside.c_str()) == 0)
            fd = openForAppending(*current);
    }
    if (fd < 0)
        return;
    const char* data = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    ::close(fd);
}

void SupportLog::prune(Date now)
{
    for (const auto* file : {&previous, &current}) {
        if (!*file)
            continue;
        auto status = statusOf(**file);
        if (!status)
            continue;
        if (now.secondsSince(modificationDate(*status)) > keepSeconds)
            ::unlink((*file)->c_str());
    }
}

std::string SupportLog::device(DeviceType role, std::optional<std::string_view> name)
{
    return std::string(toString(role)) + " " + RideDeviceFamily::family(name);
}

std::string SupportLog::timestamp(Date date)
{
    // Years 0000 to 9999 keep the text at 24 characters.
    constexpr long long earliest = -62167219200000LL; // 0000-01-01T00:00:00.000Z in Unix milliseconds
    constexpr long long latest = 253402300799999LL;   // 9999-12-31T23:59:59.999Z
    double seconds = date.secondsSinceReferenceDate();
    if (!std::isfinite(seconds))
        seconds = 0;
    // Rounded from the stored reference-date seconds, so a time given to the millisecond prints
    // as that millisecond despite binary fractions.
    const double referenceMillis = std::clamp(seconds * 1000.0, -1e17, 1e17);
    long long millis = std::llround(referenceMillis) + static_cast<long long>(Date::unixOffset) * 1000;
    millis = std::clamp(millis, earliest, latest);

    const long long days = floorDivide(millis, 86400000);
    long long ofDay = millis - days * 86400000;

    // Civil date from days since 1970-01-01 (proleptic Gregorian calendar).
    const long long z = days + 719468;
    const long long era = floorDivide(z, 146097);
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    std::string out;
    out.reserve(24);
    putDigits(out, year, 4);
    out += '-';
    putDigits(out, month, 2);
    out += '-';
    putDigits(out, day, 2);
    out += 'T';
    putDigits(out, ofDay / 3600000, 2);
    ofDay %= 3600000;
    out += ':';
    putDigits(out, ofDay / 60000, 2);
    ofDay %= 60000;
    out += ':';
    putDigits(out, ofDay / 1000, 2);
    out += '.';
    putDigits(out, ofDay % 1000, 3);
    out += 'Z';
    return out;
}

std::string SupportLog::operatingSystemVersion()
{
    std::string osRelease = readFile("/etc/os-release").value_or(std::string());
    if (osRelease.empty())
        osRelease = readFile("/usr/lib/os-release").value_or(std::string());
    struct utsname names {};
    std::string kernel;
    if (::uname(&names) == 0)
        kernel = names.release;
    return operatingSystemVersion(osRelease, kernel);
}

std::string SupportLog::operatingSystemVersion(std::string_view osRelease, std::string_view kernelRelease)
{
    std::string pretty;
    std::size_t start = 0;
    while (start < osRelease.size()) {
        auto end = osRelease.find('\n', start);
        if (end == std::string_view::npos)
            end = osRelease.size();
        auto line = osRelease.substr(start, end - start);
        if (line.starts_with("PRETTY_NAME="))
            pretty = unquoted(line.substr(12));
        start = end + 1;
    }
    if (pretty.empty())
        return std::string(kernelRelease);
    if (kernelRelease.empty())
        return pretty;
    return pretty + " " + std::string(kernelRelease);
}

} // namespace tarvik
