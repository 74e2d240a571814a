#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// A run of a ride numeral drawn in one face.
class KitNumeralRun {
    Q_GADGET
    QML_VALUE_TYPE(kitNumeralRun)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)

public:
    QString text;
    QFont font;
};

// Numbers as the rider reads them, for QML: ride numerals with their digits in the mono face, and
// a workout's length and load.
class KitNumbers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KitNumbers(QObject* parent = nullptr) : QObject(parent) {}
    static KitNumbers* create(QQmlEngine*, QJSEngine*) { return new KitNumbers; }

    // The runs (KitNumeralRun) of `text` at a size and weight.
    Q_INVOKABLE QVariantList numeral(const QString& text, qreal size, int weight) const;
    Q_INVOKABLE QString workoutLengthAndLoad(qreal durationSeconds, qreal tss) const;
};

} // namespace tarvik
