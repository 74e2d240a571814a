// Fuzz target: an event's about text as the event sheet shows it. Whatever a host writes, the
// rich text holds only the formatter's own tags, properly nested, links only to web and mail
// addresses, and every other character escaped.
#include "FuzzInput.h"
#include "events/DeskEventFormat.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace {

// The one span allowed: it is cut off before the body is checked, so a second span inside the body
// fails as an unknown tag.
const QString opening = QStringLiteral("<span style=\"white-space: pre-wrap\">");
const QString closing = QStringLiteral("</span>");

void checkLink(const QString& tag)
{
    // <a href="...">, the address escaped: no quote, angle bracket or raw ampersand inside.
    const qsizetype end = tag.indexOf(QLatin1Char('"'), 9);
    // The prefix is 9 characters long, so the search for the closing quote starts at 9. That quote
    // and ">" must be the last two characters, which rules out a further attribute.
    if (!tag.startsWith(QLatin1String("<a href=\"")) || end < 0 || end + 2 != tag.size())
        tarvik::fuzz::fail("a link tag of another form");
    QString address = tag.mid(9, end - 9);
    address.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&lt;"), QLatin1String("<"));
    // "&amp;" is undone last: "&amp;lt;" must become the text "&lt;", and undoing the ampersand
    // first would turn it into "<".
    address.replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&amp;"), QLatin1String("&"));
    // An address without a scheme gives an empty string here and so fails as well.
    const QString scheme = QUrl(address).scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http") && scheme != QLatin1String("mailto"))
        tarvik::fuzz::fail("a link to neither a web nor a mail address");
}

void checkMarkup(QStringView body)
{
    static const QStringList plain = {QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("s"), QStringLiteral("code")};
    // The names of the tags still open, innermost last.
    QStringList open;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('>') || c == QLatin1Char('"'))
            tarvik::fuzz::fail("an unescaped character outside a tag");
        if (c == QLatin1Char('&')) {
            const QStringView rest = body.sliced(i);
            if (!rest.startsWith(u"&amp;") && !rest.startsWith(u"&lt;") && !rest.startsWith(u"&gt;") && !rest.startsWith(u"&quot;"))
                tarvik::fuzz::fail("a raw ampersand outside a tag");
            // Only the ampersand is stepped over; the rest of the entity, such as "lt;", passes as
            // ordinary characters.
            continue;
        }
        if (c != QLatin1Char('<'))
            continue;
        const qsizetype end = body.indexOf(QLatin1Char('>'), i);
        if (end < 0)
            tarvik::fuzz::fail("a tag without its end");
        const QString tag = body.sliced(i, end - i + 1).toString();
        // Goes on after the tag, so the quotes of a link's address are not taken for unescaped
        // text.
        i = end;
        if (tag.startsWith(QLatin1String("</"))) {
            const QString name = tag.mid(2, tag.size() - 3);
            // The closing tag must name the innermost open one: "<b><i></b>" takes "i" off, which
            // is not "b". The empty check comes first because takeLast needs an element.
            if (open.isEmpty() || open.takeLast() != name)
                tarvik::fuzz::fail("a closing tag that closes nothing open");
            continue;
        }
        if (tag.startsWith(QLatin1String("<a "))) {
            checkLink(tag);
            open.append(QStringLiteral("a"));
            continue;
        }
        const QString name = tag.mid(1, tag.size() - 2);
        if (!plain.contains(name))
            tarvik::fuzz::fail("a tag the formatter never writes");
        // Looks at every depth, so code within bold within code fails too.
        if (name == QLatin1String("code") && open.contains(name))
            tarvik::fuzz::fail("code inside code");
        open.append(name);
    }
    if (!open.isEmpty())
        tarvik::fuzz::fail("a tag left open");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const QString rich = tarvik::DeskEventFormat::rich(text);
    if (!rich.startsWith(opening) || !rich.endsWith(closing))
        tarvik::fuzz::fail("the rich text is not one white-space keeping span");
    // The length cannot go negative: the opening's only "<" is its first character, so the closing
    // tag cannot overlap it.
    checkMarkup(QStringView(rich).sliced(opening.size(), rich.size() - opening.size() - closing.size()));
    // A second call on the same bytes shows up any state carried over from the first.
    if (rich != tarvik::DeskEventFormat::rich(text))
        tarvik::fuzz::fail("the same text formatted differently");
    return 0;
}
