/*
 * Builds styled text in one pass over the marks, with `done` as the end of what is already
 * written.
 */
#include "DeskMarkedText.h"

namespace tarvik {

QString DeskMarkedText::styled(const QString& text, const QList<int>& marks, const QColor& color, bool bold)
{
    QString out;
    qsizetype done = 0;
    const QString open = QStringLiteral("<font color=\"%1\">%2").arg(color.name(QColor::HexRgb), bold ? QStringLiteral("<b>") : QString());
    const QString close = (bold ? QStringLiteral("</b>") : QString()) + QStringLiteral("</font>");
    for (qsizetype i = 0; i + 1 < marks.size(); i += 2) {
        const qsizetype from = marks[i];
        const qsizetype to = marks[i + 1];
        // After the pair 0, 2 the pair 1, 3 is dropped, since 1 < 2.
        if (from < done || to <= from || to > text.size())
            continue;
        // Marks count unescaped characters, so each piece is cut first and escaped afterwards.
        out += text.mid(done, from - done).toHtmlEscaped();
        out += open + text.mid(from, to - from).toHtmlEscaped() + close;
        done = to;
    }
    out += text.mid(done).toHtmlEscaped();
    return out;
}

} // namespace tarvik
