#!/usr/bin/python3
"""A BlueZ for the transport's tests: python-dbusmock's bluez5 template on the bus named by
DBUS_SYSTEM_BUS_ADDRESS, with FTMS trainers (one working, one out of reach, one whose services
never resolve) and a heart-rate sensor that appear once the test has added an adapter
(org.bluez.Mock.AddAdapter) and started discovery. Their GATT objects are built here, as the
template has only adapters and devices; each device advertises its services only once it is
whole, so a test that waits to see a device never races its making. The working trainer acknowledges every control point
write with an indication and, while Indoor Bike Data notifies, sends 200 W.
Prints "ready" when the mock is on the bus; ends with its parent."""

import os
import subprocess
import sys
import time

import dbus

BLUEZ = 'org.bluez'
MOCK = 'org.freedesktop.DBus.Mock'
CHAR = 'org.bluez.GattCharacteristic1'
ADAPTER = '/org/bluez/hci0'


def uuid16(short):
    return f'0000{short}-0000-1000-8000-00805f9b34fb'


def byte_array(values):
    return dbus.Array([dbus.Byte(v) for v in values], signature='y')


server = subprocess.Popen([sys.executable, '-m', 'dbusmock', '--system', '--template', 'bluez5'],
                          stdout=subprocess.DEVNULL)
bus = None
for _ in range(200):
    try:
        bus = dbus.SystemBus()
        if bus.name_has_owner(BLUEZ):
            break
    except dbus.exceptions.DBusException:
        pass
    time.sleep(0.05)
root = dbus.Interface(bus.get_object(BLUEZ, '/'), MOCK)
bluez = dbus.Interface(bus.get_object(BLUEZ, '/'), 'org.bluez.Mock')
print('ready', flush=True)


def mock_of(path):
    return dbus.Interface(bus.get_object(BLUEZ, path), MOCK)


# Connecting resolves the services at once, as BlueZ does for a device it has cached.
CONNECT = ("self.UpdateProperties('org.bluez.Device1', {'Connected': dbus.Boolean(True)})\n"
           "self.UpdateProperties('org.bluez.Device1', {'ServicesResolved': dbus.Boolean(True)})")


def add_device(address, name, connect=CONNECT):
    path = bluez.AddDevice('hci0', address, name)
    device = mock_of(path)
    device.AddMethod('org.bluez.Device1', 'Connect', '', '', connect)
    device.AddMethod('org.bluez.Device1', 'Disconnect', '', '',
                     "self.UpdateProperties('org.bluez.Device1', {'ServicesResolved': dbus.Boolean(False), "
                     "'Connected': dbus.Boolean(False)})")
    return path


def advertise(path, service_uuids):
    """The device's services, once its methods and GATT tree are in place: the transport lists only
    devices that offer a known service, so a test never reaches one half made."""
    mock_of(path).UpdateProperties('org.bluez.Device1', {
        'UUIDs': dbus.Array(service_uuids, signature='s'),
        'RSSI': dbus.Int16(-58),
        'AddressType': 'random',
    })


def add_service(device, index, uuid):
    path = f'{device}/service{index:04x}'
    root.AddObject(path, 'org.bluez.GattService1',
                   {'UUID': uuid, 'Primary': True, 'Device': dbus.ObjectPath(device),
                    'Includes': dbus.Array([], signature='o')}, [])
    return path


def add_characteristic(service, index, uuid, flags, value=(), write_code=''):
    path = f'{service}/char{index:04x}'
    notify = "self.UpdateProperties('" + CHAR + "', {'Notifying': dbus.Boolean(%s)})"
    root.AddObject(path, CHAR,
                   {'UUID': uuid, 'Service': dbus.ObjectPath(service), 'Value': byte_array(value),
                    'Flags': dbus.Array(flags, signature='s'), 'Notifying': False},
                   [('ReadValue', 'a{sv}', 'ay', "ret = self.props['" + CHAR + "']['Value']"),
                    ('WriteValue', 'aya{sv}', '', write_code),
                    ('StartNotify', '', '', notify % 'True'),
                    ('StopNotify', '', '', notify % 'False')])
    if 'notify' in flags or 'indicate' in flags:
        descriptor = f'{path}/desc{index + 1:04x}'
        root.AddObject(descriptor, 'org.bluez.GattDescriptor1',
                       {'UUID': uuid16('2902'), 'Characteristic': dbus.ObjectPath(path), 'Value': byte_array([0, 0]),
                        'Flags': dbus.Array(['read', 'write'], signature='s')},
                       [('ReadValue', 'a{sv}', 'ay', "ret = self.props['org.bluez.GattDescriptor1']['Value']"),
                        ('WriteValue', 'aya{sv}', '', '')])
    return path


