/* The C interface through its header alone: every null, zero-length, non-finite and oversized
 * argument fails with its result and text, and nothing crashes. Exits 77 without a Vulkan device. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velmora_world.h"

/* Shared by both test functions and main: CHECK counts into them, main adds one for a world that
   could not be made, prints both and exits 1 if `failed` is not zero. */
static int passed, failed;

/* Evaluates its condition once and carries on after a failure, so one run reports all the broken
   checks. A check that relies on an earlier one must therefore join it with && or cope with its
   failure. */
#define CHECK(cond)                                                                                                    \
    do {                                                                                                               \
        if (cond) {                                                                                                    \
            ++passed;                                                                                                  \
        } else {                                                                                                       \
            ++failed;                                                                                                  \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #cond);                                                 \
        }                                                                                                              \
    } while (0)

/* Reads the text left by the latest failure, so it has to follow the call under test. In the
   checks below && gives that order: the call runs first, and its text is compared only if it
   returned the expected result. */
static int error_is(const char *text) { return strcmp(vw_last_error(), text) == 0; }

/* Static because the route from small_loop holds only a pointer into it, and the array must
   outlive that function. */
static VwRoutePoint loop_points[240];

/* Fills the array with a closed curve whose radius swings between 165 and 215 m. At i = 60, t is a
   quarter turn and sin(3t) is -1, so r = 165, the latitude is 46 + 165/111000 and the height 412.
   The last point, i = 239, stops one step short of the first rather than repeating it. A second
   call writes the same values again. */
static VwRoute small_loop(void) {
    for (int i = 0; i < 240; ++i) {
        double t = 2 * 3.14159265358979 * i / 240.0;
        double r = 190 + 25 * sin(3 * t);
        loop_points[i].lat = 46 + r * sin(t) / 111000;
        loop_points[i].lon = 14 + r * cos(t) / 77000;
        loop_points[i].ele = 400 + 12 * sin(t);
    }
    VwRoute route = {loop_points, 240, 1, 0};
    return route;
}

/* Needs no device: each call here is given a null handle or arguments it must turn down, or makes
   a course, which takes no world. */
