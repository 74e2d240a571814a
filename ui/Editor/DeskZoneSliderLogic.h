#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The zone slider's geometry for QML: the knob's place and the drawn widths of the track's
// zone pieces, from the slider rules of the editor.
class DeskZoneSliderLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE double knobX(double value, double width) const;
    // The widths of the pieces between `cuts` (fractions of FTP from 0 to 2) on a track that wide.
    Q_INVOKABLE QVariantList segmentWidths(const QVariantList& cuts, double width) const;
};

} // namespace tarvik
