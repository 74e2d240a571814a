/*
 * Blanks the pointer with an application-wide override cursor and an event filter that calls
 * show() on the first move. Override cursors stack, so `isHidden` keeps one push matched by one
 * restore, also on destruction.
 */
#include "RideCursor.h"

#include <QEvent>
#include <QCursor>
#include <QGuiApplication>

namespace tarvik {

RideCursor::~RideCursor() { show(); }

void RideCursor::hideUntilMove()
{
    if (isHidden || !qApp)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    qApp->installEventFilter(this);
    isHidden = true;
    emit hiddenChanged();
}

void RideCursor::show()
{
    if (!isHidden)
        return;
    if (qApp)
        qApp->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
    isHidden = false;
    emit hiddenChanged();
}

bool RideCursor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove)
        show();
    return QObject::eventFilter(watched, event);
}

} // namespace tarvik
