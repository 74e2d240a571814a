#pragma once

// Qt first: moc misreads <compare> (through Date.h) when it comes before any Qt header.
#include <QMetaType>
#include <QString>

#include "events/DeskEvent.h"

#include <optional>

namespace tarvik {

// The event the start pen counts down to, handed through its view to the pen's own rules as it
// is; empty outside an event.
class DeskPenEvent {
    Q_GADGET
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool present READ present CONSTANT)

public:
    std::optional<DeskEvent> event;

    QString title() const { return event ? QString::fromStdString(event->title) : QString(); }
    bool present() const { return event.has_value(); }
    bool operator==(const DeskPenEvent&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskPenEvent)
