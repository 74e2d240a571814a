/*
 * Stores the opened ride's id and signals only a different value; the text setter goes through the
 * same check.
 */
#include "desktop/HomeNavigation.h"

namespace tarvik {

void HomeNavigation::setOpenedRideID(std::optional<std::string> value)
{
    if (value == opened)
        return;
    opened = std::move(value);
    emit openedRideIDChanged();
}

void HomeNavigation::setOpenedRideIDText(const QString& value)
{
    setOpenedRideID(value.isEmpty() ? std::nullopt : std::optional<std::string>(value.toStdString()));
}

} // namespace tarvik
