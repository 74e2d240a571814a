/*
 * Tracks the one shown dialog and its owner's token, signalling changes to each.
 */
#include "desktop/DeskModalCenter.h"

#include <QUuid>

namespace tarvik {

QString DeskModalCenter::newToken()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void DeskModalCenter::show(QObject* content, const QString& token)
{
    if (!content || token.isEmpty())
        return;
    // Compared before the assignment; the same content under a new token changes owner without a
    // contentChanged.
    const bool changed = content != shown;
    shown = content;
    setToken(token);
    if (changed)
        emit contentChanged();
}

void DeskModalCenter::hide(const QString& token)
{
    if (shownToken.isEmpty() || token != shownToken)
        return;
    // Cleared before the token, so tokenChanged handlers already see no dialog.
    shown = nullptr;
    setToken(QString());
    emit contentChanged();
}

void DeskModalCenter::requestClose()
{
    // Only asks; the dialog stays until hide is called with its token.
    if (!shownToken.isEmpty())
        emit closeRequested(shownToken);
}

void DeskModalCenter::setToken(const QString& value)
{
    if (value == shownToken)
        return;
    shownToken = value;
    emit tokenChanged();
}

} // namespace tarvik
