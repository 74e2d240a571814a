/*
 * Searches for a stick, opens it and passes its bytes on, with the public methods forwarding to a
 * shared Core that does the libusb work. start() sets up the context, the worker and the search;
 * open() claims a stick and submits the first read. transferDone() posts a result to the owner
 * thread, where completed() reports the bytes and submits the next read. A generation number names
 * the open stick, and 0 means that none is open. stop() has to keep its order: cancel, join the
 * worker, collect transfers, then close handles.
 */
#include "devices/ant/usb/ANTUSBStickTransport.h"

#include "devices/ant/usb/ANTUSBGenerations.h"
#include "devices/ant/usb/ANTUSBStickPoller.h"

#include <libusb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <atomic>
#include <map>
#include <thread>

namespace tarvik {

namespace {

constexpr int readSize = 64;
constexpr unsigned writeTimeoutMS = 1000;
constexpr const char* defaultName = "ANT USB stick";

using DeviceRef = std::shared_ptr<libusb_device>;

// A device reference that keeps the libusb context (owned by `keeper`) alive until it is dropped.
DeviceRef hold(std::shared_ptr<void> keeper, libusb_device* device)
{
    // The deleter's body runs before its captured keeper is destroyed, so the device is
    // unreferenced while its context still exists.
    return DeviceRef(libusb_ref_device(device), [keeper = std::move(keeper)](libusb_device* d) { libusb_unref_device(d); });
}

} // namespace

// Held by shared_ptr because posted work and device references can outlast the transport. They
// keep the core, and with it the libusb context, until the last of them is dropped.
struct ANTUSBStickTransport::Core : std::enable_shared_from_this<Core> {
    struct Open {
        libusb_device_handle* handle = nullptr;
        DeviceRef device;
        // These two addresses stay in use when the active configuration cannot be read or lists no
        // bulk endpoint for that direction.
        std::uint8_t inEndpoint = 0x81;
        std::uint8_t outEndpoint = 0x01;
    };

    // Travels with one transfer as its user data. The weak pointer lets a transfer in flight refer
    // to the core without keeping it alive.
    struct Tag {
        std::weak_ptr<Core> core;
        std::uint64_t generation = 0;
        bool read = false;
    };

    Core(Scheduler& owner, bool hotplugWanted) : owner(owner), hotplugWanted(hotplugWanted) {}

    ~Core()
    {
        // Handles have to be closed before libusb_exit() ends the context they belong to.
        for (auto& open : generations.releaseClosed())
            closeHandle(open);
        if (auto* open = generations.currentStick())
            closeHandle(*open);
        if (context)
            libusb_exit(context);
    }

    Scheduler& owner;
    const bool hotplugWanted;
    ANTTransport* transport = nullptr; // owner thread; null once the transport is gone
    libusb_context* context = nullptr;
    bool initFailed = false;
    bool started = false;
    bool openFailed = false;
    bool hotplugRegistered = false;
    libusb_hotplug_callback_handle hotplug = 0;
    std::thread worker;
    std::atomic<bool> running {false};
    // Counted up by submit() on the owner thread and down where the completion is handled, so it
    // has to be atomic. stop() waits on it.
    std::atomic<int> pendingTransfers {0};

    ANTUSBGenerations<Open> generations; // the open stick and closed ones whose transfers still run
    // Equality of shared_ptr compares the raw pointers, so two references made by separate calls
    // of hold() for one libusb_device are equal. A reference kept by the poller also stops that
    // address from being reused for another device.
    ANTUSBStickPoller<DeviceRef> poller;
    ScheduledWork polling;

    // Does nothing once the transport is gone or while no handler is set.
    void emit(const ANTTransportEvent& event)
    {
        if (transport && transport->onEvent)
            transport->onEvent(event);
    }

    bool ensureContext()
    {
        if (context)
            return true;
        // One failed init is final for this core: later starts do not ask libusb again.
        if (initFailed)
            return false;
        if (libusb_init(&context) != LIBUSB_SUCCESS) {
            context = nullptr;
            initFailed = true;
            return false;
        }
        return true;
    }

    // Clearing the handle makes a second call on the same Open do nothing.
    static void closeHandle(Open& open)
    {
        if (!open.handle)
            return;
        libusb_release_interface(open.handle, 0);
        libusb_close(open.handle);
        open.handle = nullptr;
    }

    // Worker thread.
    static int LIBUSB_CALL hotplugChanged(libusb_context*, libusb_device* device, libusb_hotplug_event event, void* data)
    {
        auto* core = static_cast<Core*>(data);
        const bool arrived = event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED;
        const auto self = core->shared_from_this();
        // The device reference is taken here, inside the callback, so the device still exists when
        // the owner thread gets to the posted work.
        core->owner.post([self, ref = hold(self, device), arrived] {
            if (arrived)
                self->arrived(ref);
            else
                self->left(ref);
        });
        return 0;
    }

