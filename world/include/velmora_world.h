/* velmora_world: the 3D ride world as a C library.
 *
 * The only public header. Every failure is a null pointer, a negative number or a false result,
 * with a text in the calling thread's last-error slot (vw_last_error). Records are little-endian
 * with natural alignment; the assertions at the end pin every size and offset. */
#ifndef VELMORA_WORLD_H
#define VELMORA_WORLD_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define VW_ABI_VERSION 7

typedef struct VwWorld VwWorld;
typedef struct VwCourse VwCourse;
typedef struct VwRiderAsset VwRiderAsset;

typedef struct VwRoutePoint {
    double lat;
    double lon;
    double ele;
} VwRoutePoint;

typedef struct VwRoute {
    const VwRoutePoint *points;
    size_t count;
    int32_t is_loop; /* 1 loop, 0 open, anything else: the world decides */
    double length_m; /* used only when greater than 0 */
} VwRoute;

typedef struct VwWorldStyle {
    uint32_t jersey; /* 0xRRGGBB sRGB */
    uint32_t accent;
    uint32_t frame;
    float terrain_exaggeration; /* used only when greater than 0 */
    uint32_t seed;
    uint32_t appearance; /* 1 dark, anything else light */
    uint32_t tier;       /* 0 full, 1 reduced, 2 lowest; other values full */
} VwWorldStyle;

typedef struct VwRideState {
    double distance_m;
    float speed_mps;
    float cadence_rpm;
    float power_w;
    uint8_t paused;
} VwRideState;

typedef struct VwRemoteRider {
    uint32_t id;
    double distance_m;
    float speed_mps;
    float cadence_rpm;
    uint8_t paused;
    uint8_t standing;
    float lane_m; /* NaN: automatic lane */
} VwRemoteRider;

typedef struct VwRiderScreenPosition {
    uint32_t id;
    float x; /* 0 left edge, 1 right edge */
    float y; /* 0 top edge, 1 bottom edge */
    float distance_m;
    float alpha;
} VwRiderScreenPosition;

typedef struct VwRiderKit {
    uint32_t jersey; /* design 0..4 */
    uint32_t jersey_colors[3];
    uint32_t bib; /* design 0 plain, 1 side panel */
    uint32_t bib_colors[2];
    uint32_t frame;
} VwRiderKit;

/* Where a world draws. On Linux this stands where a CAMetalLayer pointer stood: the `layer`
 * argument of the creating functions points at one of these. */
enum { VW_LAYER_OFFSCREEN = 0, VW_LAYER_XCB = 1, VW_LAYER_WAYLAND = 2 };
/* `flags`: 0, or VW_LAYER_GRADUAL_START. On a CPU device (which compiles each pipeline the first
 * time a frame draws with it) the world then draws its first frames with the ground, the road and
 * a plain sky, builds its plants once the first of them are drawn, and lets the other passes (the
 * riders first) join one a frame once the device has compiled the ones before; a real GPU draws
 * every pass from the first frame either way. */
enum { VW_LAYER_GRADUAL_START = 1 };
typedef struct VwLayer {
    uint32_t kind;
    uint32_t flags;
    void *display;
    uint64_t window;
} VwLayer;

/* The newest finished offscreen frame, as vw_world_frame_copy hands it out. */
enum { VW_FORMAT_RGBA8_SRGB_PREMULTIPLIED = 1 };
typedef struct VwFrameInfo {
    uint64_t sequence;
    uint32_t width;
    uint32_t height;
    uint32_t stride;
    uint32_t format;
} VwFrameInfo;

int32_t vw_abi_version(void);
const char *vw_last_error(void);

/* The device a world would draw with, found without making one: VW_DEVICE_LLVMPIPE when it is
 * Mesa's CPU device, VW_DEVICE_OTHER for any other, VW_DEVICE_NONE when there is none. Asking
 * loads every installed Vulkan driver, which the process keeps: ask in a process of its own. */
enum { VW_DEVICE_NONE = -1, VW_DEVICE_OTHER = 0, VW_DEVICE_LLVMPIPE = 1 };
int32_t vw_device_probe(void);

