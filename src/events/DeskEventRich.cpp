#include "events/DeskEventFormat.h"

#include <QUrl>

namespace tarvik {

namespace {

QString escaped(QStringView text)
{
    return text.toString().toHtmlEscaped();
}

// Web and mail addresses only: an about text comes from a host, and no other scheme may be
// opened from it.
bool linkable(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (((scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty()) ||
                             scheme == QLatin1String("mailto"));
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

QString inlineHtml(QStringView text)
{
    QString out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto wrapped = [&](QStringView delimiter, const char* tag) -> bool {
        if (!text.sliced(i).startsWith(delimiter))
            return false;
        const qsizetype from = i + delimiter.size();
        const qsizetype end = text.indexOf(delimiter, from);
        if (end <= from || text[from].isSpace() || text[end - 1].isSpace())
            return false;
        out += QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>') + inlineHtml(text.sliced(from, end - from)) + QLatin1String("</") +
               QLatin1String(tag) + QLatin1Char('>');
        i = end + delimiter.size();
        return true;
    };
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') && i + 1 < n && text[i + 1].isPunct()) {
            out += escaped(text.sliced(i + 1, 1));
            i += 2;
            continue;
        }
        if (c == QLatin1Char('`')) {
            const qsizetype end = text.indexOf(QLatin1Char('`'), i + 1);
            if (end > i + 1) {
                out += QLatin1String("<code>") + escaped(text.sliced(i + 1, end - i - 1)) + QLatin1String("</code>");
                i = end + 1;
                continue;
            }
        }
        if (wrapped(u"**", "b") || wrapped(u"__", "b") || wrapped(u"~~", "s"))
            continue;
        // Emphasis; an underscore inside a word (snake_case) is a plain underscore.
        if ((c == QLatin1Char('*') || (c == QLatin1Char('_') && (i == 0 || !isWordChar(text[i - 1])))) &&
            wrapped(text.sliced(i, 1), "i"))
            continue;
        if (c == QLatin1Char('[')) {
            const qsizetype close = text.indexOf(QLatin1Char(']'), i + 1);
            if (close > i && close + 1 < n && text[close + 1] == QLatin1Char('(')) {
                const qsizetype end = text.indexOf(QLatin1Char(')'), close + 2);
                if (end > close) {
                    const QString address = text.sliced(close + 2, end - close - 2).trimmed().toString();
                    const QString label = inlineHtml(text.sliced(i + 1, close - i - 1));
                    out += linkable(address) ? QLatin1String("<a href=\"") + address.toHtmlEscaped() + QLatin1String("\">") + label +
                                                   QLatin1String("</a>")
                                             : label;
                    i = end + 1;
                    continue;
                }
            }
        }
        out += escaped(text.sliced(i, 1));
        ++i;
    }
    return out;
}

} // namespace

QString DeskEventFormat::rich(const std::string& text)
{
    return QLatin1String("<span style=\"white-space: pre-wrap\">") + inlineHtml(QString::fromStdString(text)) + QLatin1String("</span>");
}

} // namespace tarvik
