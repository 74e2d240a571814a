#pragma once

#include "design/TextStyle.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The text styles of the shared screens for QML: the Geist face of each style at a weight, and
// the heading face with its tracking.
class KitSharedText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Style {
        LargeTitle = int(TextStyle::largeTitle),
        Title = int(TextStyle::title),
        Title2 = int(TextStyle::title2),
        Title3 = int(TextStyle::title3),
        Headline = int(TextStyle::headline),
        Subheadline = int(TextStyle::subheadline),
        Body = int(TextStyle::body),
        Callout = int(TextStyle::callout),
        Footnote = int(TextStyle::footnote),
        Caption = int(TextStyle::caption),
        Caption2 = int(TextStyle::caption2),
    };
    Q_ENUM(Style)

    explicit KitSharedText(QObject* parent = nullptr) : QObject(parent) {}
    static KitSharedText* create(QQmlEngine*, QJSEngine*) { return new KitSharedText; }

    // The style a component's `textStyle` names ("title3"); an unknown name reads as Body.
    Q_INVOKABLE tarvik::KitSharedText::Style styleNamed(const QString& name) const;

    // Font.geist(style, weight); a weight below zero takes the style's own.
    Q_INVOKABLE QFont font(tarvik::KitSharedText::Style style, int weight = -1) const;
    Q_INVOKABLE QFont heading(tarvik::KitSharedText::Style style) const;
    Q_INVOKABLE qreal headingTracking(tarvik::KitSharedText::Style style) const;
};

} // namespace tarvik
