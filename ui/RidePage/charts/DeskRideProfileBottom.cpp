/*
 * Keeps a list of published edges and reports the first whose publisher is still alive. Publishing
 * updates or appends an entry and signals when the reported value or the out state changes;
 * withdrawing erases the entry.
 */
#include "DeskRideProfileBottom.h"

#include <algorithm>

namespace tarvik {

void DeskRideProfileBottom::setViewport(QQuickItem* item)
{
    if (item == view)
        return;
    view = item;
    emit viewportChanged();
}

bool DeskRideProfileBottom::present() const
{
    return std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.source; });
}

double DeskRideProfileBottom::value() const
{
    for (const auto& e : entries)
        if (e.source)
            return e.value;
    return 0;
}

void DeskRideProfileBottom::publish(QObject* source, double next)
{
    const bool wasOut = out();
    const double was = value();
    auto found = std::find_if(entries.begin(), entries.end(), [source](const Entry& e) { return e.source == source; });
    if (found == entries.end()) {
        entries.push_back({source, next});
        // Qt clears the QPointer before it emits destroyed, so readers already skip the dead entry
        // when this signal makes them look again. The entry itself stays until the next
        // withdraw().
        connect(source, &QObject::destroyed, this, [this] { emit valueChanged(); });
    } else {
        found->value = next;
    }
    if (wasOut != out() || was != value())
        emit valueChanged();
}

void DeskRideProfileBottom::withdraw(QObject* source)
{
    const auto before = entries.size();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [source](const Entry& e) { return !e.source || e.source == source; }),
                  entries.end());
    if (entries.size() != before)
        emit valueChanged();
}

} // namespace tarvik
