/*
 * Awaits one author's rows from the remote library and replaces the cache with them in a single
 * call, so a download that throws never gets as far as the cache.
 */
#include "library/LibrarySync.h"

#include "foundation/Error.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(librarySyncLog, "tarvik.library-sync")

namespace tarvik {

QCoro::Task<> LibrarySync::sync() const
{
    // Copied first: the sync value may be gone while the download runs.
    const auto library = remote;
    const auto target = cache;
    const auto name = author;
    if (!library || !library->isConfigured())
        co_return;
    // Either handler fills this and the log line follows the try; an exception not derived from
    // these two types is not caught here.
    std::optional<std::string> failure;
    try {
        auto call = library->fetchRows(name, std::nullopt, std::nullopt, std::nullopt);
        const auto rows = co_await call;
        target.replace(rows);
    } catch (const Error& error) {
        failure = error.description();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure)
        qCCritical(librarySyncLog, "Library sync failed; retaining cache: %s", failure->c_str());
}

} // namespace tarvik
