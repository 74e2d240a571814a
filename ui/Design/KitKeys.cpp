/*
 * Carries key caps between QML and the shared key logic, converting the strings to UTF-8 and back.
 * Sizes and cap texts come from that logic; the character count that padding() hands it is worked
 * out here.
 */
#include "KitKeys.h"

#include "design/DeskKeysLogic.h"

#include <QTextBoundaryFinder>

#include <string>
#include <vector>

namespace tarvik {

KitKeyCap KitKeys::cap(bool compact) const
{
    const auto m = DeskKeysLogic::metrics(compact);
    KitKeyCap out;
    out.fontSize = m.fontSize;
    out.height = m.height;
    out.radius = m.cornerRadius;
    out.spacing = DeskKeysLogic::spacing;
    return out;
}

qreal KitKeys::padding(const QString& text, bool compact) const
{
    return DeskKeysLogic::padding(static_cast<std::size_t>(characterCount(text)), compact);
}

QStringList KitKeys::caps(const QStringList& keys, bool compact) const
{
    std::vector<std::string> in;
    for (const auto& key : keys)
        in.push_back(key.toStdString());
    QStringList out;
    for (const auto& cap : DeskKeysLogic::caps(in, compact))
        out.append(QString::fromStdString(cap));
    return out;
}

QString KitKeys::label(const QStringList& keys) const
{
    return keys.join(QLatin1Char(' '));
}

int KitKeys::characterCount(const QString& text) const
{
    // Counts grapheme clusters, not UTF-16 units: an "e" followed by a combining accent is two
    // units but one character, and is padded as one.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // The finder starts at position 0, so each step that succeeds ends one cluster, and an empty
    // text gives 0.
    while (graphemes.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace tarvik
