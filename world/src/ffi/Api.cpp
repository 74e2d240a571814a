// The extern "C" entries of velmora_world.h.
#include <cmath>
#include <cstring>
#include <future>
#include <optional>

#include "core/Bench.h"
#include "core/PassTimer.h"
#include "course/Scenery.h"
#include "core/base/Env.h"
#include "ffi/CourseWorld.h"
#include "ffi/Guard.h"
#include "ffi/Handles.h"
#include "gpu/Device.h"
#include "gpu/GpuError.h"
#include "render/RiderAsset.h"
#include "velmora_world.h"

// C linkage keeps the names unmangled for the host, and default visibility keeps them exported
// even in a build that hides symbols.
#define VW_EXPORT extern "C" __attribute__((visibility("default")))

using namespace vw;

namespace vw::ffi {

// Puts the driver texts in brackets after the adapter: "A", "B " and "1.0" give "A (B 1.0)". When
// both driver texts are blank the brackets go too.
std::string gpuName(const std::string &adapter, const std::string &driver, const std::string &details) {
    auto trim = [](const std::string &s) {
        size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
        // A text of white space alone has no first character to find, so it becomes empty before b
        // is used in the arithmetic.
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    };
    std::string name = trim(adapter), d1 = trim(driver), d2 = trim(details), joined;
    // The space goes in only once something is joined, so an empty driver text leaves no leading
    // blank before the details.
    for (const auto &p : {d1, d2})
        if (!p.empty()) joined += (joined.empty() ? "" : " ") + p;
    return joined.empty() ? name : name + " (" + joined + ")";
}

// A null style gives the defaults of WorldStyle, so both the world and the benchmark entries may
// be called without one.
WorldStyle styleOf(const VwWorldStyle *s) {
    WorldStyle style;
    if (!s) return style;
    style.rider_colors = rider::RiderColors::fromSrgb(s->jersey, s->accent, s->frame);
    // Zero, a negative value or NaN fails this comparison and keeps the default exaggeration.
    if (s->terrain_exaggeration > 0) style.terrain_exaggeration = s->terrain_exaggeration;
    style.seed = s->seed;
    // Appearance 1 alone means dark; other values are not refused but count as not dark.
    style.dark = s->appearance == 1;
    style.quality = WorldQuality::forTier(s->tier);
    return style;
}

// The route input of a C route record, or the failure text.
std::variant<route::RouteInput, std::string> routeData(const VwRoute *route) {
    // The record itself must not be null: callers check that first. A null array and a count of 0
    // or 1 share one message.
    if (!route->points || route->count < 2) return std::string("route needs at least two points");
    size_t bytes;
    // The byte size is computed with an overflow check before rangeOk sees it. A wrapped product
    // would look like a small, valid range while the loop below still ran over the full count.
    if (__builtin_mul_overflow(route->count, sizeof(VwRoutePoint), &bytes) || !rangeOk(route->points, bytes))
        return std::string("route is too large");
    route::RouteInput in;
    in.points.resize(route->count);
    // The points are copied, so the result does not refer to the host's array.
    for (size_t i = 0; i < route->count; ++i) in.points[i] = {route->points[i].lat, route->points[i].lon, route->points[i].ele};
    // is_loop has three states: 1 and 0 are explicit answers, and any other value leaves isLoop as
    // RouteInput starts it.
    if (route->is_loop == 1) in.isLoop = true;
    else if (route->is_loop == 0) in.isLoop = false;
    // A length of zero, below zero or NaN counts as not given.
    if (route->length_m > 0) in.length = route->length_m;
    return in;
}

} // namespace vw::ffi