VwCourse *vw_course_create(const uint8_t *scenery, size_t scenery_len, const uint8_t *far_field,
                           size_t far_field_len, const uint8_t *skyline, size_t skyline_len,
                           const uint8_t *places, size_t places_len);
void vw_course_destroy(VwCourse *course);

VwRiderAsset *vw_rider_asset_create(const uint8_t *bytes, size_t length);
void vw_rider_asset_destroy(VwRiderAsset *asset);

VwWorld *vw_world_create_metal(const void *layer, uint32_t width, uint32_t height,
                               const VwRoute *route, const VwWorldStyle *style);
VwWorld *vw_world_create_metal_course(const void *layer, uint32_t width, uint32_t height,
                                      const VwRoute *route, const VwWorldStyle *style,
                                      const VwCourse *course);
void vw_world_destroy(VwWorld *world);

void vw_world_update(VwWorld *world, const VwRideState *state, float dt);
int32_t vw_world_render(VwWorld *world);
/* The wait of vw_world_render on its own: with two frames in flight, waits (as long as a render
 * would) for the older to finish. 0 when a frame can be recorded at once, 2 when it can after the
 * wait (the frame that finished meanwhile can be copied before the next is recorded), 1 when the
 * wait ran out, -1 failure. */
int32_t vw_world_await_frame(VwWorld *world);
/* Copies the newest finished offscreen frame that is newer than after_sequence into pixels
 * (height rows of stride bytes, capacity bytes in all). 0 copied, 1 nothing newer, 2 the buffer
 * cannot hold that frame (nothing copied), -1 failure. info gives the frame's own size on 0 and
 * on 2, which on a CPU device below full render scale is the smaller scene, for the host to
 * stretch over the view: a buffer of the world's size holds every frame, one of the last frame's
 * own size saves copying the scene twice. */
int32_t vw_world_frame_copy(VwWorld *world, uint64_t after_sequence, void *pixels, size_t capacity,
                            size_t stride, VwFrameInfo *info);
void vw_world_resize(VwWorld *world, uint32_t width, uint32_t height);

void vw_world_set_camera(VwWorld *world, uint32_t mode);
void vw_world_set_clear_backdrop(VwWorld *world, bool clear);
bool vw_world_set_frame_budget(VwWorld *world, float budget_ms);
/* The process's resident memory, in bytes, within which the governor may grow the render scale:
 * a larger scale is taken only while the resident memory at its recent peak and what the larger
 * frame's pixels are expected to add stay within it. Only a CPU device draws in the host's memory: true where the budget is
 * taken, false elsewhere or for 0 (none). */
bool vw_world_set_memory_budget(VwWorld *world, uint64_t bytes);
void vw_world_set_render_scale(VwWorld *world, float scale);
int32_t vw_world_set_gear_textures(VwWorld *world, bool enabled);
void vw_world_set_remote_riders(VwWorld *world, const VwRemoteRider *riders, size_t count);
void vw_world_set_report_ghosts(VwWorld *world, bool report);
int32_t vw_world_set_rider_asset(VwWorld *world, const VwRiderAsset *asset);
void vw_world_set_rider_beside_bike(VwWorld *world, bool beside);
int32_t vw_world_set_rider_body(VwWorld *world, int32_t body);
void vw_world_set_rider_ftp(VwWorld *world, float ftp);
int32_t vw_world_set_rider_kit(VwWorld *world, const VwRiderKit *kit);
void vw_world_set_rider_lane(VwWorld *world, float lane_m);
void vw_world_set_showroom(VwWorld *world, bool enabled, float yaw);
void vw_world_set_spectator(VwWorld *world, bool spectator);
bool vw_world_rider_standing(VwWorld *world);
size_t vw_world_remote_screen_positions(VwWorld *world, VwRiderScreenPosition *out, size_t capacity);
float vw_world_gpu_frame_ms(VwWorld *world, float *scale);
int32_t vw_world_gpu_name(VwWorld *world, char *buffer, size_t size);
/* The GPU time of each pass group the world's frame plan names, smoothed, while timing is switched
   on (on a device with timestamps): "shadow 1.20, riders 3.10, ..." in milliseconds, empty before
   the first reading. Returns the text's length (cut to fit, NUL-terminated), -1 on failure. */
