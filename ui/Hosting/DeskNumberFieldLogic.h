#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The typed number box's rules for its view (see DeskNumberEntry): the range, the text it
// keeps, what typing stores and what settling stores. Main thread.
class DeskNumberFieldLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int lower MEMBER lower NOTIFY rangeChanged)
    Q_PROPERTY(int upper MEMBER upper NOTIFY rangeChanged)

public:
    explicit DeskNumberFieldLogic(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString clean(const QString& text);
    // The number to store while typing, or undefined.
    Q_INVOKABLE QVariant typed(const QString& text) const;
    Q_INVOKABLE int commit(const QString& text, int value) const;
    Q_INVOKABLE static bool keepsText(const QString& text, int value, bool focused);

signals:
    void rangeChanged();

private:
    int lower = 0;
    int upper = 0;
};

} // namespace tarvik