    // Worker thread: copy what arrived and hand it to the owner thread.
    static void LIBUSB_CALL transferDone(libusb_transfer* transfer)
    {
        auto* tag = static_cast<Tag*>(transfer->user_data);
        Data bytes;
        // Only reads carry data back; for a write, actual_length counts the bytes sent, and the
        // owner thread needs no copy of them.
        if (tag->read && transfer->actual_length > 0)
            bytes.assign(transfer->buffer, transfer->buffer + transfer->actual_length);
        const auto status = transfer->status;
        if (const auto core = tag->core.lock()) {
            core->owner.post([weak = tag->core, generation = tag->generation, read = tag->read, status, bytes = std::move(bytes)] {
                if (const auto self = weak.lock())
                    self->completed(generation, read, status, bytes);
            });
            core->pendingTransfers.fetch_sub(1);
        }
        delete tag;
        libusb_free_transfer(transfer); // frees the buffer too
    }

    void runEvents()
    {
        while (running.load()) {
            // Waits at most 200 ms at a time, so a cleared `running` is noticed even without an
            // interrupt.
            timeval wait {0, 200000};
            libusb_handle_events_timeout_completed(context, &wait, nullptr);
        }
    }

    void start()
    {
        if (started)
            return;
        if (!ensureContext()) {
            emit(ANTTransportEvent::failed(usbUnavailableText));
            return;
        }
        started = true;
        openFailed = false;
        if (hotplugWanted && libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
            // Filters by vendor only; arrived() checks the product. Without the enumerate flag,
            // sticks already plugged in cause no callback, which is why they are listed separately
            // below.
            const int registered = libusb_hotplug_register_callback(
                context, static_cast<libusb_hotplug_event>(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
                LIBUSB_HOTPLUG_NO_FLAGS, vendorID, LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY, &Core::hotplugChanged,
                this, &hotplug);
            hotplugRegistered = registered == LIBUSB_SUCCESS;
        }
        // Has to be set before the thread starts, or runEvents() could find it false and end at
        // once.
        running = true;
        worker = std::thread([this] { runEvents(); });

        // Sticks already present.
        for (const auto& device : presentSticks()) {
            // One stick is open at a time. If the first of two fails to open, current() is still 0
            // and the second is tried.
            if (generations.current() != 0)
                break;
            open(device);
        }
        // Also covers a registration that failed although libusb claims hotplug support.
        if (!hotplugRegistered) {
            polling = owner.every(pollSeconds, [weak = weak_from_this()] {
                if (const auto self = weak.lock())
                    self->poll();
            });
        }
        // A failed open has already reported its own event, so detached is not added to it.
        if (generations.current() == 0 && !openFailed)
            emit(ANTTransportEvent::detached());
    }

    std::vector<DeviceRef> presentSticks()
    {
        std::vector<DeviceRef> sticks;
        libusb_device** list = nullptr;
        // An error gives a negative count and leaves the list null, so the loop and the freeing
        // are both skipped and the result is empty.
        const ssize_t count = libusb_get_device_list(context, &list);
        for (ssize_t i = 0; i < count; ++i) {
            libusb_device_descriptor descriptor {};
            if (libusb_get_device_descriptor(list[i], &descriptor) == LIBUSB_SUCCESS && isStick(descriptor.idVendor, descriptor.idProduct))
                sticks.push_back(hold(shared_from_this(), list[i]));
        }
        // The 1 drops the list's own references; the sticks kept above hold theirs through hold().
        if (list)
            libusb_free_device_list(list, 1);
        return sticks;
    }

    // Without hotplug notifications: a look at the device list every few seconds.
    void poll()
    {
        if (!started || !transport)
            return;
        const auto* open = generations.currentStick();
        const auto step = poller.next(presentSticks(), open ? std::optional<DeviceRef>(open->device) : std::nullopt);
        // The local `open` hides the method of that name, hence `this->`.
        if (step.action == ANTUSBStickPoller<DeviceRef>::Action::open)
            this->open(*step.device);
        else if (step.action == ANTUSBStickPoller<DeviceRef>::Action::close)
            close(true);
    }

    void stop()
    {
        if (!started)
            return;
        // Closes without a detached event, since the caller asked for the stop.
        close(false);
        polling.cancel();
        poller = {}; // its device references hold this core
        if (hotplugRegistered)
            libusb_hotplug_deregister_callback(context, hotplug);
        hotplugRegistered = false;
        running = false;
        // Wakes the worker from its wait, so the join need not sit out the 200 ms.
        libusb_interrupt_event_handler(context);
        if (worker.joinable())
            worker.join();
        // Cancelled transfers must come back before their handles close.
        for (int round = 0; round < 100 && pendingTransfers.load() > 0; ++round) {
            timeval wait {0, 10000};
            libusb_handle_events_timeout_completed(context, &wait, nullptr);
        }
        // Completions posted meanwhile cannot run while this call occupies the owner thread, so
        // the handles that waited for them are collected here. The context stays, and a later
        // start() uses it again.
        for (auto& open : generations.releaseClosed())
            closeHandle(open);
        started = false;
    }

    void arrived(const DeviceRef& device)
    {
        if (!started || !transport)
            return;
        libusb_device_descriptor descriptor {};
        if (libusb_get_device_descriptor(device.get(), &descriptor) != LIBUSB_SUCCESS || !isStick(descriptor.idVendor, descriptor.idProduct))
            return;
        auto* owningTransport = static_cast<ANTUSBStickTransport*>(transport);
        // Gives udev time to grant the rider access to the new device node.
        owningTransport->delayed.push_back(owner.after(configureDelaySeconds, [weak = weak_from_this(), device] {
            // Checked again after the delay, because the core may have been stopped or another
            // stick opened in the meantime.
            if (const auto self = weak.lock(); self && self->started && self->generations.current() == 0)
                self->open(device);
        }));
    }

    void left(const DeviceRef& device)
    {
        const auto* open = generations.currentStick();
        // Compares raw pointers, as the two references come from separate hold() calls. Another
        // stick being pulled out leaves the open one alone.
        if (open && open->device.get() == device.get())
            close(true);
    }

    // Ends in one of three ways: a failed event when opening or claiming is refused, a detached
    // event from read() when the first read cannot be submitted, or an attached event with the
    // stick's name.
    void open(const DeviceRef& device)
    {
        libusb_device_handle* handle = nullptr;
        Open stick;
        bool ok = libusb_open(device.get(), &handle) == LIBUSB_SUCCESS;
        if (ok) {
            // Lets libusb detach a kernel driver when the interface is claimed and attach it again
            // on release. The result is ignored, as the claim below decides.
            libusb_set_auto_detach_kernel_driver(handle, 1);
            libusb_config_descriptor* config = nullptr;
            if (libusb_get_active_config_descriptor(device.get(), &config) == LIBUSB_SUCCESS && config) {
                if (config->bNumInterfaces > 0 && config->interface[0].num_altsetting > 0) {
                    const auto& setting = config->interface[0].altsetting[0];
                    for (int e = 0; e < setting.bNumEndpoints; ++e) {
                        const auto& endpoint = setting.endpoint[e];
                        if ((endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK)
                            continue;
                        // The top bit of an endpoint address gives the direction: 0x81 & 0x80 is
                        // nonzero, so it is read from, while 0x01 is written to.
                        if (endpoint.bEndpointAddress & 0x80)
                            stick.inEndpoint = endpoint.bEndpointAddress;
                        else
                            stick.outEndpoint = endpoint.bEndpointAddress;
                    }
                }
                libusb_free_config_descriptor(config);
            }
            ok = libusb_claim_interface(handle, 0) == LIBUSB_SUCCESS;
        }
        if (!ok) {
            // The handle is set here if the device opened but the interface could not be claimed.
            if (handle)
                libusb_close(handle);
            openFailed = true;
            // Keeps poll() from trying this stick every few seconds, and reporting a failure each
            // time, while it stays plugged in.
            poller.openFailed(device);
            emit(ANTTransportEvent::failed(openFailureText));
            return;
        }
        stick.handle = handle;
        stick.device = device;
        // Makes current() nonzero, which read() below requires.
        generations.open(stick);

        std::string name = defaultName;
        libusb_device_descriptor descriptor {};
        std::array<unsigned char, 128> text {};
        // An iProduct of 0 means the device has no product string, so the default name stays.
        if (libusb_get_device_descriptor(device.get(), &descriptor) == LIBUSB_SUCCESS && descriptor.iProduct != 0) {
            const int length = libusb_get_string_descriptor_ascii(handle, descriptor.iProduct, text.data(), static_cast<int>(text.size()));
            if (length > 0)
                name.assign(reinterpret_cast<const char*>(text.data()), static_cast<std::size_t>(length));
        }
        if (!read())
            return;
        emit(ANTTransportEvent::attached(name));
    }

    // Queues one bulk transfer for the given generation and returns false if nothing was queued.
    // On success transferDone() owns the tag, the buffer and the transfer; on failure they are
    // released here.
    bool submit(std::uint64_t generation, bool isRead, std::span<const std::uint8_t> bytes)
    {
        const auto* stick = generations.currentStick();
        if (!stick || generations.current() != generation)
            return false;
        libusb_transfer* transfer = libusb_alloc_transfer(0);
        if (!transfer)
            return false;
        const int size = isRead ? readSize : static_cast<int>(bytes.size());
        // Has to come from malloc, because LIBUSB_TRANSFER_FREE_BUFFER makes libusb release it
        // with free().
        auto* buffer = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size > 0 ? size : 1)));
        if (!isRead)
            std::copy(bytes.begin(), bytes.end(), buffer);
        auto* tag = new Tag {weak_from_this(), generation, isRead};
        // A timeout of 0 lets a read wait without limit for data, while a write gives up after
        // 1000 ms.
        libusb_fill_bulk_transfer(transfer, stick->handle, isRead ? stick->inEndpoint : stick->outEndpoint, buffer, size,
                                  &Core::transferDone, tag, isRead ? 0 : writeTimeoutMS);
        transfer->flags = LIBUSB_TRANSFER_FREE_BUFFER;
        // Counted before submitting, since the worker may finish the transfer before
        // libusb_submit_transfer() returns.
        pendingTransfers.fetch_add(1);
        if (libusb_submit_transfer(transfer) != LIBUSB_SUCCESS) {
            pendingTransfers.fetch_sub(1);
            delete tag;
            libusb_free_transfer(transfer);
            return false;
        }
        // Not too late for a fast transfer: its completion is posted to this same thread and
        // cannot run before submit() returns.
        generations.submitted(generation);
        if (isRead)
            readTransfer = transfer;
        return true;
    }

