#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// A built-in preset the new-preset gallery offers: its id, name, blurb and the widgets it holds.
class RidePageGalleryPreset {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString blurb MEMBER blurb CONSTANT)
    Q_PROPERTY(QString widgets MEMBER widgets CONSTANT)

public:
    QString id;
    QString name;
    QString blurb;
    QString widgets;

    bool operator==(const RidePageGalleryPreset&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageGalleryPreset)
