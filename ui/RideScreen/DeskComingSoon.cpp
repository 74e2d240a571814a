#include "DeskComingSoon.h"

#include "desktop/DeskComingSoonSections.h"

#include <QVariantMap>

namespace tarvik {

QString DeskComingSoon::title(const QString& section) const
{
    return QString::fromStdString(tarvik::title(desktopSection(section.toStdString())));
}

QVariantList DeskComingSoon::items(const QString& section) const
{
    QVariantList list;
    for (const auto& item : DeskComingSoonSections::items(desktopSection(section.toStdString())))
        list.append(QVariantMap {{QStringLiteral("id"), QString::fromStdString(item.id())},
                                 {QStringLiteral("icon"), QString::fromStdString(item.icon)},
                                 {QStringLiteral("title"), QString::fromStdString(item.title)},
                                 {QStringLiteral("detail"), QString::fromStdString(item.detail)}});
    return list;
}

bool DeskComingSoon::isClosed(const QString& section) const
{
    const std::string name = section.toLower().toStdString();
    for (const DesktopSection closed : DeskComingSoonSections::sections())
        if (analyticsScreen(closed) == name)
            return true;
    return false;
}

} // namespace tarvik
