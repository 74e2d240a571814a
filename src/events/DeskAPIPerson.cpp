#include "events/DeskAPIPerson.h"

#include "account/VelmoraWire.h"
#include "foundation/Json.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <cmath>

namespace tarvik {

DeskAPIPerson DeskAPIPerson::fromJson(const Json& j)
{
    DeskAPIPerson person;
    person.id = json::get<std::string>(j, "id");
    person.name = json::get<std::string>(j, "name");
    person.image = velmorawire::getOptionalURL(j, "image");
    person.country = json::getOptional<std::string>(j, "country");
    person.ftpWkg = json::getOptional<double>(j, "ftpWkg");
    if (person.ftpWkg && !std::isfinite(*person.ftpWkg))
        throw JsonError("Expected a finite number.", "ftpWkg");
    return person;
}

std::string DeskAPIPerson::initials(const std::string& name)
{
    const QString text = QString::fromStdString(name);
    QString letters;
    int words = 0;
    qsizetype i = 0;
    while (i < text.size() && words < 2) {
        while (i < text.size() && text[i].isSpace())
            ++i;
        if (i >= text.size())
            break;
        // The first user-perceived character of the word.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        graphemes.setPosition(i);
        const qsizetype end = graphemes.toNextBoundary();
        letters += text.mid(i, (end < 0 ? text.size() : end) - i);
        ++words;
        while (i < text.size() && !text[i].isSpace())
            ++i;
    }
    return letters.toUpper().toStdString();
}

} // namespace tarvik