    bool read()
    {
        if (generations.current() == 0)
            return false;
        if (!submit(generations.current(), true, {})) {
            close(true);
            return false;
        }
        return true;
    }

    void send(std::span<const std::uint8_t> bytes)
    {
        if (generations.current() != 0 && !bytes.empty())
            submit(generations.current(), false, bytes); // a refused write is dropped
    }

    void completed(std::uint64_t generation, bool isRead, libusb_transfer_status status, const Data& bytes)
    {
        // Writes and stale completions are counted too, because the last transfer of a closed
        // stick to come back releases its handle.
        auto completion = generations.completed(generation);
        if (completion.release)
            closeHandle(*completion.release);
        // Completions of a stick closed since are stale.
        if (!isRead || !completion.isCurrent)
            return;
        readTransfer = nullptr;
        switch (status) {
        case LIBUSB_TRANSFER_COMPLETED:
            if (!bytes.empty())
                emit(ANTTransportEvent::received(bytes));
            // The handler of the received event may have stopped the transport or closed the
            // stick, so the generation is compared again before reading on. An empty read reports
            // nothing but still leads to the next one.
            if (generation == generations.current())
                read();
            return;
        case LIBUSB_TRANSFER_CANCELLED: return;
        // Other statuses, such as an error or a device that is gone, end the connection and report
        // detached.
        default: close(true); return;
        }
    }