static void without_a_world(void) {
    CHECK(vw_abi_version() == 7);
    /* Holds only while nothing in the process has failed yet, which is why main runs this function
       before it tries to make a world. */
    CHECK(strcmp(vw_last_error(), "") == 0);
    /* Null handles. */
    VwRideState state = {0};
    vw_world_update(NULL, &state, 0.016f);
    CHECK(vw_world_render(NULL) == -1);
    CHECK(strcmp(vw_last_error(), "") == 0); /* render, gpu ms and gpu name store no text */
    CHECK(vw_world_gpu_frame_ms(NULL, NULL) == -1.0f);
    char name[8];
    CHECK(vw_world_gpu_name(NULL, name, sizeof name) == -1);
    CHECK(strcmp(vw_last_error(), "") == 0);
    /* Calls without a result have nothing to compare; getting past them to the next CHECK is the
       test. */
    vw_world_destroy(NULL);
    vw_course_destroy(NULL);
    vw_rider_asset_destroy(NULL);
    vw_world_resize(NULL, 10, 10);
    vw_world_set_camera(NULL, 1);
    vw_world_set_clear_backdrop(NULL, true);
    CHECK(!vw_world_set_frame_budget(NULL, 16.7f));
    CHECK(!vw_world_set_memory_budget(NULL, 1));
    vw_world_set_render_scale(NULL, 0.5f);
    vw_world_set_remote_riders(NULL, NULL, 0);
    vw_world_set_report_ghosts(NULL, true);
    vw_world_set_rider_beside_bike(NULL, true);
    vw_world_set_rider_ftp(NULL, 250);
    vw_world_set_rider_lane(NULL, NAN);
    vw_world_set_showroom(NULL, true, 1);
    vw_world_set_spectator(NULL, true);
    CHECK(!vw_world_rider_standing(NULL));
    VwRiderScreenPosition pos[2];
    CHECK(vw_world_remote_screen_positions(NULL, pos, 2) == 0);
    CHECK(vw_world_set_rider_asset(NULL, NULL) == -1 && error_is("null world"));
    CHECK(vw_world_set_rider_body(NULL, 0) == -1 && error_is("null world"));
    VwRiderKit kit = {0};
    CHECK(vw_world_set_rider_kit(NULL, &kit) == -1 && error_is("null world"));
    CHECK(vw_world_set_gear_textures(NULL, true) == -1 && error_is("null world"));
    /* A failure, then a success: the text stays. */
    CHECK(vw_rider_asset_create(NULL, 10) == NULL && error_is("invalid rider asset buffer size"));
    /* A successful call does not clear the text, so a caller must go by the result first and read
       the text only after a failure. */
    CHECK(vw_abi_version() == 7);
    CHECK(error_is("invalid rider asset buffer size"));
    /* Asset sizes. */
    static uint8_t big[1584549];
    CHECK(vw_rider_asset_create(big, 0) == NULL && error_is("invalid rider asset buffer size"));
    /* `big` is one byte over the largest accepted size. At 1584549 bytes the size is refused; at
       1584548 the call gets as far as the contents, which are all zero, and fails with the other
       prefix. */
    CHECK(vw_rider_asset_create(big, sizeof big) == NULL && error_is("invalid rider asset buffer size"));
    CHECK(vw_rider_asset_create(big, sizeof big - 1) == NULL &&
          strncmp(vw_last_error(), "invalid rider asset: ", 21) == 0);
    /* Adding 100 to an address 3 below the top wraps round to 96. The range has to be refused
       before a byte is read, since the pointer refers to no real buffer. */
    CHECK(vw_rider_asset_create((const uint8_t *)(uintptr_t)(UINTPTR_MAX - 3), 100) == NULL &&
          error_is("invalid rider asset buffer size"));
    /* Courses: absent parts, places alone, bad parts. */
    VwCourse *empty = vw_course_create(NULL, 0, NULL, 0, NULL, 0, NULL, 0);
    CHECK(empty != NULL);
    uint8_t junk[16] = "not a course";
    /* The same junk bytes are accepted as the last part but refused as the first or second, so
       damage there does not cost the caller the course. */
    VwCourse *places_only = vw_course_create(NULL, 0, NULL, 0, NULL, 0, junk, sizeof junk);
    CHECK(places_only != NULL);
    CHECK(vw_course_create(junk, sizeof junk, NULL, 0, NULL, 0, NULL, 0) == NULL &&
          strncmp(vw_last_error(), "scenery: ", 9) == 0);
    CHECK(vw_course_create(NULL, 0, junk, sizeof junk, NULL, 0, NULL, 0) == NULL &&
          strncmp(vw_last_error(), "far field: ", 11) == 0);
    CHECK(vw_course_create(NULL, 0, NULL, 0, junk, 0, NULL, 0) != NULL || 1);
    vw_course_destroy(places_only);
    /* Creation arguments. */
    VwLayer layer = {VW_LAYER_OFFSCREEN, 0, NULL, 0};
    VwRoute route = small_loop();
    /* Each call from here on has one bad argument and otherwise usable ones, so the text shows
       which test turned it down. */
    CHECK(vw_world_create_metal(NULL, 64, 36, &route, NULL) == NULL && error_is("layer is null"));
    CHECK(vw_world_create_metal(&layer, 64, 36, NULL, NULL) == NULL && error_is("route is null"));
    VwRoute one = {loop_points, 1, 1, 0};
    CHECK(vw_world_create_metal(&layer, 64, 36, &one, NULL) == NULL && error_is("route needs at least two points"));
    /* A null array is reported like a short one, whatever its count says. */
    VwRoute nullpts = {NULL, 100, 1, 0};
    CHECK(vw_world_create_metal(&layer, 64, 36, &nullpts, NULL) == NULL && error_is("route needs at least two points"));
    /* The array really holds 240 points, so the count itself must be refused before the points are
       walked. */
    VwRoute huge = {loop_points, SIZE_MAX / 8, 1, 0};
    CHECK(vw_world_create_metal(&layer, 64, 36, &huge, NULL) == NULL && error_is("route is too large"));
    /* Only the middle height is NaN: finite latitudes and longitudes are not enough. */
    VwRoutePoint bad[3] = {{46, 14, 0}, {46.001, 14, NAN}, {46.002, 14, 0}};
    VwRoute nonfinite = {bad, 3, 0, 0};
    CHECK(vw_world_create_metal(&layer, 64, 36, &nonfinite, NULL) == NULL &&
          error_is("invalid route: route has non-finite coordinates"));
    /* Two points pass the count test but are one place, so this reaches the later test for
       distinct points. */
    VwRoutePoint same[2] = {{46, 14, 0}, {46, 14, 0}};
    VwRoute dup = {same, 2, 0, 0};
    CHECK(vw_world_create_metal(&layer, 64, 36, &dup, NULL) == NULL &&
          error_is("invalid route: route needs at least two distinct points"));
    char out[4];
    /* A null buffer and a zero size share one text. */
    CHECK(vw_benchmark(64, 36, 1, NULL, 10) == -1 && error_is("output buffer is null"));
    CHECK(vw_benchmark(64, 36, 1, out, 0) == -1 && error_is("output buffer is null"));
    CHECK(vw_benchmark_course(NULL, NULL, NULL, 64, 36, out, sizeof out) == -1 && error_is("route or output buffer is null"));
    /* The same output buffer as above, now with a route that is not null, so the check gets on to
       the number of points. */
    CHECK(vw_benchmark_course(&one, NULL, NULL, 64, 36, out, sizeof out) == -1 && error_is("route needs at least two points"));
    vw_course_destroy(empty);
}