namespace {

// Checks the arguments, opens the device while the route is prepared, then builds the ring and the
// world on that device. Each refusal leaves its text through setError and returns null. Both
// callers run it inside ffi::guarded, which also covers exceptions not caught here.
VwWorld *createWorld(const void *layer, uint32_t width, uint32_t height, const VwRoute *route, const VwWorldStyle *style,
                     const VwCourse *course) {
    if (!layer) {
        ffi::setError("layer is null");
        return nullptr;
    }
    if (!route) {
        ffi::setError("route is null");
        return nullptr;
    }
    // The route is checked before the device opens, so a bad one fails without that cost.
    auto input = ffi::routeData(route);
    if (auto *e = std::get_if<std::string>(&input)) {
        ffi::setError(*e);
        return nullptr;
    }
    // The untyped pointer is read as a VwLayer, so the host must pass that record and not a native
    // layer object.
    const auto *l = static_cast<const VwLayer *>(layer);
    if (l->kind != VW_LAYER_OFFSCREEN) {
        // Window-system surfaces join with a windowed host; the app draws offscreen.
        ffi::setError("surface: only offscreen layers are supported");
        return nullptr;
    }
    // VW_LOAD_MEM traces the memory of each build phase in a host's world as the bench's does.
    if (vw::env::flag("VW_LOAD_MEM")) World::setLoadProbe(bench::traceLoadMemory);
    // The unique_ptr owns the half-built handle, so every early return below frees what has been
    // made so far.
    auto handle = std::make_unique<VwWorld>();
    // The device opens on a thread of its own while the route and its racing line are prepared
    // here: neither needs the other.
    auto opening = std::async(std::launch::async, [] { return gpu::Device::create(gpu::PowerPreference::LowPower); });
    // This refers into input, which must stay alive and unmoved until courseWorld has used it
    // further down.
    const auto &routeInput = std::get<route::RouteInput>(input);
    // The scenery's roundabouts, placed by the route's first point, shape the route.
    auto prepared = World::prepareRoute(routeInput, ffi::courseRings(course, routeInput));
    // get() waits for the opening thread and rethrows its exception here. When both the device and
    // the route fail, the device's error is the one reported.
    try {
        handle->device = opening.get();
    } catch (const gpu::GpuError &e) {
        ffi::setError(e.what());
        return nullptr;
    }
    if (auto *e = std::get_if<WorldError>(&prepared)) {
        ffi::setError(e->display());
        return nullptr;
    }
    handle->gpuName = ffi::gpuName(handle->device->adapterName(), handle->device->driverName(), handle->device->driverInfo());
    // Offscreen reports RGBA8 sRGB and BGRA8 sRGB, opaque and premultiplied: RGBA8 sRGB, opaque.
    handle->alphaModes = {0, 1};
    // The world starts opaque; vw_world_set_clear_backdrop switches this to 1.
    handle->alphaMode = 0;
    // A zero width or height becomes 1, so neither the ring nor the world is made with an empty
    // image.
    uint32_t w = std::max(width, 1u), h = std::max(height, 1u);
    // The ring is built on the handle's own device, so the device has to be in the handle first.
    handle->ring = std::make_unique<gpu::OffscreenRing>(*handle->device, w, h);
    WorldStyle st = ffi::styleOf(style);
    // The environment setting wins in either direction; the layer's flag counts only when the
    // variable gives no answer.
    st.gradualStart = vw::env::either("VW_GRADUAL_START").value_or((l->flags & VW_LAYER_GRADUAL_START) != 0);
    // The prepared route is moved out here and must not be read afterwards. The format matches the
    // RGBA8 sRGB that vw_world_frame_copy reports.
    auto built = ffi::courseWorld(*handle->device, VK_FORMAT_R8G8B8A8_SRGB, w, h,
                                  std::move(std::get<World::PreparedRoute>(prepared)), routeInput, st, course);
    if (auto *e = std::get_if<WorldError>(&built)) {
        ffi::setError(e->display());
        return nullptr;
    }
    handle->world = std::move(std::get<std::unique_ptr<World>>(built));
    // The host stretches each frame over its view: a CPU device's reduced scene reaches it as it is.
    handle->world->setSceneHandOver(true);
    // vw_course_create holds this data by shared pointer, so the handle takes it without a second
    // read of the files.
    if (course) handle->course = course->data;
    // Ownership passes to the host, which gives it back through vw_world_destroy.
    return handle.release();
}

} // namespace

VW_EXPORT int32_t vw_abi_version(void) { return VW_ABI_VERSION; }

VW_EXPORT const char *vw_last_error(void) { return ffi::lastError(); }

VW_EXPORT int32_t vw_device_probe(void) {
    return ffi::guarded(int32_t(VW_DEVICE_NONE), false, []() -> int32_t {
        bool llvmpipe = false;
        // The flag is read only after a successful probe. It tells Mesa's software rasteriser
        // apart from other Vulkan devices.
        if (!gpu::Device::probe(&llvmpipe)) return VW_DEVICE_NONE;
        return llvmpipe ? VW_DEVICE_LLVMPIPE : VW_DEVICE_OTHER;
    });
}

