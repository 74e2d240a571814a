/*
 * Carries the finished texts and choices of one snapshot into QML as a value type, so views bind
 * to its fields and work nothing out themselves. Every public member has a property of the same
 * name, and the two lists have to be kept in step: a member without a property is invisible to
 * QML. The properties have no change signal, so a view sees new values when the whole face is
 * replaced. Equality over the members tells whether two faces would show the same.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What the overlay's card, top bar and tray show of one snapshot, as RideOverlayFace makes it:
// ready texts, the zones and the choices of what each part shows. Before the first snapshot
// every text is empty and no zone is set.
class RideOverlayFaceValues {
    // A gadget has no signals and is copied by value. With CONSTANT the properties are read-only
    // from QML.
    Q_GADGET
    QML_VALUE_TYPE(rideOverlayFace)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString power MEMBER power CONSTANT)
    Q_PROPERTY(bool hasFraction MEMBER hasFraction CONSTANT)
    Q_PROPERTY(QString target MEMBER target CONSTANT)
    Q_PROPERTY(QString powerSpoken MEMBER powerSpoken CONSTANT)
    Q_PROPERTY(QString heartRate MEMBER heartRate CONSTANT)
    Q_PROPERTY(QString cadence MEMBER cadence CONSTANT)
    Q_PROPERTY(QString heartRateSpoken MEMBER heartRateSpoken CONSTANT)
    Q_PROPERTY(QString cadenceSpoken MEMBER cadenceSpoken CONSTANT)
    Q_PROPERTY(QString powerReadingSpoken MEMBER powerReadingSpoken CONSTANT)
    Q_PROPERTY(QString intervalTitle MEMBER intervalTitle CONSTANT)
    Q_PROPERTY(bool openEnded MEMBER openEnded CONSTANT)
    Q_PROPERTY(QString stepIndex MEMBER stepIndex CONSTANT)
    Q_PROPERTY(QString stepCount MEMBER stepCount CONSTANT)
    Q_PROPERTY(QString stepCountSpoken MEMBER stepCountSpoken CONSTANT)
    Q_PROPERTY(QString percentLine MEMBER percentLine CONSTANT)
    Q_PROPERTY(QString clock MEMBER clock CONSTANT)
    Q_PROPERTY(QString timerSpoken MEMBER timerSpoken CONSTANT)
    Q_PROPERTY(int zone MEMBER zone CONSTANT)
    Q_PROPERTY(QString zoneText MEMBER zoneText CONSTANT)
    Q_PROPERTY(double stepFraction MEMBER stepFraction CONSTANT)
    Q_PROPERTY(bool hasMessage MEMBER hasMessage CONSTANT)
    Q_PROPERTY(QString messageSymbol MEMBER messageSymbol CONSTANT)
    Q_PROPERTY(bool messageOrange MEMBER messageOrange CONSTANT)
    Q_PROPERTY(QString messageText MEMBER messageText CONSTANT)
    Q_PROPERTY(bool hasNext MEMBER hasNext CONSTANT)
    Q_PROPERTY(int nextZone MEMBER nextZone CONSTANT)
    Q_PROPERTY(QString nextZoneText MEMBER nextZoneText CONSTANT)
    Q_PROPERTY(QString nextTarget MEMBER nextTarget CONSTANT)
    Q_PROPERTY(QString nextDuration MEMBER nextDuration CONSTANT)
    Q_PROPERTY(QString compactTrailing MEMBER compactTrailing CONSTANT)
    Q_PROPERTY(QString rideLeftText MEMBER rideLeftText CONSTANT)
    Q_PROPERTY(QString rideLeftSpoken MEMBER rideLeftSpoken CONSTANT)
    Q_PROPERTY(QString statusWords MEMBER statusWords CONSTANT)
    Q_PROPERTY(QString statusTitle MEMBER statusTitle CONSTANT)
    Q_PROPERTY(QString headerClock MEMBER headerClock CONSTANT)
    Q_PROPERTY(QString stepMark MEMBER stepMark CONSTANT)
    Q_PROPERTY(QString topText MEMBER topText CONSTANT)
    Q_PROPERTY(bool hasAnnouncement MEMBER hasAnnouncement CONSTANT)
    Q_PROPERTY(QString elapsedText MEMBER elapsedText CONSTANT)
    Q_PROPERTY(QString leftText MEMBER leftText CONSTANT)

public:
    QString name;
    // Never taken for a number: with a reading it is text such as "212", and when the trainer has
    // dropped out it is a dash, not an empty string.
    QString power;
    bool hasFraction = false;
    QString target;
    QString powerSpoken;
    QString heartRate;
    QString cadence;
    QString heartRateSpoken;
    QString cadenceSpoken;
    QString powerReadingSpoken;
    QString intervalTitle;
    bool openEnded = false;
    QString stepIndex;
    QString stepCount;
    QString stepCountSpoken;
    QString percentLine;
    // Already formatted as minutes and seconds: 469 s left in the step reads "7:49".
    QString clock;
    QString timerSpoken;
    int zone = -1; // -1: none
    QString zoneText;
    double stepFraction = 0; // 0...1
    // QML has no std::optional, so an optional message is flattened into this flag and the three
    // fields after it, which mean nothing while it is false.
    bool hasMessage = false;
    QString messageSymbol;
    // False stands for the brand colour, so this default is no choice of its own while there is no
    // message.
    bool messageOrange = false;
    QString messageText;
    // Flattened like the message: the next step's fields hold something only when this is true.
    bool hasNext = false;
    int nextZone = -1; // -1: none
    QString nextZoneText;
    QString nextTarget;
    QString nextDuration;
    QString compactTrailing; // "next", "left" or empty
    QString rideLeftText;
    QString rideLeftSpoken;
    QString statusWords;
    QString statusTitle;
    QString headerClock;
    QString stepMark; // "disconnected", "paused", "zone" or empty
    QString topText;
    bool hasAnnouncement = false;
    QString elapsedText;
    QString leftText;

    // Compares every member, so a new one is included without further work. The step fraction is
    // compared exactly, so the smallest progress already makes two faces unequal.
    bool operator==(const RideOverlayFaceValues&) const = default;
};

} // namespace tarvik