void vw_world_set_pass_timing(VwWorld *world, bool on);
int32_t vw_world_pass_times(VwWorld *world, char *buffer, size_t size);
/* The passes a gradual start (VW_LAYER_GRADUAL_START) has still to let join; 0 once the world
   draws every pass, -1 without a world. */
int32_t vw_world_start_passes_left(VwWorld *world);

int32_t vw_benchmark(uint32_t width, uint32_t height, uint32_t frames, char *out, size_t out_len);
int32_t vw_benchmark_course(const VwRoute *route, const VwWorldStyle *style, const VwCourse *course,
                            uint32_t width, uint32_t height, char *out, size_t out_len);

#ifdef __cplusplus
}
#define VW_STATIC_ASSERT(c, m) static_assert(c, m)
#else
#define VW_STATIC_ASSERT(c, m) _Static_assert(c, m)
#endif

VW_STATIC_ASSERT(sizeof(bool) == 1, "bool is one byte");
VW_STATIC_ASSERT(sizeof(void *) == 8 && sizeof(size_t) == 8, "64-bit pointers and sizes");
VW_STATIC_ASSERT(sizeof(VwRoutePoint) == 24 && offsetof(VwRoutePoint, ele) == 16, "VwRoutePoint");
VW_STATIC_ASSERT(sizeof(VwRoute) == 32 && offsetof(VwRoute, count) == 8 &&
                     offsetof(VwRoute, is_loop) == 16 && offsetof(VwRoute, length_m) == 24,
                 "VwRoute");
VW_STATIC_ASSERT(sizeof(VwWorldStyle) == 28 && offsetof(VwWorldStyle, terrain_exaggeration) == 12 &&
                     offsetof(VwWorldStyle, seed) == 16 && offsetof(VwWorldStyle, appearance) == 20 &&
                     offsetof(VwWorldStyle, tier) == 24,
                 "VwWorldStyle");
VW_STATIC_ASSERT(sizeof(VwRideState) == 24 && offsetof(VwRideState, speed_mps) == 8 &&
                     offsetof(VwRideState, cadence_rpm) == 12 && offsetof(VwRideState, power_w) == 16 &&
                     offsetof(VwRideState, paused) == 20,
                 "VwRideState");
VW_STATIC_ASSERT(sizeof(VwRemoteRider) == 32 && offsetof(VwRemoteRider, distance_m) == 8 &&
                     offsetof(VwRemoteRider, speed_mps) == 16 &&
                     offsetof(VwRemoteRider, cadence_rpm) == 20 && offsetof(VwRemoteRider, paused) == 24 &&
                     offsetof(VwRemoteRider, standing) == 25 && offsetof(VwRemoteRider, lane_m) == 28,
                 "VwRemoteRider");
VW_STATIC_ASSERT(sizeof(VwRiderScreenPosition) == 20 && offsetof(VwRiderScreenPosition, x) == 4 &&
                     offsetof(VwRiderScreenPosition, y) == 8 &&
                     offsetof(VwRiderScreenPosition, distance_m) == 12 &&
                     offsetof(VwRiderScreenPosition, alpha) == 16,
                 "VwRiderScreenPosition");
VW_STATIC_ASSERT(sizeof(VwRiderKit) == 32 && offsetof(VwRiderKit, jersey_colors) == 4 &&
                     offsetof(VwRiderKit, bib) == 16 && offsetof(VwRiderKit, bib_colors) == 20 &&
                     offsetof(VwRiderKit, frame) == 28,
                 "VwRiderKit");
VW_STATIC_ASSERT(sizeof(VwLayer) == 24 && offsetof(VwLayer, display) == 8 && offsetof(VwLayer, window) == 16,
                 "VwLayer");
VW_STATIC_ASSERT(sizeof(VwFrameInfo) == 24 && offsetof(VwFrameInfo, width) == 8 &&
                     offsetof(VwFrameInfo, format) == 20,
                 "VwFrameInfo");

#endif
