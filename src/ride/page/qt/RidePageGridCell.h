#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

namespace tarvik {

// A widget's cell of the page grid: its widget, the sizes it offers, its columns and width, and whether it waits for content.
class RidePageGridCell {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString size MEMBER size CONSTANT)
    Q_PROPERTY(QStringList sizes MEMBER sizes CONSTANT)
    Q_PROPERTY(int span MEMBER span CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)
    Q_PROPERTY(bool placeholder MEMBER placeholder CONSTANT)

public:
    QString id;
    QString kind;
    QString title;
    QString size;
    QStringList sizes;
    int span = 0;
    double width = 0;
    bool placeholder = false;

    bool operator==(const RidePageGridCell&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageGridCell)
