/*
 * Exposes the adaptive desktop colours to QML as read-only properties, with a few calls for
 * colours picked by name or by value. The getters hold no colour of their own: each resolves its
 * pair when read, and appearanceChanged, inherited from KitPalette, tells bindings to read again.
 * A new colour therefore needs both a getter and a property carrying that signal, or pages would
 * keep the old shade after a flip. The invokable calls have no such signal, so a binding on them
 * needs another dependency to be re-evaluated.
 */
#pragma once

#include "KitPalette.h"
#include "design/Desk.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Both engine types appear only as pointer parameters of create(), so a declaration is enough and
// the heavier headers stay out.
class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The desktop palette for QML (`Desk.ink`, `Desk.tone("muted")`), resolved for the current
// appearance; every property notifies when the appearance flips.
class DeskColors : public KitPalette {
    Q_OBJECT
    QML_NAMED_ELEMENT(Desk)
    QML_SINGLETON
    Q_PROPERTY(QColor bg READ bg NOTIFY appearanceChanged)
    Q_PROPERTY(QColor rail READ rail NOTIFY appearanceChanged)
    Q_PROPERTY(QColor panel READ panel NOTIFY appearanceChanged)
    Q_PROPERTY(QColor panel2 READ panel2 NOTIFY appearanceChanged)
    Q_PROPERTY(QColor line READ line NOTIFY appearanceChanged)
    Q_PROPERTY(QColor line2 READ line2 NOTIFY appearanceChanged)
    Q_PROPERTY(QColor wash READ wash NOTIFY appearanceChanged)
    Q_PROPERTY(QColor ink READ ink NOTIFY appearanceChanged)
    Q_PROPERTY(QColor ink2 READ ink2 NOTIFY appearanceChanged)
    Q_PROPERTY(QColor ink3 READ ink3 NOTIFY appearanceChanged)
    Q_PROPERTY(QColor sun READ sun NOTIFY appearanceChanged)
    Q_PROPERTY(QColor go READ go NOTIFY appearanceChanged)
    Q_PROPERTY(QColor ok READ ok NOTIFY appearanceChanged)
    Q_PROPERTY(QColor dayTop READ dayTop NOTIFY appearanceChanged)
    Q_PROPERTY(QColor dayMid READ dayMid NOTIFY appearanceChanged)
    Q_PROPERTY(QColor dayEnd READ dayEnd NOTIFY appearanceChanged)
    Q_PROPERTY(QColor dayCard READ dayCard NOTIFY appearanceChanged)
    Q_PROPERTY(QColor dayShade READ dayShade NOTIFY appearanceChanged)
    Q_PROPERTY(QColor dayBar READ dayBar NOTIFY appearanceChanged)
    Q_PROPERTY(QColor dayPip READ dayPip NOTIFY appearanceChanged)
    Q_PROPERTY(QColor key READ key NOTIFY appearanceChanged)
    Q_PROPERTY(QColor dayBolt READ dayBolt NOTIFY appearanceChanged)
    Q_PROPERTY(QColor special READ special NOTIFY appearanceChanged)
    Q_PROPERTY(QColor onSpecial READ onSpecial NOTIFY appearanceChanged)
    Q_PROPERTY(QVariantList dayZones READ dayZones NOTIFY appearanceChanged)

public:
    // The base is built to follow the appearance, unlike DarkDesk, which fixes the dark scheme
    // over the same base.
    explicit DeskColors(QObject* parent = nullptr);
    // The factory QML calls for the singleton. It returns a new object without a parent, and the
    // engine takes ownership of it.
    static DeskColors* create(QQmlEngine*, QJSEngine*);

    // Resolving on each read is what keeps this correct after a flip; a colour stored at
    // construction would go stale.
    QColor bg() const { return resolved(Desk::bg); }
    QColor rail() const { return resolved(Desk::rail); }
    QColor panel() const { return resolved(Desk::panel); }
    QColor panel2() const { return resolved(Desk::panel2); }
    QColor line() const { return resolved(Desk::line); }
    QColor line2() const { return resolved(Desk::line2); }
    QColor wash() const { return resolved(Desk::wash); }
    QColor ink() const { return resolved(Desk::ink); }
    QColor ink2() const { return resolved(Desk::ink2); }
    QColor ink3() const { return resolved(Desk::ink3); }
    QColor sun() const { return resolved(Desk::sun); }
    QColor go() const { return resolved(Desk::go); }
    QColor ok() const { return resolved(Desk::ok); }
    QColor dayTop() const { return resolved(Desk::dayTop); }
    QColor dayMid() const { return resolved(Desk::dayMid); }
    QColor dayEnd() const { return resolved(Desk::dayEnd); }
    QColor dayCard() const { return resolved(Desk::dayCard); }
    QColor dayShade() const { return resolved(Desk::dayShade); }
    QColor dayBar() const { return resolved(Desk::dayBar); }
    QColor dayPip() const { return resolved(Desk::dayPip); }
    QColor key() const { return resolved(Desk::key); }
    QColor dayBolt() const { return resolved(Desk::dayBolt); }
    QColor special() const { return resolved(Desk::special); }
    QColor onSpecial() const { return resolved(Desk::onSpecial); }
    // The list is built as a whole, so a flip hands QML a new list and views over it have to read
    // it again.
    QVariantList dayZones() const;
    // A status tone by name ("success", "danger", "warning", "brand", "muted"); muted for others.
    Q_INVOKABLE QColor tone(const QString& tone) const;
    // A pair of pages' own, resolved now (bind to Appearance.dark to follow it).
    Q_INVOKABLE QColor dynamic(uint light, uint dark, qreal alpha = 1, qreal darkAlpha = -1) const;
    // The dashed stroke's pattern, for ShapePath.dashPattern (in line widths; the line is 1 pt).
    Q_INVOKABLE QVariantList dashPattern() const;
};

} // namespace tarvik
