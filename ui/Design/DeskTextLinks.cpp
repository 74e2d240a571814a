/*
 * Keeps a list of links in step with a text document and one marked index into it. Setting a
 * document or changing its contents runs reread(), which replaces the list and keeps the index in
 * range. Focus entering the key item and step() move the mark through setMarked().
 */
#include "DeskTextLinks.h"

#include <QFocusEvent>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace tarvik {

QVector<DeskTextLinks::Link> DeskTextLinks::read(const QTextDocument& document)
{
    QVector<Link> out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QString href = format.isAnchor() ? format.anchorHref() : QString();
            if (href.isEmpty())
                continue;
            const int start = fragment.position();
            const int end = start + fragment.length();
            // A bold or slanted word inside a link is a fragment of its own, not another link.
            if (!out.isEmpty() && out.back().href == href && out.back().end == start) {
                // Fragments at 4-8 and 8-12 with one address become a single link 4-12. The same
                // address after plain text or in the next paragraph starts a new link, as its
                // start does not meet the last end.
                out.back().end = end;
                out.back().words += fragment.text();
            } else {
                out.push_back({href, fragment.text(), start, end});
            }
        }
    }
    return out;
}

void DeskTextLinks::setDocument(QQuickTextDocument* document)
{
    if (quickDocument == document)
        return;
    // Otherwise edits of the former document would still call reread().
    if (quickDocument && quickDocument->textDocument())
        disconnect(quickDocument->textDocument(), nullptr, this, nullptr);
    quickDocument = document;
    if (quickDocument && quickDocument->textDocument())
        connect(quickDocument->textDocument(), &QTextDocument::contentsChanged, this, &DeskTextLinks::reread);
    emit documentChanged();
    reread();
}

void DeskTextLinks::setKeyItem(QQuickItem* item)
{
    if (keys == item)
        return;
    if (keys)
        keys->removeEventFilter(this);
    keys = item;
    if (keys)
        keys->installEventFilter(this);
    emit keyItemChanged();
}

void DeskTextLinks::setMarked(int index)
{
    const int bounded = links.isEmpty() ? -1 : std::clamp(index, 0, count() - 1);
    if (bounded == markedIndex)
        return;
    markedIndex = bounded;
    emit markedChanged();
}

bool DeskTextLinks::step(bool forward)
{
    // Checked before setMarked(), whose clamp would turn a step past the end into no move while
    // this still returned true.
    const int next = markedIndex + (forward ? 1 : -1);
    if (links.isEmpty() || next < 0 || next >= count())
        return false;
    setMarked(next);
    return true;
}

bool DeskTextLinks::eventFilter(QObject* watched, QEvent* event)
{
    // Without links both choices end as -1 in setMarked(). The event is only observed, and the
    // item still receives it.
    if (watched == keys && event->type() == QEvent::FocusIn)
        setMarked(static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason ? count() - 1 : 0);
    return QObject::eventFilter(watched, event);
}

void DeskTextLinks::reread()
{
    const QTextDocument* text = quickDocument ? quickDocument->textDocument() : nullptr;
    QVector<Link> fresh = text ? read(*text) : QVector<Link> {};
    const QString freshWords = text ? text->toPlainText() : QString();
    // Changes that leave text, addresses and positions alone, such as a new colour, send no
    // signals.
    const bool same = freshWords == plain && fresh.size() == links.size() && std::equal(fresh.begin(), fresh.end(), links.begin(), [](const Link& a, const Link& b) {
                          return a.href == b.href && a.start == b.start && a.end == b.end;
                      });
    if (same)
        return;
    links = std::move(fresh);
    plain = freshWords;
    // During this signal the index may lie past the new list; markedLink() then gives an empty
    // link.
    emit linksChanged();
    // The same place in the new links, or the first; none without links.
    markedIndex = links.isEmpty() ? -1 : std::clamp(markedIndex, 0, count() - 1);
    // Sent even for an unchanged index, since the link at that place may be another one.
    emit markedChanged();
}

} // namespace tarvik
