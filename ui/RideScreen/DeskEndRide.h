#pragma once

#include "DeskEndRideOption.h"
#include "ride/screen/DeskEndRidePrompt.h"
#include "ride/start/DeskEndRideQuestion.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The end-ride prompt for QML. A prompt is a DeskEndRideQuestion; null (or undefined) is no
// prompt. Every text and choice comes from DeskEndRidePrompt.
class DeskEndRide : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskEndRide(QObject* parent = nullptr) : QObject(parent) {}
    static DeskEndRide* create(QQmlEngine*, QJSEngine*) { return new DeskEndRide; }

    Q_INVOKABLE tarvik::DeskEndRideQuestion end(double ridden, bool isSimulation) const;
    Q_INVOKABLE tarvik::DeskEndRideQuestion empty() const;
    Q_INVOKABLE QString title(const QVariant& prompt) const;
    Q_INVOKABLE QString message(const QVariant& prompt) const;
    // In display order.
    Q_INVOKABLE QList<tarvik::DeskEndRideOption> actions(const QVariant& prompt) const;
    // The prompt after choosing `role`, or null when the dialog closes.
    Q_INVOKABLE QVariant after(const QVariant& prompt, const QString& role) const;
    Q_INVOKABLE bool same(const QVariant& a, const QVariant& b) const;
    // The prompt as a value of its own, null for none: a prompt read from a model's property
    // follows that property, so a view that keeps one for later keeps this.
    Q_INVOKABLE QVariant kept(const QVariant& prompt) const;
};

} // namespace tarvik
