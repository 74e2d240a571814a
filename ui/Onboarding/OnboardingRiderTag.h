#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The texts of the rider's tag beside the warm-up avatar: the flag of a country code, the name
// held to 16 characters, and the readout of the roller's last sample.
class OnboardingRiderTag : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The code's two letters as regional indicators (shown as the flag); "" for anything that is
    // not a two-letter code.
    Q_INVOKABLE static QString flag(const QString& country);
    // The whole name up to 16 characters, else its first 15 and "…"; a character is what the
    // rider sees as one (an accented letter or an emoji of several code points counts once).
    Q_INVOKABLE static QString shownName(const QString& name);
    // The power, speed and, when known, cadence of the roller's last sample; none without one.
    Q_INVOKABLE static QStringList readout(QObject* roller);
};

} // namespace tarvik
