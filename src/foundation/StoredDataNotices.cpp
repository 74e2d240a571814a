/*
 * Collects sentences until someone takes them, and tells one listener when a new one arrives.
 */
#include "foundation/StoredDataNotices.h"

#include <algorithm>
#include <utility>

namespace tarvik {

StoredDataNotices& StoredDataNotices::shared()
{
    static StoredDataNotices notices;
    return notices;
}

void StoredDataNotices::post(std::string sentence)
{
    std::function<void()> told;
    {
        std::lock_guard guard(lock);
        // A sentence still waiting is neither added nor announced again; once taken, it can be
        // posted anew.
        if (std::find(waiting.begin(), waiting.end(), sentence) != waiting.end())
            return;
        waiting.push_back(std::move(sentence));
        told = listener;
    }
    // Called on a copy after the lock is released, so the listener may itself call take().
    if (told)
        told();
}

std::vector<std::string> StoredDataNotices::take()
{
    std::lock_guard guard(lock);
    return std::exchange(waiting, {});
}

void StoredDataNotices::listen(std::function<void()> given)
{
    std::lock_guard guard(lock);
    listener = std::move(given);
}

} // namespace tarvik
