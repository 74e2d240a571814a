#include "stubs/events/DeskSocial.h"

#include "foundation/Sleep.h"

#include <QPointer>

#include <exception>

namespace tarvik {

void DeskSocial::setSelectedClubID(std::optional<std::string> id)
{
    if (id == selectedClub)
        return;
    selectedClub = std::move(id);
    emit selectedClubChanged();
}

void DeskSocial::fill(std::vector<DeskEvent> events, std::vector<DeskClubName> clubs)
{
    eventList = std::move(events);
    clubList = std::move(clubs);
    setFailure(std::nullopt);
    emit eventsChanged();
    if (!isLoaded) {
        isLoaded = true;
        emit loadedChanged();
    }
}

std::optional<DeskEvent> DeskSocial::event(const std::string& id) const
{
    for (const auto& event : eventList)
        if (event.id == id)
            return event;
    return std::nullopt;
}

void DeskSocial::setService(DeskSocialService value, std::shared_ptr<Scheduler> scheduler)
{
    service = std::move(value);
    clock = std::move(scheduler);
    emit signedInChanged();
}

void DeskSocial::sessionDidChange()
{
    accountDidChange();
    emit signedInChanged();
}

void DeskSocial::setFailure(std::optional<std::string> value)
{
    if (failure == value)
        return;
    failure = std::move(value);
    emit loadErrorChanged();
}

QCoro::Task<> DeskSocial::refresh()
{
    if (isSignedOut() || !clock)
        co_return;
    const QPointer<DeskSocial> self(this);
    const int atGeneration = generation;
    const auto events = service.events;
    std::optional<std::vector<DeskEvent>> list;
    std::optional<std::string> error;
    try {
        list = co_await events(clock->now());
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
    if (!self || generation != atGeneration)
        co_return;
    if (list) {
        setFailure(std::nullopt);
        fill(std::move(*list), clubList);
    } else {
        setFailure(error);
    }
}

QCoro::Task<> DeskSocial::keepFresh(CancelToken token)
{
    const QPointer<DeskSocial> self(this);
    co_await refresh();
    while (self && !token.isCancelled() && self->clock) {
        const std::shared_ptr<Scheduler> scheduler = self->clock;
        const bool slept = co_await sleepFor(*scheduler, refreshSeconds, token);
        if (!slept || !self)
            co_return;
        co_await self->refresh();
    }
}

void DeskSocial::accountDidChange()
{
    ++generation;
    setFailure(std::nullopt);
    eventList.clear();
    clubList.clear();
    emit eventsChanged();
    setSelectedClubID(std::nullopt);
    if (isLoaded) {
        isLoaded = false;
        emit loadedChanged();
    }
}

} // namespace tarvik