// Each of the four buffers is optional. The first one that fails the range check is named in the
// error, and nothing is read in that case.
VW_EXPORT VwCourse *vw_course_create(const uint8_t *scenery, size_t sceneryLen, const uint8_t *farField,
                                     size_t farFieldLen, const uint8_t *skyline, size_t skylineLen,
                                     const uint8_t *places, size_t placesLen) {
    return ffi::guarded<VwCourse *>(nullptr, true, [&]() -> VwCourse * {
        // Takes pointer and length by reference so that a half-empty pair, such as a valid pointer
        // with length 0, becomes null and 0 for both the range check and course::read.
        auto part = [](const uint8_t *&p, size_t &n) {
            if (!p || n == 0) {
                p = nullptr;
                n = 0;
            }
            return ffi::rangeOk(p, n);
        };
        const char *bad = nullptr;
        if (!part(scenery, sceneryLen)) bad = "scenery: buffer wraps the address space";
        else if (!part(farField, farFieldLen)) bad = "far field: buffer wraps the address space";
        else if (!part(skyline, skylineLen)) bad = "skyline: buffer wraps the address space";
        else if (!part(places, placesLen)) bad = "places: buffer wraps the address space";
        if (bad) {
            ffi::setError(bad);
            return nullptr;
        }
        auto r = course::read(scenery, sceneryLen, farField, farFieldLen, skyline, skylineLen, places, placesLen);
        if (auto *e = std::get_if<std::string>(&r)) {
            ffi::setError(*e);
            return nullptr;
        }
        // The host owns this object and ends it with vw_course_destroy.
        return new VwCourse {std::get<std::shared_ptr<const course::CourseData>>(r)};
    });
}

VW_EXPORT void vw_course_destroy(VwCourse *course) { delete course; }

VW_EXPORT VwRiderAsset *vw_rider_asset_create(const uint8_t *bytes, size_t length) {
    return ffi::guarded<VwRiderAsset *>(nullptr, true, [&]() -> VwRiderAsset * {
        // Null, empty and oversized buffers are refused before the parser sees a byte; the largest
        // accepted length is 1584548.
        if (!bytes || length < 1 || length > 1584548 || !ffi::rangeOk(bytes, length)) {
            ffi::setError("invalid rider asset buffer size");
            return nullptr;
        }
        auto parsed = skinning::RiderAsset::parse(bytes, length);
        if (auto *e = std::get_if<skinning::RiderAssetError>(&parsed)) {
            ffi::setError("invalid rider asset: " + e->display());
            return nullptr;
        }
        // Only the parsed body value is kept, so the handle does not point into the host's bytes.
        return new VwRiderAsset {std::get<skinning::RiderAsset>(parsed).body};
    });
}

VW_EXPORT void vw_rider_asset_destroy(VwRiderAsset *asset) { delete asset; }

VW_EXPORT VwWorld *vw_world_create_metal(const void *layer, uint32_t width, uint32_t height, const VwRoute *route,
                                         const VwWorldStyle *style) {
    // This is the course entry with a null course; all other steps are shared.
    return ffi::guarded<VwWorld *>(nullptr, true, [&] { return createWorld(layer, width, height, route, style, nullptr); });
}

VW_EXPORT VwWorld *vw_world_create_metal_course(const void *layer, uint32_t width, uint32_t height, const VwRoute *route,
                                                const VwWorldStyle *style, const VwCourse *course) {
    return ffi::guarded<VwWorld *>(nullptr, true, [&] { return createWorld(layer, width, height, route, style, course); });
}

VW_EXPORT void vw_world_destroy(VwWorld *world) {
    // Deleting null does nothing, so no check is needed here.
    ffi::guardedVoid(false, [&] { delete world; });
}

VW_EXPORT void vw_world_update(VwWorld *world, const VwRideState *state, float dt) {
    if (!world || !state) return;
    ffi::guardedVoid(true, [&] {
        // The fields are filled by position, so this order must follow the declaration of
        // RideState. Any non-zero paused value counts as paused.
        RideState s {state->distance_m, state->speed_mps, state->cadence_rpm, state->power_w, state->paused != 0};
        world->world->update(s, dt);
    });
}

