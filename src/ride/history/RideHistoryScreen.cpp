#include "ride/history/RideHistoryScreen.h"

#include <QPointer>

namespace tarvik {

RideHistoryScreen::RideHistoryScreen(Services services, QObject* parent)
    : QObject(parent), given(std::move(services)), rides(std::make_unique<RideHistoryList>(given.list))
{
}

RideHistoryScreen::~RideHistoryScreen() = default;

void RideHistoryScreen::setSelected(bool value)
{
    if (isSelected == value)
        return;
    isSelected = value;
    if (isSelected)
        rides->load();
    else
        closeRide();
    emit selectedChanged();
}

void RideHistoryScreen::open(const QString& rideID, const QString& backTitle)
{
    HistoryRidePage::Services s;
    s.history = given.list.history;
    s.sync = given.list.sync;
    s.activeRide = given.list.activeRide;
    s.pageServices = given.pageServices;
    // "Ride again" looks for the ride as the page loaded it, else as the list shows it: the
    // calendar opens rides this list has not loaded.
    auto opened = std::make_shared<QPointer<HistoryRidePage>>();
    if (given.list.rerunTarget)
        s.rerunTarget = [target = given.list.rerunTarget, listed = rides->summary(rideID.toStdString()),
                         opened]() -> std::optional<CatalogWorkout> {
            if (*opened && (*opened)->model().ride())
                return target((*opened)->model().ride()->summary);
            return listed ? target(*listed) : std::nullopt;
        };
    // The page before goes after its view has let it go, and after the signal that closed it
    // has returned.
    std::unique_ptr<HistoryRidePage> previous = std::move(page);
    page = std::make_unique<HistoryRidePage>(std::move(s), rideID.toStdString(), backTitle);
    *opened = page.get();
    connect(page.get(), &HistoryRidePage::changed, rides.get(), &RideHistoryList::load);
    connect(page.get(), &HistoryRidePage::closed, this, &RideHistoryScreen::closeRide);
    page->onRerun = [this](const CatalogWorkout& workout) {
        closeRide();
        if (given.onRerun)
            given.onRerun(workout);
    };
    emit openedChanged();
    if (previous)
        previous.release()->deleteLater();
    page->load();
}

void RideHistoryScreen::closeRide()
{
    if (!page)
        return;
    // The view lets go of the page first; the page goes after it.
    std::unique_ptr<HistoryRidePage> gone = std::move(page);
    emit openedChanged();
    gone.release()->deleteLater();
}

} // namespace tarvik
