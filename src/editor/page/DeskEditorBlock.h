#pragma once

#include "editor/page/DeskEditorMessage.h"
#include "editor/page/DeskShapeSegment.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvik {

struct BlockDraft;

// The selected block as its inspector shows it: its id and place, kind, texts, zone, powers (as
// fractions of FTP), cadence switch, messages and shape; `revision` changes with every change
// of the drafts, so that the number fields read their texts again. Empty (no id) while no
// block is selected.
class DeskEditorBlock {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString rampKind MEMBER rampKind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString position MEMBER position CONSTANT)
    Q_PROPERTY(QString total MEMBER total CONSTANT)
    Q_PROPERTY(int zone MEMBER zone CONSTANT)
    Q_PROPERTY(double powerFTP MEMBER powerFTP CONSTANT)
    Q_PROPERTY(double powerLowFTP MEMBER powerLowFTP CONSTANT)
    Q_PROPERTY(double powerHighFTP MEMBER powerHighFTP CONSTANT)
    Q_PROPERTY(double onPowerFTP MEMBER onPowerFTP CONSTANT)
    Q_PROPERTY(double offPowerFTP MEMBER offPowerFTP CONSTANT)
    Q_PROPERTY(bool cadenceOn MEMBER cadenceOn CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskEditorMessage> messages MEMBER messages CONSTANT)
    Q_PROPERTY(QString messageNote MEMBER messageNote CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskShapeSegment> segments MEMBER segments CONSTANT)
    Q_PROPERTY(int revision MEMBER revision CONSTANT)

public:
    QString id;
    int index = 0;
    QString kind;
    QString rampKind;
    QString title;
    QString position; // "Block 2 of 5"
    QString total;    // "10:00"
    int zone = 0;
    double powerFTP = 0;
    double powerLowFTP = 0;
    double powerHighFTP = 0;
    double onPowerFTP = 0;
    double offPowerFTP = 0;
    bool cadenceOn = false;
    QList<DeskEditorMessage> messages;
    QString messageNote;
    QList<DeskShapeSegment> segments; // the first four pieces: the tile shows no more
    int revision = 0;

    // The block at `index` of `count` blocks, in `zone`.
    static DeskEditorBlock of(const BlockDraft& draft, int index, int count, int zone, int revision);

    bool operator==(const DeskEditorBlock&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEditorBlock)
