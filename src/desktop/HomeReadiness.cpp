/*
 * Each setter and the time limit notes ready() first, changes its flag and lets update() signal
 * only if the answer flipped. Nothing here clears the time-out, so from then on the home stays
 * ready.
 */
#include "desktop/HomeReadiness.h"

namespace tarvik {

HomeReadiness::HomeReadiness(Scheduler& scheduler, QObject* parent) : QObject(parent)
{
    limit = scheduler.after(limitSeconds, [this] {
        const bool before = ready();
        timedOut = true;
        update(before);
    });
}

bool HomeReadiness::libraryAnswered(bool hasLocalItems, bool hasInitialError, bool loadingPage)
{
    return hasLocalItems || (hasInitialError && !loadingPage);
}

void HomeReadiness::setLibraryAnswered(bool value)
{
    const bool before = ready();
    library = value;
    update(before);
}

void HomeReadiness::setHistoryWarm(bool value)
{
    const bool before = ready();
    history = value;
    update(before);
}

void HomeReadiness::update(bool before)
{
    if (ready() != before)
        emit readyChanged();
}

} // namespace tarvik
