#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tarvik {

class KeyValueStore;

// The numbers and the tagline of the launch cover: the word mark's height for the window's
// width, the intro and tagline waits with and without reduced motion, and the tagline, picked
// once per cover so that it differs from the one shown last time.
class LaunchLogoLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LaunchLogoLogic(QObject* parent = nullptr);

    // min((width − 56) / 4.6, 72), never below 0.
    Q_INVOKABLE static qreal markHeight(qreal width);
    // Milliseconds until the intro is done: 1960, or 600 with reduced motion.
    Q_INVOKABLE static int introMilliseconds(bool reduceMotion);
    // Milliseconds until the tagline fades in: 900, or none with reduced motion.
    Q_INVOKABLE static int taglineMilliseconds(bool reduceMotion);
    // A tagline from the settings, remembered there as the last one shown.
    Q_INVOKABLE static QString pickLine();
    // Where the last tagline is kept: the standard settings unless replaced (tests); null goes
    // back to them.
    static void useStore(std::shared_ptr<KeyValueStore> store);
    // The cover is always drawn in the dark appearance: the palette's dark brand, ink and muted
    // colours.
    Q_PROPERTY(QColor brand READ brand CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)

public:
    static QColor brand();
    static QColor ink();
    static QColor muted();

    // One of the taglines at random, remembering nothing; empty when there are none.
    Q_INVOKABLE static QString anyLine();
};

} // namespace tarvik