// Returns 0 when a frame was submitted, 1 when the ring had no slot to give, and -1 for a null
// world or a failure.
VW_EXPORT int32_t vw_world_render(VwWorld *world) {
    if (!world) return -1;
    return ffi::guarded(-1, true, [&]() -> int32_t {
        // Without a slot the call returns before anything is drawn, and the host can wait with
        // vw_world_await_frame.
        auto slot = world->ring->acquire();
        if (!slot) return 1;
        // A handed-over scene is the frame's picture: the ring's full-size image is not drawn.
        gpu::Texture &target = world->world->handsOverScene() ? world->ring->standIn() : world->ring->texture(*slot);
        // The callback records the copy into the slot through the encoder render passes it. It
        // asks for picture(target) because the image to copy need not be the target itself.
        uint64_t value = world->world->render(target, [&](gpu::CommandEncoder &enc) {
            world->ring->recordCopy(enc, *slot, world->world->picture(target));
        });
        // Ties the slot to the value of the submission that fills it, so it has to follow render.
        world->ring->submitted(*slot, value);
        return 0;
    });
}

// Returns 0 when a slot is free, 2 when a frame has finished, 1 when the wait ran out, and -1 on
// failure.
VW_EXPORT int32_t vw_world_await_frame(VwWorld *world) {
    if (!world) return -1;
    return ffi::guarded(-1, true, [&]() -> int32_t {
        switch (world->ring->awaitSlot()) {
        case gpu::OffscreenRing::Await::Free: return 0;
        case gpu::OffscreenRing::Await::Finished: return 2;
        case gpu::OffscreenRing::Await::RanOut: return 1;
        }
        // Reached only by a value outside the three cases; it keeps every path returning a number.
        return 1;
    });
}

VW_EXPORT int32_t vw_world_frame_copy(VwWorld *world, uint64_t after, void *pixels, size_t capacity, size_t stride,
                                      VwFrameInfo *info) {
    if (!world) {
        ffi::setError("null world");
        return -1;
    }
    return ffi::guarded(-1, true, [&]() -> int32_t {
        // The buffer is measured against the frame found, whose own size may be smaller than the
        // world's (a CPU device's reduced scene): 2 when it cannot hold that one.
        if (!pixels || !info || !ffi::rangeOk(pixels, capacity)) {
            ffi::setError("frame buffer is too small");
            return -1;
        }
        uint64_t seq = 0;
        uint32_t fw = 0, fh = 0;
        // The ring's result goes to the host unchanged, so a new code in copyNewest becomes part
        // of this entry's contract.
        int r = world->ring->copyNewest(after, pixels, capacity, stride, &seq, &fw, &fh);
        // The record is filled for 2 as well, so a host whose buffer was too small learns the
        // frame size it has to allow for. With other results it stays untouched.
        if (r == 0 || r == 2) *info = {seq, fw, fh, uint32_t(stride), VW_FORMAT_RGBA8_SRGB_PREMULTIPLIED};
        return r;
    });
}

VW_EXPORT void vw_world_resize(VwWorld *world, uint32_t width, uint32_t height) {
    if (!world) return;
    ffi::guardedVoid(true, [&] {
        uint32_t w = std::max(width, 1u), h = std::max(height, 1u);
        // Submitted work may still use the old ring's images, so the device must be idle before
        // the ring is replaced. The new ring is built before the old one goes, so both exist for a
        // moment.
        world->device->waitIdle();
        world->ring = std::make_unique<gpu::OffscreenRing>(*world->device, w, h);
        // The world gets the same clamped size as the ring; the two must agree for the copy in
        // vw_world_render.
        world->world->resize(w, h);
    });
}

VW_EXPORT void vw_world_set_camera(VwWorld *world, uint32_t mode) {
    if (!world) return;
    // Modes 0 to 3 are cast straight to CameraMode, so its order is part of the interface. Any
    // other number, such as 7, picks Chase.
    world->world->setCamera(mode <= 3 ? CameraMode(mode) : CameraMode::Chase);
}

