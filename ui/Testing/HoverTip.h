#pragma once

#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>

namespace tarvik::testing {

// The kit's own tip inside a `DeskHoverTip` (its tool tip), or null.
inline QObject* kitTipOf(QQuickItem* hoverTip)
{
    if (!hoverTip)
        return nullptr;
    for (QObject* child : hoverTip->findChildren<QObject*>())
        if (child->inherits("QQuickToolTip"))
            return child;
    return nullptr;
}

// Rests the pointer on the middle of `over` (the kit's rest before a tip is not waited for) and
// gives the text of the kit tip that shows, or an empty text when none does. `settle` lets the
// view's bindings run.
template<typename Settle>
QString restOn(QQuickWindow* window, QQuickItem* over, QQuickItem* hoverTip, Settle settle)
{
    QObject* tip = kitTipOf(hoverTip);
    if (!tip || !over)
        return {};
    tip->setProperty("delay", 0);
    const QPoint centre = over->mapToScene(QPointF(over->width() / 2, over->height() / 2)).toPoint();
    QTest::mouseMove(window, centre - QPoint(2, 0));
    QTest::mouseMove(window, centre);
    settle();
    return tip->property("visible").toBool() ? tip->property("text").toString() : QString();
}

} // namespace tarvik::testing
