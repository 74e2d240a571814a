#pragma once

#include "design/AppearanceSettings.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// Light or dark for the whole app, and whether the kit animates. The desktop's colour-scheme
// preference (fed by the desktop portal) decides unless the rider's choice overrides it; both
// settings live in the injected store.
//
// QML reads one process-wide instance: the one installed at start-up, or, when none was, a
// default over an in-memory store that follows nothing.
class Appearance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    // "system", "light" or "dark".
    Q_PROPERTY(QString choice READ choice WRITE setChoice NOTIFY choiceChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool desktopPrefersDark READ desktopPrefersDark NOTIFY desktopPreferenceChanged)

public:
    explicit Appearance(std::shared_ptr<KeyValueStore> store, QObject* parent = nullptr);
    ~Appearance() override;

    // The instance QML uses from now on; not owned. Pass null to go back to the default.
    static void install(Appearance* appearance);
    static Appearance& current();
    static Appearance* create(QQmlEngine*, QJSEngine*);

    bool dark() const { return isDark; }
    QString choice() const;
    // An unknown text is ignored. A choice the store cannot keep is not taken (and logged).
    void setChoice(const QString& choice);
    bool reduceMotion() const { return reduceMotionOn; }
    void setReduceMotion(bool on);
    bool desktopPrefersDark() const { return desktop == ColorSchemePreference::preferDark; }

    ColorSchemePreference desktopPreference() const { return desktop; }
    void setDesktopPreference(ColorSchemePreference preference);

signals:
    void darkChanged();
    void choiceChanged();
    void reduceMotionChanged();
    void desktopPreferenceChanged();

private:
    void update();

    AppearanceSettings settings;
    AppearanceChoice chosen;
    bool reduceMotionOn;
    ColorSchemePreference desktop = ColorSchemePreference::noPreference;
    bool isDark = false;
};

} // namespace tarvik