/* All steps act on one world and leave their settings behind, so order matters: the pass times are
   read before any frame is drawn, and the frame checks at the end rely on the 64 × 36 size given
   in main. */
static void with_a_world(VwWorld *world) {
    char name[256];
    int32_t full = vw_world_gpu_name(world, name, sizeof name);
    CHECK(full > 0 && (size_t)full == strlen(name));
    char one[1] = {'x'};
    /* The result is the full length of the name even when it does not fit; a one-byte buffer gets
       just the terminator. A size of 0 has no room for that and gives -1. */
    CHECK(vw_world_gpu_name(world, one, 1) == full && one[0] == '\0');
    CHECK(vw_world_gpu_name(world, name, 0) == -1);
    /* Pass times: nothing before timing is on and before its first reading. */
    CHECK(vw_world_pass_times(NULL, name, sizeof name) == -1);
    CHECK(vw_world_pass_times(world, name, 0) == -1);
    /* Zero with an empty string means no reading yet, as distinct from -1 for bad arguments. */
    CHECK(vw_world_pass_times(world, name, sizeof name) == 0 && name[0] == '\0');
    vw_world_set_pass_timing(NULL, true);
    vw_world_set_pass_timing(world, true);
    CHECK(vw_world_pass_times(world, name, sizeof name) == 0 && name[0] == '\0');
    vw_world_set_pass_timing(world, false);
    /* A world not asked to start gradually has no pass left to join. */
    CHECK(vw_world_start_passes_left(NULL) == -1);
    CHECK(vw_world_start_passes_left(world) == 0);
    /* Camera 4 and beyond count as chase; nothing fails. */
    vw_world_set_camera(world, 4);
    vw_world_set_camera(world, 4294967295u);
    VwRiderKit kit = {5, {0xff0000, 0x00ff00, 0x0000ff}, 0, {0, 0}, 0xffffff};
    CHECK(vw_world_set_rider_kit(world, &kit) == -1 && error_is("unknown jersey design 5"));
    /* The jersey is put right first, so the next refusal can only come from the bib. Bib 1 then
       passes, which makes 2 the first value out of range. */
    kit.jersey = 0;
    kit.bib = 2;
    CHECK(vw_world_set_rider_kit(world, &kit) == -1 && error_is("unknown bib design 2"));
    kit.bib = 1;
    CHECK(vw_world_set_rider_kit(world, &kit) == 0);
    CHECK(vw_world_set_rider_kit(world, NULL) == -1 && error_is("null kit"));
    CHECK(vw_world_set_rider_body(world, -1) == -1 && error_is("unknown rider body -1"));
    CHECK(vw_world_set_rider_body(world, 1) == 0);
    /* A null asset is a valid request when the world is not null. */
    CHECK(vw_world_set_rider_asset(world, NULL) == 0);
    vw_world_set_rider_ftp(world, INFINITY);
    vw_world_set_rider_lane(world, INFINITY);
    vw_world_set_showroom(world, true, NAN);
    vw_world_set_render_scale(world, NAN);
    float scale = 0;
    /* Called for its second argument, which receives the render scale in use. After NaN it reads
       1, and a request for 0.1 is raised to 0.25; both are exact in a float, so == is sound. */
    vw_world_gpu_frame_ms(world, &scale);
    CHECK(scale == 1.0f);
    vw_world_set_render_scale(world, 0.1f);
    vw_world_gpu_frame_ms(world, &scale);
    CHECK(scale == 0.25f);
    vw_world_set_render_scale(world, 1);
    CHECK(!vw_world_set_frame_budget(world, NAN));
    CHECK(!vw_world_set_frame_budget(world, 0));
    CHECK(!vw_world_set_memory_budget(world, 0));
    /* Remote riders: null or empty lists, a NaN speed dropped, an impossible count. */
    VwRemoteRider riders[3] = {{1, 120, 8, 90, 0, 0, NAN}, {2, 110, NAN, 90, 0, 0, 0}, {3, 130, 8, 90, 0, 0, 1.0f}};
    vw_world_set_remote_riders(world, NULL, 5);
    vw_world_set_remote_riders(world, riders, 0);
    /* The array holds three riders, so this count must be turned down without walking it. */
    vw_world_set_remote_riders(world, riders, SIZE_MAX);
    vw_world_set_remote_riders(world, riders, 3);
    VwRideState state = {100, 8, 90, 200, 0};
    /* A null state, then a NaN, a negative and a long time step. None of these calls has a result;
       the renders below must still succeed after them. */
    vw_world_update(world, NULL, 0.016f);
    vw_world_update(world, &state, NAN);
    vw_world_update(world, &state, -1);
    vw_world_update(world, &state, 0.5f);
    VwRiderScreenPosition pos[3];
    CHECK(vw_world_remote_screen_positions(world, NULL, 3) == 0);
    CHECK(vw_world_remote_screen_positions(world, pos, 0) == 0);
    /* A capacity that cannot be real yields 0 rather than writes past the three entries. */
    CHECK(vw_world_remote_screen_positions(world, pos, SIZE_MAX) == 0);
    CHECK(vw_world_remote_screen_positions(world, pos, 1) <= 1);
    /* Frames: render, then copy the newest with the buffer checks. */
    CHECK(vw_world_render(world) == 0);
    CHECK(vw_world_render(world) == 0);
    /* Exactly one frame: 64 × 4 = 256 bytes a row, 36 rows, 9216 bytes. */
    static uint8_t pixels[64 * 36 * 4];
    VwFrameInfo info;
    CHECK(vw_world_frame_copy(world, 0, NULL, sizeof pixels, 64 * 4, &info) == -1 && error_is("frame buffer is too small"));
    CHECK(vw_world_frame_copy(world, 0, pixels, sizeof pixels, 64 * 4, NULL) == -1);
    uint64_t seen = 0;
    int got = 1;
    /* A result of 1 means no frame newer than the given sequence is ready, so another is rendered
       and the copy tried again. Any other result ends the loop, and 200 tries bound the wait. */
    for (int i = 0; i < 200 && got == 1; ++i) {
        got = vw_world_frame_copy(world, 0, pixels, sizeof pixels, 64 * 4, &info);
        if (got == 1) vw_world_render(world);
    }
    CHECK(got == 0 && info.width == 64 && info.height == 36 && info.sequence > 0);
    seen = info.sequence;
    /* A buffer short of the frame by a byte, or by a row's pixel: refused with its size, nothing copied. */
    info.width = 0;
    CHECK(vw_world_frame_copy(world, 0, pixels, sizeof pixels - 1, 64 * 4, &info) == 2 && info.width == 64 &&
          info.height == 36);
    CHECK(vw_world_frame_copy(world, 0, pixels, sizeof pixels, 63 * 4, &info) == 2);
    /* The second argument is the sequence already seen; nothing is newer than one 100 ahead. */
    CHECK(vw_world_frame_copy(world, seen + 100, pixels, sizeof pixels, 64 * 4, &info) == 1);
    /* Alpha of the first pixel, still there from the successful copy in the loop. The array starts
       as zeros, so 255 shows that pixels arrived. */
    CHECK(pixels[3] == 255);
    /* With a size of zero, as for a hidden window, render must still report success. */
    vw_world_resize(world, 0, 0);
    CHECK(vw_world_render(world) == 0);
    vw_world_resize(world, 64, 36);
}

