#pragma once

// Qt first: moc reads the standard headers of the record below only after Qt's own.
#include <QObject>

#include "stubs/events/DeskEvent.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// A club as the home reads it: its id and name.
struct DeskClubName {
    std::string id;
    std::string name;

    bool operator==(const DeskClubName&) const = default;
};

// The events and clubs lists the home shares between its pages. Stand-in until the events and
// clubs store arrives: it has no service, so nothing fills it but `fill` (the store's own load
// replaces it behind the same operations). Main thread.
class DeskSocial final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    explicit DeskSocial(QObject* parent = nullptr) : QObject(parent) {}

    bool loaded() const { return isLoaded; }
    const std::vector<DeskEvent>& events() const { return eventList; }
    const std::vector<DeskClubName>& clubs() const { return clubList; }
    const std::optional<std::string>& selectedClubID() const { return selectedClub; }
    void setSelectedClubID(std::optional<std::string> id);

    // The lists have loaded with these events and clubs.
    void fill(std::vector<DeskEvent> events, std::vector<DeskClubName> clubs);
    // One event by id among the loaded ones.
    std::optional<DeskEvent> event(const std::string& id) const;
    // The signed-in account changed: every list is dropped until the next load.
    void accountDidChange();

signals:
    void loadedChanged();
    void selectedClubChanged();

private:
    bool isLoaded = false;
    std::vector<DeskEvent> eventList;
    std::vector<DeskClubName> clubList;
    std::optional<std::string> selectedClub;
};

} // namespace tarvik
