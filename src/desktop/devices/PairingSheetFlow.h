#pragma once

#include "desktop/devices/DevicesViewModel.h"
#include "desktop/devices/PairingSheet.h"

#include <QObject>

#include <optional>
#include <vector>

namespace tarvik {

// The holder of a guided pairing sheet over a devices model. Only its state exists: no page
// shows the sheet, and how a sheet follows from the input is not decided.
class PairingSheetFlow final : public QObject {
    Q_OBJECT

public:
    explicit PairingSheetFlow(DevicesViewModel& devices, QObject* parent = nullptr) : QObject(parent), devicesModel(devices) {}

    DevicesViewModel& devices() const { return devicesModel; }

private:
    DevicesViewModel& devicesModel;
    PairingSheet::Session session;
    PairingSheet::Input input;
    std::vector<int> watts;
    int arrivals = 0;
    std::optional<double> connectedAt;
    bool refreshed = false;
    bool scanning = false;
};

} // namespace tarvik
