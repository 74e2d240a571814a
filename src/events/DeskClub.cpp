/*
 * Turns a club's wire record into the DeskClub value and derives the short texts shown for it.
 * fromAPI takes the scalar members from the record and the join requests from the caller, who has
 * converted them already. Cutting by user-perceived characters keeps accents and emoji whole, both
 * in the monogram and in the grouped code.
 */
#include "events/DeskClub.h"

#include "events/DeskAPIClub.h"

#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace tarvik {

namespace {

// The first `count` user-perceived characters of `text`.
QString leading(const QString& text, int count)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = graphemes.toNextBoundary();
        // A text shorter than `count` keeps the last boundary found and comes back whole.
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}

// Eight characters read as two groups of four.
std::string grouped(const std::string& code)
{
    const QString text = QString::fromStdString(code);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    std::vector<qsizetype> bounds;
    while (graphemes.toNextBoundary() >= 0)
        bounds.push_back(graphemes.position());
    // Boundaries are collected after each character, so bounds[3] is the end of the fourth. Any
    // other length, such as a nine-character ABCD-2345 that is grouped already, passes unchanged.
    if (bounds.size() != 8)
        return code;
    return (text.left(bounds[3]) + QLatin1Char('-') + text.mid(bounds[3])).toStdString();
}

} // namespace

DeskClub::Role DeskClub::roleFromAPI(std::string_view role)
{
    if (role == "owner")
        return Role::owner;
    if (role == "admin")
        return Role::admin;
    return Role::member;
}

DeskClub DeskClub::fromAPI(const DeskAPIClub& api, std::vector<DeskClubMember> requests)
{
    DeskClub club;
    club.id = api.id;
    club.name = api.name;
    club.logoURL = api.logoUrl;
    // Bits above the low 24 are dropped to keep the 0xRRGGBB form: 0xFF336699 becomes 0x336699.
    club.color = static_cast<uint32_t>(api.color & 0xFFFFFF);
    club.place = api.place.value_or(std::string());
    club.about = api.about;
    club.memberCount = api.memberCount;
    club.role = roleFromAPI(api.role);
    club.code = grouped(api.code);
    club.requests = std::move(requests);
    club.ridingCount = api.ridingCount;
    return club;
}

std::string DeskClub::initials(const std::string& name)
{
    QStringList words;
    QString word;
    for (const QChar c : QString::fromStdString(name)) {
        if (c.isSpace() || c == QLatin1Char('-')) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no separator after it, so it is added here.
    if (!word.isEmpty())
        words << word;
    if (words.isEmpty())
        return {};
    const QString letters = words.size() >= 2 ? leading(words[0], 1) + leading(words[1], 1) : leading(words[0], 2);
    return letters.toUpper().toStdString();
}

} // namespace tarvik
