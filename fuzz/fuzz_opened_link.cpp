// Fuzz target: what another process hands over (a forwarded link) and what a launch argument
// names. An accepted link keeps its promises after decoding: a local workout file is an absolute,
// clean path without control characters, and an event id holds only the backend's characters.
#include "FuzzInput.h"
#include "app/OpenedLink.h"
#include "events/store/DeskEventLink.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace {

const QString site = QStringLiteral("tarvik.example");

void check(const QUrl& url)
{
    using namespace tarvik;
    if (url.isLocalFile() && OpenedLink::isWorkoutFile(url)) {
        for (const QChar c : url.toLocalFile()) {
            if (c.category() == QChar::Other_Control)
                fuzz::fail("a workout file path with a control character");
        }
    }
    if (const auto id = DeskEventLink::eventID(url, site)) {
        if (id->empty() || id->size() > static_cast<std::size_t>(DeskEventLink::maximumIDLength))
            fuzz::fail("an event id of an impossible length");
        for (const char c : *id) {
            const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
            if (!allowed)
                fuzz::fail("an event id with a character the backend never uses");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    const QByteArray message(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const auto url = OpenedLink::accept(message, site)) {
        if (!url->isValid())
            fuzz::fail("an accepted link is not a valid URL");
        if (url->isLocalFile()) {
            const QString path = url->toLocalFile();
            if (!OpenedLink::isWorkoutFile(*url) || !QDir::isAbsolutePath(path) || QDir::cleanPath(path) != path)
                fuzz::fail("an accepted file is not a clean absolute workout path");
        }
        check(*url);
    }
    if (const auto url = OpenedLink::fromArgument(QString::fromUtf8(message), QStringLiteral("/home/rider")))
        check(*url);
    return 0;
}
