/*
 * Splits ride text into stretches of number and other characters, then gives each stretch the face
 * for its kind. For "1:45" the pieces are "1", ":" and "45", so three runs come out; empty text
 * gives none.
 */
#include "RideType.h"

#include "VelmoraFont.h"

#include <QTextBoundaryFinder>

namespace tarvik {

QList<RideType::Piece> RideType::pieces(const QString& text)
{
    QList<Piece> out;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end != -1; end = graphemes.toNextBoundary()) {
        const QString character = text.mid(start, end - start);
        start = end;
        // The first code point decides for the whole cluster, so combining marks stay with their
        // base character.
        const char32_t first = character.toUcs4().value(0);
        const bool number = QChar::isNumber(first);
        if (!out.isEmpty() && out.last().digits == number)
            out.last().text += character;
        else
            out.append({character, number});
    }
    return out;
}

QList<RideType::Run> RideType::numeral(const QString& text, double size, FontWeight weight)
{
    QList<Run> runs;
    for (const auto& piece : pieces(text))
        runs.append({piece.text, VelmoraFont::font(VelmoraFont::postScriptName(weight, piece.digits), size)});
    return runs;
}

} // namespace tarvik
