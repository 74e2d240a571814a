#pragma once

#include "devices/DeviceType.h"

#include <span>
#include <string>
#include <string_view>

namespace tarvik {

// The Bluetooth services and characteristics the system knows, as canonical UUID strings, so
// every part compares plain strings: lower case, and a UUID of the Bluetooth base form reduced to
// its four hex digits ("180d").
class BluetoothIDs {
public:
    // Services.
    static constexpr std::string_view fitnessMachine = "1826";
    static constexpr std::string_view fecOverBluetooth = "6e40fec1-b5a3-f393-e0a9-e50e24dcca9e";
    static constexpr std::string_view sarisControlService = "c0f4013a-a837-4165-bab9-654ef70747c6";
    static constexpr std::string_view heartRateService = "180d";
    static constexpr std::string_view cyclingPower = "1818";
    static constexpr std::string_view cyclingSpeedAndCadence = "1816";
    static constexpr std::string_view zwiftController = "fc82";
    static constexpr std::string_view zwiftControllerV2 = "00000001-19ca-4651-86e5-fa29dcdd09d1";
    static constexpr std::string_view openBikeControl = "d273f680-d548-419d-b9d1-fa0472345229";
    static constexpr std::string_view deviceInformation = "180a";

    // Characteristics.
    static constexpr std::string_view indoorBikeData = "2ad2";
    static constexpr std::string_view fitnessMachineControlPoint = "2ad9";
    static constexpr std::string_view fitnessMachineStatus = "2ada";
    static constexpr std::string_view fitnessMachineFeature = "2acc";
    static constexpr std::string_view supportedPowerRange = "2ad8";
    static constexpr std::string_view heartRateMeasurement = "2a37";
    static constexpr std::string_view cyclingPowerMeasurement = "2a63";
    static constexpr std::string_view cscMeasurement = "2a5b";
    static constexpr std::string_view fecReceive = "6e40fec2-b5a3-f393-e0a9-e50e24dcca9e";
    static constexpr std::string_view fecSend = "6e40fec3-b5a3-f393-e0a9-e50e24dcca9e";
    static constexpr std::string_view sarisControl = "ca31a533-a858-4dc7-a650-fdeb6dad4c14";
    static constexpr std::string_view zwiftControllerChannel2 = "00000002-19ca-4651-86e5-fa29dcdd09d1";
    static constexpr std::string_view zwiftControllerChannel3 = "00000003-19ca-4651-86e5-fa29dcdd09d1";
    static constexpr std::string_view zwiftControllerChannel4 = "00000004-19ca-4651-86e5-fa29dcdd09d1";
    static constexpr std::string_view openBikeControlChannel1 = "d273f681-d548-419d-b9d1-fa0472345229";
    static constexpr std::string_view openBikeControlChannel3 = "d273f683-d548-419d-b9d1-fa0472345229";

    // The service UUIDs of a role, in order; the scan filter is these for every role in role order.
    static std::span<const std::string_view> services(DeviceType role);

    // Lower case; "0000xxxx-0000-1000-8000-00805f9b34fb" becomes "xxxx".
    static std::string canonical(std::string_view uuid);
};

} // namespace tarvik
