#pragma once

#include "design/DeskTextStyle.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The desktop text styles for QML: face, size, tracking, letter case and colour of each, and the
// display face of desktop titles. Functions that give colours take the appearance, so a binding
// on Appearance.dark follows it.
class KitText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Style {
        PageTitle = int(DeskTextStyle::pageTitle),
        Title = int(DeskTextStyle::title),
        ItemTitle = int(DeskTextStyle::itemTitle),
        Body = int(DeskTextStyle::body),
        Label = int(DeskTextStyle::label),
        Secondary = int(DeskTextStyle::secondary),
        Link = int(DeskTextStyle::link),
        Caption = int(DeskTextStyle::caption),
        Eyebrow = int(DeskTextStyle::eyebrow),
        StatLarge = int(DeskTextStyle::statLarge),
        Stat = int(DeskTextStyle::stat),
        StatSmall = int(DeskTextStyle::statSmall),
    };
    Q_ENUM(Style)

    explicit KitText(QObject* parent = nullptr) : QObject(parent) {}
    static KitText* create(QQmlEngine*, QJSEngine*) { return new KitText; }

    // The style a component's `textStyle` names ("eyebrow"); an unknown name reads as Body.
    Q_INVOKABLE tarvik::KitText::Style styleNamed(const QString& name) const;

    // The font carries the style's tracking and, with `applyCase`, its upper case (the modifier
    // forms; the styled-text form keeps the written case).
    Q_INVOKABLE QFont font(tarvik::KitText::Style style, bool applyCase = true) const;
    Q_INVOKABLE QColor color(tarvik::KitText::Style style, bool dark) const;
    Q_INVOKABLE bool uppercase(tarvik::KitText::Style style) const;
    Q_INVOKABLE qreal tracking(tarvik::KitText::Style style) const;
    // The display face of desktop titles at a size.
    Q_INVOKABLE QFont titleFont(qreal size) const;
};

} // namespace tarvik
