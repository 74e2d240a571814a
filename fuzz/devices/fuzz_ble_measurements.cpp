// Fuzz target: the Bluetooth measurement parsers. Every notification goes through all four; they
// promise never to throw and to leave a field absent when the message is too short for it.
#include "devices/bluetooth/BluetoothMeasurements.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    using namespace tarvik;
    const std::span<const std::uint8_t> bytes(input, size);
    (void)BluetoothMeasurements::indoorBike(bytes);
    (void)BluetoothMeasurements::heartRate(bytes);
    (void)BluetoothMeasurements::cyclingPower(bytes);
    (void)BluetoothMeasurements::cscCrank(bytes);
    return 0;
}
