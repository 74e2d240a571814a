#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One run of the search field's hint, in its tone: quiet, strong or faint.
struct DeskSearchHintPart {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)

public:
    QString text;
    QString tone;

    bool operator==(const DeskSearchHintPart&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskSearchHintPart)
