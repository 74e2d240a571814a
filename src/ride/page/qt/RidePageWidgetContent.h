#pragma once

#include "ride/page/qt/RidePageContentLine.h"
#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvik {

// What a widget without a view of its own shows: its title, its lines and a note; a placeholder while it waits for content.
class RidePageWidgetContent {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QList<tarvik::RidePageContentLine> lines MEMBER lines CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)
    Q_PROPERTY(bool placeholder MEMBER placeholder CONSTANT)

public:
    QString id;
    QString kind;
    QString title;
    QList<RidePageContentLine> lines;
    QString note;
    bool placeholder = false;

    bool operator==(const RidePageWidgetContent&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageWidgetContent)