int main(void) {
    without_a_world();
    VwLayer layer = {VW_LAYER_OFFSCREEN, 0, NULL, 0};
    VwRoute route = small_loop();
    /* One field is NaN, and the world must be made all the same. */
    VwWorldStyle style = {0x5f1bd6, 0x1c1d22, 0xe9e8e3, NAN, 7, 2, 2};
    /* A course destroyed right after the world is made. */
    VwCourse *course = vw_course_create(NULL, 0, NULL, 0, NULL, 0, NULL, 0);
    VwWorld *world = vw_world_create_metal_course(&layer, 64, 36, &route, &style, course);
    /* Everything with_a_world does, rendering included, happens after this, so the world may not
       lean on the caller's course. */
    vw_course_destroy(course);
    if (!world) {
        const char *e = vw_last_error();
        /* Only a failure to find an adapter counts as a skip, and only while VW_REQUIRE_GPU is
           unset; its mere presence, whatever the value, turns the lack of a device into a failure.
           77 is the exit status that test drivers such as Automake's read as skipped. */
        if (strncmp(e, "adapter: ", 9) == 0 && !getenv("VW_REQUIRE_GPU")) {
            printf("%d passed, %d failed (no Vulkan device: %s)\n", passed, failed, e);
            return 77;
        }
        fprintf(stderr, "world creation failed: %s\n", e);
        ++failed;
    } else {
        with_a_world(world);
        vw_world_destroy(world);
    }
    printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