VW_EXPORT void vw_world_set_clear_backdrop(VwWorld *world, bool clear) {
    if (!world) return;
    ffi::guardedVoid(true, [&] {
        // Offscreen offers opaque and premultiplied: a clear backdrop takes premultiplied.
        world->alphaMode = clear ? 1 : 0;
        // The handle's alpha mode and the world's backdrop must change together, or the reported
        // mode would not match the pixels.
        world->world->setClearBackdrop(clear);
    });
}

VW_EXPORT bool vw_world_set_frame_budget(VwWorld *world, float budget) {
    if (!world) return false;
    return world->world->setFrameBudget(budget);
}

VW_EXPORT bool vw_world_set_memory_budget(VwWorld *world, uint64_t bytes) {
    if (!world) return false;
    return world->world->setMemoryBudget(bytes);
}

VW_EXPORT void vw_world_set_render_scale(VwWorld *world, float scale) {
    if (!world) return;
    ffi::guardedVoid(true, [&] {
        world->world->chooseRenderScale(scale);
    });
}

VW_EXPORT int32_t vw_world_set_gear_textures(VwWorld *world, bool enabled) {
    if (!world) {
        ffi::setError("null world");
        return -1;
    }
    return ffi::guarded(-1, true, [&]() -> int32_t {
        // A refusal is an ordinary false and not an exception, so it needs its own error text.
        if (!world->world->setGearTextures(enabled)) {
            ffi::setError("the gear maps were not taken");
            return -1;
        }
        return 0;
    });
}

VW_EXPORT void vw_world_set_remote_riders(VwWorld *world, const VwRemoteRider *riders, size_t count) {
    if (!world) return;
    ffi::guardedVoid(true, [&] {
        // The list is sent on even when it stays empty, which is how a host removes the remote
        // riders.
        std::vector<RemoteRider> list;
        size_t bytes;
        // An array that cannot exist (its size overflows or wraps) empties the list like a null one.
        if (riders && count && !__builtin_mul_overflow(count, sizeof(VwRemoteRider), &bytes) && ffi::rangeOk(riders, bytes)) {
            list.reserve(count);
            for (size_t i = 0; i < count; ++i) {
                const auto &r = riders[i];
                RemoteRider x;
                // NaN stands for no lane given and leaves the default of RemoteRider in place.
                if (!std::isnan(r.lane_m)) x.lane = r.lane_m;
                x.distance = r.distance_m;
                x.id = r.id;
                x.speed = r.speed_mps;
                x.cadence = r.cadence_rpm;
                x.paused = r.paused != 0;
                x.standing = r.standing != 0;
                list.push_back(x);
            }
        }
        // Each call passes the complete list, so the host has to send all riders every time and
        // not just those that changed.
        world->world->setRemoteRiders(std::move(list));
    });
}

VW_EXPORT void vw_world_set_report_ghosts(VwWorld *world, bool report) {
    if (world) world->world->setReportGhosts(report);
}

VW_EXPORT int32_t vw_world_set_rider_asset(VwWorld *world, const VwRiderAsset *asset) {
    if (!world) {
        ffi::setError("null world");
        return -1;
    }
    return ffi::guarded(-1, true, [&]() -> int32_t {
        // A null asset clears the choice. Otherwise the body value is copied, so the world keeps
        // no pointer to the asset.
        world->world->setRiderAsset(asset ? std::optional<uint8_t>(asset->body) : std::nullopt);
        return 0;
    });
}

VW_EXPORT void vw_world_set_rider_beside_bike(VwWorld *world, bool beside) {
    if (world) world->world->setBesideBike(beside);
}

VW_EXPORT int32_t vw_world_set_rider_body(VwWorld *world, int32_t body) {
    if (!world) {
        ffi::setError("null world");
        return -1;
    }
    // The check comes before the cast to uint8_t: a body of 256 would otherwise narrow to 0 and
    // pass as valid.
    if (body != 0 && body != 1) {
        ffi::setError("unknown rider body " + std::to_string(body));
        return -1;
    }
    return ffi::guarded(-1, true, [&]() -> int32_t {
        world->world->setRiderBody(uint8_t(body));
        return 0;
    });
}

VW_EXPORT void vw_world_set_rider_ftp(VwWorld *world, float ftp) {
    if (world) world->world->setRiderFtp(ftp);
}

