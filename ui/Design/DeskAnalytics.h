#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <string>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// Where the kit's buttons report taps ("ui_tap" usage events). The opened rider's home installs
// its sink; without one, taps go nowhere.
class DeskAnalytics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using TapSink = std::function<void(const std::string& identifier)>;
    static void setTapSink(TapSink sink);
    // Installs `sink` for as long as the returned handle is kept. A later installation takes
    // over; dropping an earlier handle then leaves the later sink in place.
    [[nodiscard]] static std::shared_ptr<void> installTapSink(TapSink sink);

    // Reports one tap of the control `identifier`; an empty identifier reports nothing.
    Q_INVOKABLE void tap(const QString& identifier);

    static DeskAnalytics* create(QQmlEngine*, QJSEngine*) { return new DeskAnalytics; }
};

} // namespace tarvik
