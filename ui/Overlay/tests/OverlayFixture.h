#pragma once

#include "overlay/RideOverlaySnapshot.h"

#include <QApplication>
#include <QImage>
#include <QString>

namespace tarvik::testing {

// The test program's one application: a widgets application, which the tray menu needs.
QApplication& overlayApplication();

// A ride 7:10 into a 20-minute workout: the threshold step at 212 of 200 W, heart rate 141,
// cadence 90, the cool-down next, with two minutes of records.
RideOverlaySnapshot sampleRide();

// Saves a grab under the test output folder for people to look at.
void keepImage(const QImage& image, const QString& name);

} // namespace tarvik::testing
