#include "stubs/events/DeskSocial.h"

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

void DeskSocial::accountDidChange()
{
    eventList.clear();
    clubList.clear();
    setSelectedClubID(std::nullopt);
    if (isLoaded) {
        isLoaded = false;
        emit loadedChanged();
    }
}

} // namespace tarvik