VW_EXPORT int32_t vw_world_set_rider_kit(VwWorld *world, const VwRiderKit *kit) {
    if (!world) {
        ffi::setError("null world");
        return -1;
    }
    if (!kit) {
        ffi::setError("null kit");
        return -1;
    }
    // Designs 0 to 4 are known for the jersey and 0 to 1 for the bib. Both are checked at full
    // width because they are narrowed to eight bits below.
    if (kit->jersey >= 5) {
        ffi::setError("unknown jersey design " + std::to_string(kit->jersey));
        return -1;
    }
    if (kit->bib >= 2) {
        ffi::setError("unknown bib design " + std::to_string(kit->bib));
        return -1;
    }
    return ffi::guarded(-1, true, [&]() -> int32_t {
        // The first two jersey colours and the frame give the base set; withJersey and withBib
        // then add the designs with their three and two colours. The result replaces the colours
        // taken from the style at creation.
        auto c = rider::RiderColors::fromSrgb(kit->jersey_colors[0], kit->jersey_colors[1], kit->frame)
                     .withJersey(uint8_t(kit->jersey), {kit->jersey_colors[0], kit->jersey_colors[1], kit->jersey_colors[2]})
                     .withBib(uint8_t(kit->bib), {kit->bib_colors[0], kit->bib_colors[1]});
        world->world->setRiderColors(c);
        return 0;
    });
}

VW_EXPORT void vw_world_set_rider_lane(VwWorld *world, float lane) {
    if (!world) return;
    // NaN is the host's way of saying no lane, since a plain float has no empty state.
    world->world->setLane(std::isnan(lane) ? std::nullopt : std::optional<float>(lane));
}

VW_EXPORT void vw_world_set_showroom(VwWorld *world, bool enabled, float yaw) {
    if (!world) return;
    // A yaw that is NaN or infinite turns the showroom off even when enabled is true.
    world->world->setShowroom(enabled && std::isfinite(yaw) ? std::optional<float>(yaw) : std::nullopt);
}

VW_EXPORT void vw_world_set_spectator(VwWorld *world, bool spectator) {
    if (world) world->world->setSpectator(spectator);
}

VW_EXPORT bool vw_world_rider_standing(VwWorld *) { return false; }

VW_EXPORT size_t vw_world_remote_screen_positions(VwWorld *world, VwRiderScreenPosition *out, size_t capacity) {
    if (!world || !out || capacity == 0) return 0;
    size_t bytes;
    // The size of the whole output array is checked first, as the loop writes through the host's
    // pointer.
    if (__builtin_mul_overflow(capacity, sizeof(VwRiderScreenPosition), &bytes) || !ffi::rangeOk(out, bytes)) return 0;
    return ffi::guarded<size_t>(0, false, [&] {
        auto list = world->world->remoteScreenPositions();
        // Riders beyond the capacity are dropped: with room for 4 and 6 in the list, 4 are written
        // and 4 is returned.
        size_t n = std::min(capacity, list.size());
        for (size_t i = 0; i < n; ++i) out[i] = {list[i].id, list[i].x, list[i].y, list[i].distance, list[i].alpha};
        return n;
    });
}

VW_EXPORT float vw_world_gpu_frame_ms(VwWorld *world, float *scale) {
    if (!world) return -1;
    // The scale is written before the time is known, so it is valid even when the result is -1 for
    // want of a measurement. A null world leaves it untouched.
    if (scale) *scale = world->world->drawing().renderScale();
    auto ms = world->world->gpuFrameMs();
    return ms ? *ms : -1.0f;
}

VW_EXPORT int32_t vw_world_gpu_name(VwWorld *world, char *buffer, size_t size) {
    if (!world || !buffer || size == 0 || !ffi::rangeOk(buffer, size)) return -1;
    const std::string &name = world->gpuName;
    // One byte is kept for the terminator. The loop below then steps back while the cut falls
    // inside a UTF-8 character: with size 2 and a two-byte "é", n goes from 1 to 0 and the text is
    // empty.
    size_t n = std::min(size - 1, name.size());
    while (n > 0 && n < name.size() && (uint8_t(name[n]) & 0xC0) == 0x80) --n;
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    // Returns the full length, not the copied one, so a result of size or more tells the host that
    // the name was cut.
    return int32_t(std::min<size_t>(name.size(), 2147483647));
}

