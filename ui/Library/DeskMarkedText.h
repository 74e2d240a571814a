#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// A card's text with its search words marked, as styled text a Text item shows: the text itself
// escaped, each marked run in `color`, and in bold too when `bold` (the snippet's lighter face;
// the name's heavy face is only coloured).
class DeskMarkedText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static DeskMarkedText* create(QQmlEngine*, QJSEngine*) { return new DeskMarkedText; }

    // `marks` are pairs of start and end in the text's UTF-16 units, in order; a pair that does not
    // fit the text, or overlaps the one before, is left out.
    Q_INVOKABLE static QString styled(const QString& text, const QList<int>& marks, const QColor& color, bool bold);
};

} // namespace tarvik
