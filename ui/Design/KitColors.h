#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The kit's colours for QML that belong to no one control: the platform's standard colours, the
// translucent materials drawn behind glass and layered surfaces, and colour arithmetic.
class KitColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Standard { Red, Orange, Pink, Blue, Cyan, Green };
    Q_ENUM(Standard)

    explicit KitColors(QObject* parent = nullptr) : QObject(parent) {}
    static KitColors* create(QQmlEngine*, QJSEngine*) { return new KitColors; }

    Q_INVOKABLE QColor standard(tarvik::KitColors::Standard name, bool dark) const;
    // The ultra-thin material behind layered and glass surfaces.
    Q_INVOKABLE QColor material(bool dark) const;
    // The dark backing of glass, the same in both appearances.
    Q_INVOKABLE QColor glassBacking() const;
    // Brightness raised by `amount` on each channel, as the hover look of buttons does.
    Q_INVOKABLE QColor brightened(const QColor& color, qreal amount) const;
    // The colour with its alpha multiplied, as an opacity over it.
    Q_INVOKABLE QColor withOpacity(const QColor& color, qreal opacity) const;
};

} // namespace tarvik