def add_devices():
    trainer = add_device('C4:3A:11:22:33:01', 'KICKR CORE 5A1F')
    ftms = add_service(trainer, 0x10, uuid16('1826'))
    add_characteristic(ftms, 0x11, uuid16('2acc'), ['read'], [0x00, 0x40, 0x00, 0x00, 0x0C, 0x20, 0x00, 0x00])
    bike = add_characteristic(ftms, 0x13, uuid16('2ad2'), ['notify'])
    add_characteristic(ftms, 0x16, uuid16('2ad8'), ['read'], [0x00, 0x00, 0xD0, 0x07, 0x01, 0x00])
    # Every write is acknowledged: response code, the opcode, success.
    add_characteristic(ftms, 0x18, uuid16('2ad9'), ['write', 'indicate'], [],
                       "self.UpdateProperties('" + CHAR + "', {'Value': dbus.Array([dbus.Byte(0x80), "
                       "dbus.Byte(args[0][0]), dbus.Byte(1)], signature='y')})")
    advertise(trainer, [uuid16('1826')])
    # A trainer out of reach: BlueZ refuses every connection.
    broken = add_device('C4:3A:11:22:33:03', 'KICKR SNAP 0B2C',
                        "raise dbus.exceptions.DBusException('le-connection-abort-by-local', "
                        "name='org.bluez.Error.Failed')")
    advertise(broken, [uuid16('1826')])
    # A trainer that connects but whose services are never resolved.
    stuck = add_device('C4:3A:11:22:33:04', 'KICKR BIKE 7D3E',
                       "self.UpdateProperties('org.bluez.Device1', {'Connected': dbus.Boolean(True)})")
    advertise(stuck, [uuid16('1826')])
    strap = add_device('D8:1B:44:55:66:02', 'HRM-Dual')
    heart = add_service(strap, 0x10, uuid16('180d'))
    add_characteristic(heart, 0x11, uuid16('2a37'), ['notify'])
    advertise(strap, [uuid16('180d')])
    return bike


def present(path):
    try:
        dbus.Interface(bus.get_object(BLUEZ, path), 'org.freedesktop.DBus.Properties').Get(CHAR, 'UUID')
        return True
    except dbus.exceptions.DBusException:
        return False


bike = None
parent = os.getppid()
while os.getppid() == parent and server.poll() is None:
    time.sleep(0.05)
    try:
        adapter = dbus.Interface(bus.get_object(BLUEZ, ADAPTER), 'org.freedesktop.DBus.Properties')
        discovering = bool(adapter.Get('org.bluez.Adapter1', 'Discovering'))
    except dbus.exceptions.DBusException:
        bike = None
        continue
    try:
        # A test that removed the adapter with its devices and added it again between two looks
        # gets the devices anew.
        if bike is not None and not present(bike):
            bike = None
        if bike is None and discovering:
            bike = add_devices()
        if bike is not None:
            props = dbus.Interface(bus.get_object(BLUEZ, bike), 'org.freedesktop.DBus.Properties')
            if bool(props.Get(CHAR, 'Notifying')):
                # Speed 30 km/h, cadence 90 rpm, power 200 W.
                mock_of(bike).UpdateProperties(CHAR, {'Value': byte_array([0x44, 0x00, 0xB8, 0x0B, 0xB4, 0x00, 0xC8, 0x00])})
    except dbus.exceptions.DBusException as error:
        print('mock:', error, file=sys.stderr, flush=True)
server.terminate()