    void close(bool notify)
    {
        // Makes a repeated close harmless: an unplugging noticed by both the failing read and
        // left() is reported once.
        if (generations.current() == 0)
            return;
        if (readTransfer) {
            libusb_cancel_transfer(readTransfer);
            readTransfer = nullptr;
        }
        // Closed at once without transfers out, else once they are back.
        if (auto released = generations.close())
            closeHandle(*released);
        if (notify)
            emit(ANTTransportEvent::detached());
    }

    libusb_transfer* readTransfer = nullptr; // the read in flight of the open stick
};

ANTUSBStickTransport::ANTUSBStickTransport(Scheduler& owner, Discovery discovery)
    : owner(owner), core(std::make_shared<Core>(owner, discovery == Discovery::hotplug))
{
    core->transport = this;
}

ANTUSBStickTransport::~ANTUSBStickTransport()
{
    delayed.clear();
    core->stop();
    // Work still queued may hold the core beyond this point; with the pointer null, emit() stays
    // silent and poll() and arrived() return early.
    core->transport = nullptr;
}

void ANTUSBStickTransport::start()
{
    core->start();
}

void ANTUSBStickTransport::stop()
{
    delayed.clear();
    core->stop();
}

void ANTUSBStickTransport::send(std::span<const std::uint8_t> bytes)
{
    core->send(bytes);
}

bool ANTUSBStickTransport::isStick(std::uint16_t vendor, std::uint16_t product)
{
    return vendor == vendorID && (product == productIDs[0] || product == productIDs[1]);
}

bool ANTUSBStickTransport::isOpen() const
{
    return core->generations.current() != 0;
}

} // namespace tarvik
