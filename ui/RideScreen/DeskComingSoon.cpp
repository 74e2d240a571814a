/*
 * Looks up a section's texts by name and converts them for QML; nothing is cached, so each call
 * reads the section list afresh.
 */
#include "DeskComingSoon.h"

#include "desktop/DeskComingSoonSections.h"

#include <QStringList>

namespace tarvik {

QString DeskComingSoon::title(const QString& section) const
{
    // The prefix selects the free function, which the member of the same name would otherwise
    // hide.
    return QString::fromStdString(tarvik::title(desktopSection(section.toStdString())));
}

QList<DeskComingSoonLine> DeskComingSoon::items(const QString& section) const
{
    QList<DeskComingSoonLine> list;
    for (const auto& item : DeskComingSoonSections::items(desktopSection(section.toStdString())))
        list.append({QString::fromStdString(item.id()), QString::fromStdString(item.icon),
                     QString::fromStdString(item.title), QString::fromStdString(item.detail)});
    return list;
}

QString DeskComingSoon::spoken(const QString& badge, const QString& section) const
{
    QStringList texts {badge, title(section)};
    for (const auto& item : DeskComingSoonSections::items(desktopSection(section.toStdString())))
        texts << QString::fromStdString(item.title) << QString::fromStdString(item.detail);
    return texts.join(QStringLiteral(", "));
}

// Compares with each closed section's analytics screen name rather than going through
// `desktopSection`. Only the input is lowercased, so "Events" is looked up as "events"; an unknown
// name counts as open.
bool DeskComingSoon::isClosed(const QString& section) const
{
    const std::string name = section.toLower().toStdString();
    for (const DesktopSection closed : DeskComingSoonSections::sections())
        if (analyticsScreen(closed) == name)
            return true;
    return false;
}

} // namespace tarvik
