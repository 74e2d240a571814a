#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What a `LimitField` does with its text when the rider submits it or leaves it: keep it (the
// same number as the value), offer the number to its owner, or show the value again.
class LimitFieldLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Outcome { Unchanged, Offer, Restore };
    Q_ENUM(Outcome)

    explicit LimitFieldLogic(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE int outcome(const QString& text, qint64 value) const;
    // The number in `text`; 0 when it holds none (ask `outcome` first).
    Q_INVOKABLE qint64 number(const QString& text) const;
};

} // namespace tarvik
