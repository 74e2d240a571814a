#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The symbol and colour of each device role, as every devices view draws them: trainer
// "bolt.circle" in the brand colour, heart rate "heart.fill" in pink, power "bolt.fill" in
// orange, cadence "arrow.triangle.2.circlepath" in blue, shifters "plusminus.circle.fill" in
// purple. The standard named colours as light and dark RGB values for `Desk.dynamic`.
class DeskDeviceRoles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString symbol(const QString& role);
    // 0 for the trainer, which takes `VelmoraPalette.brand`.
    Q_INVOKABLE static uint light(const QString& role);
    Q_INVOKABLE static uint dark(const QString& role);
    // Board order: trainer, power, cadence, heart rate, shifters.
    Q_INVOKABLE static QStringList boardOrder();
};

} // namespace tarvik