VW_EXPORT void vw_world_set_pass_timing(VwWorld *world, bool on) {
    if (!world) return;
    ffi::guardedVoid(true, [&] { world->world->setPassTiming(on); });
}

VW_EXPORT int32_t vw_world_start_passes_left(VwWorld *world) {
    if (!world) return -1;
    const StartUpPasses &s = world->world->startUpPasses();
    // Counts down from kPasses as passes join, and gives 0 once start-up is over.
    return s.starting() ? int32_t(StartUpPasses::kPasses - s.joined()) : 0;
}

VW_EXPORT int32_t vw_world_pass_times(VwWorld *world, char *buffer, size_t size) {
    if (!world || !buffer || size == 0 || !ffi::rangeOk(buffer, size)) return -1;
    const PassTimer *timer = world->world->passTimes();
    // Without a timer or smoothed times the text is empty: the host gets an empty string and 0,
    // which differs from the -1 of a bad argument.
    const std::string text = timer && timer->smoothed() ? PassTimer::list(*timer->smoothed()) : std::string();
    const size_t n = std::min(size - 1, text.size()); // plain ASCII: any cut is whole characters
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return int32_t(std::min<size_t>(text.size(), 2147483647));
}

VW_EXPORT int32_t vw_benchmark(uint32_t width, uint32_t height, uint32_t frames, char *out, size_t outLen) {
    if (!out || outLen == 0 || !ffi::rangeOk(out, outLen)) {
        ffi::setError("output buffer is null");
        return -1;
    }
    return ffi::guarded(-1, true, [&]() -> int32_t {
        // Declared outside the try so that the device outlives it; the catch turns a GpuError into
        // its own message.
        std::unique_ptr<gpu::Device> device;
        try {
            device = gpu::Device::create(gpu::PowerPreference::LowPower);
        } catch (const gpu::GpuError &e) {
            ffi::setError(e.what());
            return -1;
        }
        // Sizes and the frame count are raised to at least 1, so zeros still give a run.
        std::string text = device->adapterName() + " (Vulkan)\n" +
                           bench::runWith(*device, bench::syntheticRoute(), std::max(width, 1u), std::max(height, 1u),
                                          std::max(frames, 1u), vw::env::flag("VW_BENCH_DARK"));
        size_t n = std::min(outLen - 1, text.size());
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
        return 0;
    });
}

VW_EXPORT int32_t vw_benchmark_course(const VwRoute *route, const VwWorldStyle *style, const VwCourse *course,
                                      uint32_t width, uint32_t height, char *out, size_t outLen) {
    if (!route || !out || outLen == 0 || !ffi::rangeOk(out, outLen)) {
        ffi::setError("route or output buffer is null");
        return -1;
    }
    return ffi::guarded(-1, true, [&]() -> int32_t {
        // The same route checks as in createWorld, again made before a device is opened.
        auto input = ffi::routeData(route);
        if (auto *e = std::get_if<std::string>(&input)) {
            ffi::setError(*e);
            return -1;
        }
        WorldStyle st = ffi::styleOf(style);
        std::unique_ptr<gpu::Device> device;
        try {
            // Asks for the high-performance device, while createWorld and vw_benchmark ask for the
            // low-power one, so the figures may come from different GPUs.
            device = gpu::Device::create(gpu::PowerPreference::HighPerformance);
        } catch (const gpu::GpuError &e) {
            ffi::setError(e.what());
            return -1;
        }
        if (vw::env::flag("VW_LOAD_MEM")) World::setLoadProbe(bench::traceLoadMemory);
        const auto &routeInput = std::get<route::RouteInput>(input);
        // Builds the world once courseLap supplies device, format and size. It holds the route,
        // style and course by reference, so it must not be kept beyond this call.
        auto factory = [&](gpu::Device &d, VkFormat format, uint32_t w, uint32_t h) {
            return ffi::courseWorld(d, format, w, h, routeInput, st, course);
        };
        std::string text = device->adapterName() + " (Vulkan), " + st.quality.debug() + "\n" +
                           bench::courseLap(*device, std::max(width, 1u), std::max(height, 1u), factory);
        // The report is cut to leave room for the terminator, and the result is 0 whether or not
        // it was cut.
        size_t n = std::min(outLen - 1, text.size());
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
        return 0;
    });
}
