#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <string>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// Where the kit's buttons report taps ("ui_tap" usage events). Usage analytics installs its
// sink at start-up; without one, taps go nowhere.
class DeskAnalytics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using TapSink = std::function<void(const std::string& identifier)>;
    static void setTapSink(TapSink sink);

    // Reports one tap of the control `identifier`; an empty identifier reports nothing.
    Q_INVOKABLE void tap(const QString& identifier);

    static DeskAnalytics* create(QQmlEngine*, QJSEngine*) { return new DeskAnalytics; }
};

} // namespace tarvik
