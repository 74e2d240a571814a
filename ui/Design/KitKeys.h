#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The sizes of a key cap.
class KitKeyCap {
    Q_GADGET
    QML_VALUE_TYPE(kitKeyCap)
    Q_PROPERTY(qreal fontSize MEMBER fontSize CONSTANT)
    Q_PROPERTY(qreal height MEMBER height CONSTANT)
    Q_PROPERTY(qreal radius MEMBER radius CONSTANT)
    Q_PROPERTY(qreal spacing MEMBER spacing CONSTANT)

public:
    qreal fontSize = 0;
    qreal height = 0;
    qreal radius = 0;
    qreal spacing = 0;
};

// Keyboard shortcuts as key caps for QML: one cap per key, or in compact form one for all.
class KitKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KitKeys(QObject* parent = nullptr) : QObject(parent) {}
    static KitKeys* create(QQmlEngine*, QJSEngine*) { return new KitKeys; }

    Q_INVOKABLE tarvik::KitKeyCap cap(bool compact) const;
    // The side padding of a cap with that text, by its characters as a reader counts them.
    Q_INVOKABLE qreal padding(const QString& text, bool compact) const;
    Q_INVOKABLE QStringList caps(const QStringList& keys, bool compact) const;
    // The spoken form of the shortcut.
    Q_INVOKABLE QString label(const QStringList& keys) const;
    // Characters as a reader counts them (grapheme clusters).
    Q_INVOKABLE int characterCount(const QString& text) const;
};

} // namespace tarvik
