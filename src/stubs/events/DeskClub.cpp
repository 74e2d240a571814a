/*
 * Derives a club's short display texts from a bare name or count, so neither method needs a club
 * record.
 */
#include "stubs/events/DeskClub.h"

#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"

#include <QString>
#include <QStringList>

namespace tarvik {

std::string DeskClub::initials(const std::string& name)
{
    // Whitespace runs fold into single blanks first: "  Ana   Maria Voss" gives "AM" and "Tempo"
    // gives "TE", while a blank name ends as an empty string.
    const QStringList words = QString::fromStdString(name).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    const QString letters = words.size() >= 2 ? words[0].left(1) + words[1].left(1) : words[0].left(2);
    return letters.toUpper().toStdString();
}

std::string DeskClub::membersText(int count)
{
    if (count == 1)
        return StringTable::lookup("1 member");
    return formatText(StringTable::lookup("%lld members"), static_cast<long long>(count));
}

} // namespace tarvik
