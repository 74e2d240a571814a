#include "events/DeskEventFormat.h"

#include <QUrl>

#include <algorithm>
#include <array>
#include <vector>

namespace tarvik {

namespace {

void appendEscaped(QString& out, QStringView text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c; break;
        }
    }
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

// Where each mark occurs in the whole text, found in one pass. A mark is looked up instead of
// searched for, so a text full of marks that never close costs one look per mark, not a scan of
// the rest of the text for each. The text is read from left to right, so a look starts where the
// last one of its kind ended and seldom moves; only a look back searches the list.
class Marks {
public:
    enum Mark { backtick, closeBracket, closeParen, star, underscore, twoStars, twoUnderscores, twoTildes, count };

    explicit Marks(QStringView text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const bool pair = i + 1 < text.size() && text[i + 1] == c;
            switch (c.unicode()) {
            case '`': places[backtick].push_back(i); break;
            case ']': places[closeBracket].push_back(i); break;
            case ')': places[closeParen].push_back(i); break;
            case '*':
                places[star].push_back(i);
                if (pair)
                    places[twoStars].push_back(i);
                break;
            case '_':
                places[underscore].push_back(i);
                if (pair)
                    places[twoUnderscores].push_back(i);
                break;
            case '~':
                if (pair)
                    places[twoTildes].push_back(i);
                break;
            default: break;
            }
        }
    }

    // The first `mark` of `length` characters that starts at or after `from` and ends by `end`;
    // -1 when there is none.
    qsizetype find(Mark mark, qsizetype length, qsizetype from, qsizetype end)
    {
        const std::vector<qsizetype>& list = places[mark];
        std::size_t& at = cursors[mark];
        if ((at > 0 && list[at - 1] >= from) || (at < list.size() && list[at] < from && (at + 1 == list.size() || list[at + 1] < from)))
            at = static_cast<std::size_t>(std::lower_bound(list.begin(), list.end(), from) - list.begin());
        else if (at < list.size() && list[at] < from)
            ++at;
        if (at == list.size() || list[at] + length > end)
            return -1;
        return list[at];
    }

private:
    std::array<std::vector<qsizetype>, count> places;
    std::array<std::size_t, count> cursors {};
};

// The inline marks of text[begin, end) as rich text. The content of a mark is formatted in turn;
// as no mark can hold its own kind, that nests only a few levels deep.
class Inline {
public:
    explicit Inline(QStringView text) : text(text), marks(text) {}

    void format(qsizetype begin, qsizetype end)
    {
        qsizetype i = begin;
        const auto wrapped = [&](Marks::Mark mark, qsizetype length, const char* tag) -> bool {
            const qsizetype from = i + length;
            const qsizetype close = marks.find(mark, length, from, end);
            if (close <= from || text[from].isSpace() || text[close - 1].isSpace())
                return false;
            out += QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>');
            format(from, close);
            out += QLatin1String("</") + QLatin1String(tag) + QLatin1Char('>');
            i = close + length;
            return true;
        };
        const auto startsWithPair = [&](char c) { return i + 1 < end && text[i] == QLatin1Char(c) && text[i + 1] == QLatin1Char(c); };
        while (i < end) {
            const QChar c = text[i];
            if (c == QLatin1Char('\\') && i + 1 < end && text[i + 1].isPunct()) {
                appendEscaped(out, text.sliced(i + 1, 1));
                i += 2;
                continue;
            }
            if (c == QLatin1Char('`')) {
                const qsizetype close = marks.find(Marks::backtick, 1, i + 1, end);
                if (close > i + 1) {
                    out += QLatin1String("<code>");
                    appendEscaped(out, text.sliced(i + 1, close - i - 1));
                    out += QLatin1String("</code>");
                    i = close + 1;
                    continue;
                }
            }
            if ((startsWithPair('*') && wrapped(Marks::twoStars, 2, "b")) || (startsWithPair('_') && wrapped(Marks::twoUnderscores, 2, "b")) ||
                (startsWithPair('~') && wrapped(Marks::twoTildes, 2, "s")))
                continue;
            // Emphasis; an underscore inside a word (snake_case) is a plain underscore.
            if (c == QLatin1Char('*') && wrapped(Marks::star, 1, "i"))
                continue;
            if (c == QLatin1Char('_') && (i == begin || !isWordChar(text[i - 1])) && wrapped(Marks::underscore, 1, "i"))
                continue;
            if (c == QLatin1Char('[') && link(i, end))
                continue;
            appendEscaped(out, text.sliced(i, 1));
            ++i;
        }
    }

    QString out;

private:
    // A link "[label](address)" at `i`; false when there is none there.
    bool link(qsizetype& i, qsizetype end)
    {
        const qsizetype close = marks.find(Marks::closeBracket, 1, i + 1, end);
        if (close < 0 || close + 1 >= end || text[close + 1] != QLatin1Char('('))
            return false;
        const qsizetype stop = marks.find(Marks::closeParen, 1, close + 2, end);
        if (stop < 0)
            return false;
        const QString address = text.sliced(close + 2, stop - close - 2).trimmed().toString();
        const bool linked = linkable(address);
        if (linked) {
            out += QLatin1String("<a href=\"");
            appendEscaped(out, address);
            out += QLatin1String("\">");
        }
        format(i + 1, close);
        if (linked)
            out += QLatin1String("</a>");
        i = stop + 1;
        return true;
    }

    QStringView text;
    Marks marks;
};

} // namespace

QString DeskEventFormat::rich(const std::string& text)
{
    const QString source = QString::fromStdString(text);
    Inline formatted(source);
    formatted.out.reserve(source.size() + 64);
    formatted.out += QLatin1String("<span style=\"white-space: pre-wrap\">");
    formatted.format(0, source.size());
    formatted.out += QLatin1String("</span>");
    return formatted.out;
}

} // namespace tarvik
