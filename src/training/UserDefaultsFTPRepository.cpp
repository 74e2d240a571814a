/*
 * Keeps the FTP history as one JSON text in the key-value store. Each call reads the store afresh
 * and nothing is cached; recording loads the history, adds the entry and writes the whole text
 * back. Unreadable text is copied to the backup key before the history key is changed.
 */
#include "training/UserDefaultsFTPRepository.h"

#include "foundation/Json.h"
#include "foundation/JsonError.h"
#include "training/FTPRepositoryError.h"

#include <algorithm>

namespace tarvik {
namespace {

// Applies to recording only. Loading asks just for watts above 0, so a stored 10 still loads
// although recording 10 is refused.
bool allowedWatts(int watts)
{
    return watts >= 20 && watts <= 700;
}

} // namespace

FTPHistory UserDefaultsFTPRepository::load()
{
    const std::optional<std::string> text = defaults->read(historyKey);
    if (!text || text->empty())
        return FTPHistory::empty;
    FTPHistory history;
    try {
        history = FTPHistory::fromJson(json::decode(*text));
    } catch (const JsonError&) {
        throw FTPRepositoryError(FTPRepositoryError::Kind::corruptHistory);
    }
    if (std::any_of(history.entries.begin(), history.entries.end(),
                    [](const FTPEntry& entry) { return entry.watts <= 0; }))
        throw FTPRepositoryError(FTPRepositoryError::Kind::corruptHistory);
    return history;
}

FTPHistory UserDefaultsFTPRepository::record(int watts, Date at)
{
    if (!allowedWatts(watts))
        throw FTPRepositoryError(FTPRepositoryError::Kind::invalidWatts);
    FTPHistory history;
    try {
        history = load();
    } catch (const FTPRepositoryError& error) {
        // Falling through leaves history empty, so the new entry becomes the only one.
        if (error.kind != FTPRepositoryError::Kind::corruptHistory)
            throw;
        // Recording repairs the store, but the unreadable text is kept aside rather than lost.
        if (const std::optional<std::string> text = defaults->read(historyKey))
            defaults->write(corruptBackupKey, *text);
    }
    FTPHistory next = history.recording(watts, at);
    replace(next);
    return next;
}

void UserDefaultsFTPRepository::setAsideUnreadable()
{
    if (const std::optional<std::string> text = defaults->read(historyKey)) {
        // The copy comes first: if this write throws, the history key still holds the text.
        defaults->write(corruptBackupKey, *text);
        defaults->remove(historyKey);
    }
}

void UserDefaultsFTPRepository::replace(const FTPHistory& history)
{
    defaults->write(historyKey, json::encode(history.toJson()));
}

} // namespace tarvik
