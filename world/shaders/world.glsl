// The world body: the vertex stage of every static surface and its day and dusk shading.
layout(set = 0, binding = 1) uniform texture2D shadow_map;
layout(set = 0, binding = 2) uniform samplerShadow shadow_sampler;
layout(set = 0, binding = 3) uniform texture2D cover_tex;
layout(set = 0, binding = 4) uniform sampler cover_sampler;
layout(set = 0, binding = 5) uniform texture2D meadow_tex;
layout(set = 0, binding = 6) uniform sampler meadow_sampler;
layout(std140, set = 1, binding = 0) uniform ModelBlock {
    mat4 model;
    vec4 hide;
} m;

layout(constant_id = 0) const bool ROAD_PATHS = true;
// The surface kinds a pipeline shades, one bit per kind 0 to 5, bit 6 for the buildings' kinds, and
// bits 8 and 9 for ground with a textured cover or far crowns, bit 14 for far land, bits 15 to 19
// for which of the buildings' kinds 6 to 10 (each its own grain, courses or boards).
// A draw of chunks with fewer kinds leaves the other branches out: a software rasteriser runs every
// branch a quad of fragments might take, whether or not any fragment takes it.
layout(constant_id = 1) const uint SURFACE_KINDS = 0xffffffffu;
const bool K_GROUND = (SURFACE_KINDS & 1u) != 0u;
const bool K_WALL = (SURFACE_KINDS & 2u) != 0u;
const bool K_ROAD = (SURFACE_KINDS & 20u) != 0u;
const bool K_RIDER = (SURFACE_KINDS & 8u) != 0u;
const bool K_LAMP = (SURFACE_KINDS & 32u) != 0u;
const bool K_BUILDING = (SURFACE_KINDS & 64u) != 0u;
const bool K_COVERED = (SURFACE_KINDS & 256u) != 0u;
const bool K_FAR_CROWNS = (SURFACE_KINDS & 512u) != 0u;
const bool K_FAR_LAND = (SURFACE_KINDS & 16384u) != 0u;
const bool K_BUILDING_6 = (SURFACE_KINDS & 32768u) != 0u;
const bool K_BUILDING_7 = (SURFACE_KINDS & 65536u) != 0u;
const bool K_BUILDING_8 = (SURFACE_KINDS & 131072u) != 0u;
const bool K_BUILDING_9 = (SURFACE_KINDS & 262144u) != 0u;
const bool K_BUILDING_10 = (SURFACE_KINDS & 524288u) != 0u;
// The leaf pass's kinds: cut leaf cards (13), bark (14), twig and grass cards (15), impostors (18).
const bool K_CUT_LEAF = (SURFACE_KINDS & 1024u) != 0u;
const bool K_BARK = (SURFACE_KINDS & 2048u) != 0u;
const bool K_TWIG = (SURFACE_KINDS & 4096u) != 0u;
const bool K_IMPOSTOR = (SURFACE_KINDS & 8192u) != 0u;
// The one kind a pipeline shades, when it shades only one: every test of the kind then folds away.
layout(constant_id = 6) const int SURFACE_KIND = -1;
// Whether the rider's shadow map can reach these fragments at all, and whether a map view's contours,
// grade colours and markers can show: the frame picks the variant, so the others skip that work.
layout(constant_id = 3) const bool RIDER_SHADOW_REACH = true;
layout(constant_id = 4) const bool MAP_VIEW = true;
// Whether a map view shows the other riders' dots or their ghosts: without them each fragment would
// still run both loops over the riders once (a CPU device runs a loop's body before it can leave).
layout(constant_id = 21) const bool MAP_OTHERS = true;
// Whether the world's haze can show at all: without it only a wall's fade into the sky veils a
// fragment, and a CPU device would still work out the haze and the sky behind it for every one.
layout(constant_id = 7) const bool HAZE = true;
// Where the sky colour behind the haze is worked out: 0 for every fragment, 1 (day) or 2 (dusk) for
// every vertex, interpolated. It depends only on the view ray's direction, which varies slowly over
// a triangle; a CPU device then pays for it per vertex instead of per pixel. The haze's amount stays
// per fragment: it bends sharply with distance, and long ground triangles would show it.
layout(constant_id = 11) const int AIR_BY_VERTEX = 0;
// Whether the rider's shadow on the surfaces is four filtered taps about the point (a real GPU's
// softer edge) or one: a CPU device draws at a fraction of full size, where a pixel of the ground
// under the rider spans several of the shadow map's texels, and each tap costs every fragment of a
// block the shadow's square might reach.
layout(constant_id = 12) const bool RIDER_SHADOW_SOFT = true;
// Whether the day light of the ground and the road (sky, sun and the shade baked into them) is
// worked out per vertex and blended across each face, as a CPU device has it: their normals turn
// slowly over a face, and working the light out again for every pixel is the larger part of a
// ground pixel's cost there. The road's sheen stays per pixel. Only where the rider's shadow cannot
// fall, and on the ground only where no cover texture bakes shade per texel.
layout(constant_id = 13) const bool LIGHT_BY_VERTEX = false;
const bool GROUND_LIT_BY_VERTEX = LIGHT_BY_VERTEX && K_GROUND && !K_COVERED && !RIDER_SHADOW_REACH;
const bool ROAD_LIT_BY_VERTEX = LIGHT_BY_VERTEX && K_ROAD && !RIDER_SHADOW_REACH;
// Such ground is tone mapped at its corners too, where nothing works on its colour before the tone
// map: no map view's contours or markers, no far crowns.
const bool GROUND_TONED_BY_VERTEX = GROUND_LIT_BY_VERTEX && !MAP_VIEW && !K_FAR_CROWNS;
// Faceted ground (its own compile, with VW_GROUND_FACES), whose triangles have one colour, normal
// and light at their three corners, takes them flat from each triangle's first corner: the corners
// around it are shared, so that a CPU device's one vertex thread shades each once.
#ifdef VW_GROUND_FACES
#define VW_FACE flat
#else
#define VW_FACE
#endif
const float ROAD_HALF_WIDTH_M = 3.8;

// The road's noise, here for both stages: the vertex stage works out a CPU device's broad mottle
// with it (see world_vertex), the rest of the road's surface is road.glsl's.
//
// Whether the road's mottle, paint wear and gravel take their own sine-hashed noise. A CPU device
// runs every branch for every fragment and pays most of the road's colour for those sines: there
// they come from the integer hash instead, the wear and the gravel sharing the asphalt's patch and
// grit noise. The same look at a third of the noise's cost.
layout(constant_id = 10) const bool ROAD_FINE_NOISE = true;

// An integer hash that stays random at centimetre scales far from the origin.
float road_hash(ivec2 c) {
    uint h = (uint(c.x) * 0x8da6b343u) ^ (uint(c.y) * 0xd8163841u);
    h = (h ^ (h >> 16)) * 0x7feb352du;
    h = (h ^ (h >> 15)) * 0x846ca68bu;
    h = h ^ (h >> 16);
    return float(h >> 8) / 16777216.0;
}

float road_noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = p - i;
    ivec2 c = ivec2(i);
    vec2 w = 3.0 * f * f - 2.0 * f * f * f;
    float a = road_hash(c), b = road_hash(c + ivec2(1, 0)), d = road_hash(c + ivec2(0, 1)), e = road_hash(c + ivec2(1, 1));
    return mix(mix(a, b, w.x), mix(d, e, w.x), w.y);
}

// Whether the houses' plaster, brick, boards and roofs, the far woods' crowns and the textured
// ground's grain take the sine-hashed noise, or the road's integer hash: a CPU device works each
// sine out as a long polynomial, four to a noise, for every fragment of a block whichever branch
// it takes. The same look from other random values.
layout(constant_id = 22) const bool SURFACE_FINE_NOISE = true;
float surface_noise(vec2 p) { return SURFACE_FINE_NOISE ? vnoise(p) : road_noise(p); }
float surface_hash(vec2 p) { return SURFACE_FINE_NOISE ? hash(p) : road_hash(ivec2(floor(p))); }

// The day light of the ground and the road, the rider's shadow aside.
vec3 surface_light(vec3 n, float baked, float occlusion) {
    float shadow = min(1.0, 1.0 - baked);
    vec3 hemi = mix(g.ambient_ground.rgb, g.ambient_sky.rgb, n.y / 2.0 + 0.5) * (1.0 - occlusion);
    return hemi * mix(0.7, 1.0, shadow) + g.sun_color.rgb * max(dot(n, g.sun_dir.xyz), 0.0) * shadow;
}

#ifdef VW_STAGE_VERTEX
#if defined(VW_ENTRY_vs_packed)
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_extra_zw;
layout(location = 2) in vec2 a_color_xy;
layout(location = 3) in vec2 a_normal;
layout(location = 4) in vec2 a_color_z;
layout(location = 5) in vec2 a_material;
#else
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_color;
layout(location = 3) in vec4 a_extra;
#endif
layout(location = 0) out vec3 v_world;
layout(location = 1) VW_FACE out vec3 v_normal;
layout(location = 2) VW_FACE out vec3 v_color;
layout(location = 3) out vec4 v_extra;
layout(location = 4) flat out vec4 v_fade_bounce; // a tree's fade; the light the ground throws back
layout(location = 9) out vec3 v_air;
layout(location = 10) VW_FACE out vec3 v_light;
layout(location = 11) flat out vec4 v_pulse_zenith; // the focus ring's pulse; the zenith's colour (see below)
// The frame's values that most fragments read, handed on flat (see the fragment stage).
layout(location = 12) flat out vec4 v_frame;
#ifndef VW_FRAME_FLAT_ONLY
layout(location = 13) flat out vec4 v_eye;
layout(location = 14) flat out vec4 v_sun;
layout(location = 15) flat out vec4 v_sunlight;
#endif

void world_vertex(vec3 position, vec3 normal, vec3 color, vec4 extra) {
    vec3 world = (m.model * vec4(position, 1.0)).xyz;
    vec3 n = (m.model * vec4(normal, 0.0)).xyz;
    int kind = int(floor(extra.x + 0.5));
    if (kind == 2 || kind == 4) {
        float widen = g.map.x * clamp(distance(g.camera_pos.xyz, world) / 900.0 - 0.4, 0.0, 3.0);
        world += n * extra.y * 3.8 * widen + vec3(0.0, 1.2 * widen, 0.0);
        n = vec3(0.0, 1.0, 0.0);
    }
    // A wire (its vertices marked w 1.25, 0.014 m off its axis along their normals) is a few
    // centimetres thick: far off a fraction of a pixel, which one sample a pixel breaks into black
    // dashes hanging over the fields. It keeps to a little over a pixel across, widened about its
    // axis: a pixel of the scene as drawn, which a lowered render scale makes larger than the
    // frame's (camera_pos.w), else a wire 10 m off turns into a chain of dots.
    if (kind == 0 && abs(extra.w - 1.25) < 0.05) {
        float focal = length(vec3(g.view_proj[0][1], g.view_proj[1][1], g.view_proj[2][1]));
        float pixel = 2.0 * distance(g.camera_pos.xyz, world) / max(focal * g.params.w * g.camera_pos.w, 1.0);
        world += n * max(0.6 * pixel - 0.014, 0.0);
    }
    /*LEAF_SWAY*/
    gl_Position = g.view_proj * vec4(world, 1.0);
    v_world = world;
    v_normal = n;
    v_color = color;
    v_extra = extra;
    v_fade_bounce = vec4(0.0, g.ambient_ground.rgb);
    v_air = vec3(0.0);
    // The map's focus ring pulses with the ride's clock: worked out per vertex, not per fragment.
    v_pulse_zenith = vec4(MAP_VIEW ? 0.85 + 0.15 * sin(3.0 * g.params.x) : 1.0, g.sky_zenith.rgb);
#ifdef VW_FRAME_FLAT_ONLY
    // The ground's own pipelines draw no riders, whose sheen alone takes the zenith: they hand on
    // the map views' blend, base elevation and ring's share in its place (see the fragment stage).
    v_pulse_zenith.yzw = vec3(g.map.xy, 1.0 - g.map.w);
#endif
    v_frame = vec4(g.params.y, g.haze.w, g.params.zw);
#ifndef VW_FRAME_FLAT_ONLY
    v_eye = vec4(g.camera_pos.xyz, g.ambient_sky.r);
    v_sun = vec4(g.sun_dir.xyz, g.ambient_sky.g);
    v_sunlight = vec4(g.sun_color.rgb, g.ambient_sky.b);
#endif
    // The ground takes its light into its colour, so that its fragments need neither that light
    // nor its normal: each value a vertex hands on costs a CPU device's one vertex thread setting
    // up every triangle. The road's colour is its fragments' own, so its light comes beside it.
    // One light for either kind from that kind's baked shade, as such a vertex stage runs both
    // sides of a branch; the surfaces' normals arrive unit long and their model matrix only moves
    // them.
    bool ground = kind == 0, road = kind == 2 || kind == 4;
    // A CPU device's road takes its broad mottle, of 16 m cells, at its corners: across a face it
    // bends from the per-pixel noise by a fraction of an 8-bit step, and per pixel it would be a
    // fifth of the road's noise. The road's colour leaves its third value free.
    if (K_ROAD && !ROAD_FINE_NOISE && road) v_color.b = road_noise(0.06 * world.xz);
    vec3 light = surface_light(n, ground ? extra.y : color.r, ground ? extra.z : color.g);
    if (GROUND_LIT_BY_VERTEX && ground) v_color = GROUND_TONED_BY_VERTEX ? tonemap(color * light) : color * light;
    v_light = ROAD_LIT_BY_VERTEX && road ? light : vec3(0.0);
#ifndef VW_GROUND_FACES
    // Where the rider's shadow may fall, the road and ground are lit per fragment and their light
    // is free: it takes the point's place in the shadow's square, which is affine in the point and
    // its normal, so that a fragment reads its blend instead of the light's matrix from the
    // globals block (a gather apiece on a CPU device). Faceted ground hands its light on flat.
    if (RIDER_SHADOW_REACH) v_light = (g.light_view_proj * vec4(world + 0.02 * n, 1.0)).xyz;
#endif
    // Only where the fragments veil with it: the haze, a wall's fade or the far land's.
    if (AIR_BY_VERTEX != 0 && (HAZE || K_WALL || K_FAR_LAND)) {
        vec3 ray = world - g.camera_pos.xyz;
        vec3 dir = ray / max(length(ray), 1e-4);
        v_air = AIR_BY_VERTEX == 2 ? sky_color_dusk(dir) : sky_color(dir);
    }
}

#if defined(VW_ENTRY_vs)
void vs() { world_vertex(a_position, a_normal, a_color, a_extra); }
#endif

#if defined(VW_ENTRY_vs_packed)
void vs_packed() {
    float kind = a_material.x * 32.0;
    float ey = a_color_z.y;
    if (abs(kind - 1.0) < 0.5) ey += a_position.y;
    vec3 n = vec3(a_normal.x, 1.0 - abs(a_normal.x) - abs(a_normal.y), a_normal.y);
    float t = max(-n.y, 0.0);
    n.x = n.x >= 0.0 ? n.x - t : n.x + t;
    n.z = n.z >= 0.0 ? n.z - t : n.z + t;
    world_vertex(a_position, normalize(n), vec3(a_color_xy, a_color_z.x), vec4(kind, ey, a_extra_zw));
}
#endif
#endif

#ifdef VW_STAGE_FRAGMENT
layout(location = 0) in vec3 v_world;
layout(location = 1) VW_FACE in vec3 v_normal;
layout(location = 2) VW_FACE in vec3 v_color;
layout(location = 3) in vec4 v_extra;
layout(location = 4) flat in vec4 v_fade_bounce;
layout(location = 9) in vec3 v_air;
layout(location = 10) VW_FACE in vec3 v_light;
layout(location = 11) flat in vec4 v_pulse_zenith;
// A CPU device's fragment stage loads every value it reads from the globals block again for each
// block of pixels, a bounds-checked gather apiece, where a flat input costs each triangle one copy
// of its four values. The values most fragments read come so, those of every fragment in one:
// the exposure, the vignette's share and the frame's size; then the eye, the sun's direction and
// its colour, with the sky's light in their fourth values.
layout(location = 12) flat in vec4 v_frame;
#ifndef VW_FRAME_FLAT_ONLY
layout(location = 13) flat in vec4 v_eye;
layout(location = 14) flat in vec4 v_sun;
layout(location = 15) flat in vec4 v_sunlight;
#else
// The ground's own pipelines, whose day fragments read little of the frame but the first: each
// value a vertex hands on costs a CPU device's one vertex thread, which a view from above keeps
// busiest with the ground. The rest comes from the globals block.
#define v_eye vec4(g.camera_pos.xyz, g.ambient_sky.r)
#define v_sun vec4(g.sun_dir.xyz, g.ambient_sky.g)
#define v_sunlight vec4(g.sun_color.rgb, g.ambient_sky.b)
#endif
// What the map views' contours and ring read of the frame in every fragment: the ground's own
// pipelines take it flat, in the zenith's place, the others from the globals block.
#ifdef VW_FRAME_FLAT_ONLY
#define MAP_BLEND v_pulse_zenith.y
#define MAP_BASE v_pulse_zenith.z
#define RING_SHARE v_pulse_zenith.w
#else
#define MAP_BLEND g.map.x
#define MAP_BASE g.map.y
#define RING_SHARE (1.0 - g.map.w)
#endif
layout(location = 0) out vec4 o_color;

vec3 sky_light() { return vec3(v_eye.w, v_sun.w, v_sunlight.w); }
vec4 world_finish(vec4 c) { return frame_finish_at(c, v_frame.zw, v_frame.y); }
#undef VW_FRAGMENT_FINISH
#define VW_FRAGMENT_FINISH world_finish

vec3 srgb(uint hex) {
    return pow(vec3(float((hex >> 16) & 255u), float((hex >> 8) & 255u), float(hex & 255u)) / 255.0, vec3(2.2));
}

// The point in the shadow's square: from the vertices' blend (see world_vertex), or worked out.
#ifndef VW_GROUND_FACES
#define SHADOW_AT_POINT vec4(v_light, 1.0)
#else
#define SHADOW_AT_POINT (g.light_view_proj * vec4(world + 0.02 * n, 1.0))
#endif
float rider_shadow(vec3 world, vec3 n) {
    if (!RIDER_SHADOW_REACH || g.flags.x <= 0.0) return 1.0;
    vec4 c = SHADOW_AT_POINT;
    vec3 ndc = c.xyz / c.w;
    vec2 uv = ndc.xy * vec2(0.5, -0.5) + 0.5;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0))) || ndc.z > 1.0) return 1.0;
    float ref = ndc.z - 0.0005;
    if (!RIDER_SHADOW_SOFT) return mix(1.0, mix(0.3, 1.0, texture(sampler2DShadow(shadow_map, shadow_sampler), vec3(uv, ref))), g.flags.x);
    vec2 px = 0.9 / vec2(textureSize(shadow_map, 0));
    float lit = 0.0;
    lit += texture(sampler2DShadow(shadow_map, shadow_sampler), vec3(uv + vec2(-px.x, -px.y), ref));
    lit += texture(sampler2DShadow(shadow_map, shadow_sampler), vec3(uv + vec2(px.x, -px.y), ref));
    lit += texture(sampler2DShadow(shadow_map, shadow_sampler), vec3(uv + vec2(-px.x, px.y), ref));
    lit += texture(sampler2DShadow(shadow_map, shadow_sampler), vec3(uv + vec2(px.x, px.y), ref));
    return mix(1.0, mix(0.3, 1.0, lit / 4.0), g.flags.x);
}

float rider_shadow_dusk(vec3 world, vec3 n) {
    if (!RIDER_SHADOW_REACH || g.flags.x <= 0.0) return 1.0;
    vec4 c = SHADOW_AT_POINT;
    if (abs(c.x) > 1.0 || abs(c.y) > 1.0) return 1.0;
    vec2 uv = c.xy * vec2(0.5, -0.5) + 0.5;
    if (c.z > 1.0) return 1.0;
    float ref = c.z - 0.0005;
    if (!RIDER_SHADOW_SOFT) return mix(1.0, mix(0.3, 1.0, texture(sampler2DShadow(shadow_map, shadow_sampler), vec3(uv, ref))), g.flags.x);
    vec2 px = 0.9 / vec2(textureSize(shadow_map, 0));
    float lit = 0.0;
    lit += texture(sampler2DShadow(shadow_map, shadow_sampler), vec3(uv + vec2(-px.x, -px.y), ref));
    lit += texture(sampler2DShadow(shadow_map, shadow_sampler), vec3(uv + vec2(px.x, -px.y), ref));
    lit += texture(sampler2DShadow(shadow_map, shadow_sampler), vec3(uv + vec2(-px.x, px.y), ref));
    lit += texture(sampler2DShadow(shadow_map, shadow_sampler), vec3(uv + vec2(px.x, px.y), ref));
    return mix(1.0, mix(0.3, 1.0, lit / 4.0), g.flags.x);
}

// smoothstep(lo - aa, lo + aa, x) · (1 - smoothstep(hi - aa, hi + aa, x)), its two divisions as one
// reciprocal, which the bands of one width share: a CPU device divides for every fragment.
float band(float x, float lo, float hi, float aa) {
    float k = 0.5 / aa;
    float a = clamp((x - lo) * k + 0.5, 0.0, 1.0), b = clamp((x - hi) * k + 0.5, 0.0, 1.0);
    return a * a * (3.0 - 2.0 * a) * (1.0 - b * b * (3.0 - 2.0 * b));
}

float contours(float elevation, float fy) {
    float w = max(fy, 1e-4);
    float minor = 1.0 - clamp(abs(fract(elevation / 10.0 + 0.5) - 0.5) * 10.0 / w - 0.3, 0.0, 1.0);
    float major = 1.0 - clamp(abs(fract(elevation / 50.0 + 0.5) - 0.5) * 50.0 / w - 0.8, 0.0, 1.0);
    return max(0.45 * minor * (1.0 - smoothstep(1.5, 4.0, w)), 0.8 * major);
}

vec3 wall_palette(int layer, bool dusk) {
    vec3 c = dusk ? srgb(0x7a5240u) : srgb(0x7c5b41u);
    if (abs(layer % 2) == 1) c = dusk ? srgb(0x8f6450u) : srgb(0x8f6d4eu);
    if (layer % 3 == 0) c = dusk ? srgb(0x5f4040u) : srgb(0x6a4f3cu);
    if (abs(layer % 5) == 4) c = dusk ? srgb(0xa47e62u) : srgb(0xa48a68u);
    return c;
}

vec3 wall_color_any(vec3 world, float surface, vec3 top, bool dusk) {
    float depth = surface - world.y;
    float wobble = 1.1 * sin(0.045 * world.x + 0.031 * world.z) + 0.35 * sin(0.13 * world.x - 0.09 * world.z);
    int layer = int(floor((depth + wobble) / 3.4));
    vec3 c = wall_palette(layer, dusk);
    c = mix(c, dusk ? srgb(0x5a5266u) : srgb(0x6e675fu), smoothstep(11.0, 20.0, depth + 2.0 * wobble));
    c = mix(dusk ? srgb(0x3e2f30u) : srgb(0x4a3b2fu), c, smoothstep(1.1, 1.8, depth));
    return mix(0.85 * top, c, smoothstep(0.25, 0.55, depth));
}

/*ROAD_SURFACE*/

vec2 face_along(vec3 n) {
    vec2 a = vec2(-n.z, n.x);
    float l = length(a);
    return l <= 1e-3 ? vec2(1.0, 0.0) : a / l;
}

// The textured ground: its own atlas place near the eye, the coarse map in the atlas's corner
// beyond the near footprint. rgb the colour, alpha the baked sun of buildings and trees.
vec4 cover_sample(vec3 world, vec3 own, float w, vec2 dx, vec2 dy) {
    if (abs(w - 0.25) > 0.1 || own.b >= 0.0) return vec4(own, 1.0);
    bool far = max(dot(dx, dx), dot(dy, dy)) > g.cover.z;
    vec2 uv = far ? world.xz * g.cover_far.xy + g.cover_far.zw : own.rg;
    vec2 k = far ? g.cover_far.xy : g.cover.xy;
    return textureGrad(sampler2D(cover_tex, cover_sampler), uv, dx * k, dy * k);
}

// Blades, clover and soil on green ground; the tile averages 1 where the mips blend it away.
float meadow_detail(vec3 world, vec3 albedo, vec2 dx, vec2 dy) {
    float green = (2.0 * albedo.g - albedo.r - albedo.b) / max(albedo.r + albedo.g + albedo.b, 1e-4);
    float grassy = smoothstep(0.03, 0.12, green);
    float near = textureGrad(sampler2D(meadow_tex, meadow_sampler), world.xz, dx, dy).r;
    mat2 R = mat2(0.825, 0.565, -0.565, 0.825);
    float wide = textureGrad(sampler2D(meadow_tex, meadow_sampler), R * world.xz / 2.7 + 0.37, R * dx / 2.7, R * dy / 2.7).r;
    return mix(1.0, mix(near, wide, 0.35) / 0.35, 0.8 * grassy);
}

float ground_grain(vec3 world, float px) {
    float near = 1.0 - smoothstep(0.03, 0.25, px);
    vec2 p = world.xz;
    return 1.0 + (0.13 * (surface_noise(5.0 * p) - 0.5) + 0.1 * (surface_noise(0.9 * p + 13.0) - 0.5)) * near + 0.05 * (surface_noise(0.12 * p) - 0.5);
}

float far_crowns(vec2 xz, vec2 dx, vec2 dy) {
    float px = max(length(dx), length(dy));
    float shown = 1.0 - smoothstep(1.8, 3.5, px);
    // Beyond a few hundred metres a pixel spans more than a crown: a CPU device then skips the noise
    // for whole blocks of fragments.
    if (shown <= 0.0) return 1.0;
    float c = 0.65 * surface_noise(xz / 7.0) + 0.35 * surface_noise(xz / 3.1 + 17.0);
    return mix(1.0, mix(0.6, 1.2, smoothstep(0.25, 0.75, c)), shown);
}

struct BuildingSurface {
    vec3 albedo;
    float occlusion;
    float gloss;
};

BuildingSurface building_surface(int kind, vec3 world, vec3 n, vec3 colour, float param, float occlusion, float px) {
    BuildingSurface b = BuildingSurface(colour, occlusion, 0.0);
    float u = dot(world.xz, face_along(n));
    if (K_BUILDING_6 && kind == 6) {
        float grain = surface_noise(7.0 * vec2(u, world.y)) - 0.5;
        float stain = smoothstep(0.62, 0.92, surface_noise(vec2(0.3 * u, 0.9 * world.y) + 17.0));
        float detail = 1.0 - smoothstep(0.05, 0.2, px);
        b.albedo = colour * (1.0 + 0.07 * grain * detail) * (1.0 - 0.07 * stain);
        b.occlusion += 0.32 * smoothstep(param - 1.1, param, world.y);
    } else if (K_BUILDING_7 && kind == 7) {
        if (n.y > 0.97) {
            b.albedo = colour * (1.0 + 0.12 * (surface_noise(3.0 * world.xz) - 0.5) * (1.0 - smoothstep(0.08, 0.3, px)));
        } else {
            float course = world.y / (0.33 * max(length(n.xz), 0.2));
            float row = floor(course);
            float col = u / 0.27 + fract(row / 2.0);
            float f = fract(course);
            float lip = mix(0.7, 1.0, smoothstep(0.0, 0.22, f));
            float joint = mix(0.86, 1.0, smoothstep(0.0, 0.08, min(fract(col), 1.0 - fract(col))));
            float tint = 1.0 + 0.14 * (surface_hash(vec2(floor(col), row)) - 0.5);
            b.albedo = colour * mix(0.9, lip * joint * tint, 1.0 - smoothstep(0.04, 0.12, px));
        }
    } else if (K_BUILDING_8 && kind == 8) {
        b.gloss = 1.0;
    } else if (K_BUILDING_9 && kind == 9) {
        float plank = u / 0.18;
        float gap = smoothstep(0.0, 0.07, min(fract(plank), 1.0 - fract(plank)));
        float grain = surface_noise(vec2(3.1 * floor(plank), 1.6 * world.y)) - 0.5;
        float board = 1.0 + 0.16 * (surface_hash(vec2(floor(plank), 7.0)) - 0.5);
        b.albedo = colour * mix(1.0, mix(0.62, 1.0, gap) * board * (1.0 + 0.12 * grain), 1.0 - smoothstep(0.03, 0.1, px));
    } else if (K_BUILDING_10 && kind == 10) {
        float across = abs(param);
        float detail = 1.0 - smoothstep(0.05, 0.2, px);
        b.albedo = colour * (1.0 + 0.12 * (surface_noise(4.0 * world.xz) - 0.5) * detail + 0.07 * smoothstep(0.18, 0.0, abs(across - 0.45)) -
                             0.16 * smoothstep(0.75, 1.0, across) - 0.1 * smoothstep(0.66, 0.74, surface_noise(0.25 * world.xz + 41.0)));
    }
    return b;
}

// The bike's own lights at dusk: the headlight's cone ahead, the tail light's glow behind.
vec3 bike_lights(vec3 p, vec3 n) {
    vec3 light = vec3(0.0);
    vec3 h = p - g.head_pos.xyz;
    float h2 = dot(h, h);
    vec3 hd = h / max(sqrt(h2), 1e-4);
    if (h2 < 625.0 && dot(h, g.head_dir.xyz) > 0.0) {
        float cone = smoothstep(0.93, 0.985, dot(hd, g.head_dir.xyz)) * smoothstep(2.0, 30.0, h2);
        light += vec3(1.0, 0.9, 0.75) * g.head_pos.w * cone * max(dot(n, -hd), 0.0) / (1.0 + 0.025 * h2);
    }
    vec3 t = p - g.tail_pos.xyz;
    float t2 = dot(t, t);
    if (t2 < 9.0) {
        vec3 td = t / max(sqrt(t2), 1e-4);
        float behind = smoothstep(0.2, -0.5, dot(td, g.head_dir.xyz));
        light += vec3(1.0, 0.04, 0.03) * g.tail_pos.w * behind * max(dot(n, -td), 0.0) / (1.0 + 3.0 * t2);
    }
    return light;
}

vec3 marker(vec3 c, float strength, int kind) {
    if (!MAP_VIEW) return c;
    if (g.focus.w > 0.0 && kind != 1 && kind != 3) {
        float d = length(v_world.xz - g.focus.xz) / g.focus.w;
        float pulse = v_pulse_zenith.x;
        float ring = band(d, 0.78 * pulse, 0.92 * pulse, 0.05);
        float glow = 0.16 * (1.0 - smoothstep(0.0, 0.9, d));
        float dots = 0.0;
        int n = MAP_OTHERS ? min(int(g.map.z), 64) : 0;
        for (int i = 0; i < n; ++i)
            dots = max(dots, 1.0 - smoothstep(0.12, 0.2, length(v_world.xz - g.others[i].xz) / g.focus.w));
        c = mix(c, mix(g.accent.rgb, vec3(1.0), 0.45) * strength, 0.8 * dots);
        c = mix(c, g.accent.rgb * strength, clamp(0.85 * ring + glow, 0.0, 1.0) * RING_SHARE);
    }
    if (MAP_OTHERS && g.flags.w > 0.5 && kind != 1 && kind != 3) {
        int n = min(int(g.map.z), 64);
        for (int i = 0; i < n; ++i) {
            float d = length(v_world.xz - g.others[i].xz);
            float disc = 1.0 - smoothstep(0.4, 0.55, d);
            c = mix(c, vec3(0.3, 0.85, 1.0) * strength, 0.75 * disc);
        }
    }
    return c;
}

vec4 shade_any(bool dusk) {
    vec2 dx = dFdx(v_world.xz), dy = dFdy(v_world.xz);
    float fy = fwidth(v_world.y);
    float fu = fwidth(v_extra.y), fs = fwidth(v_extra.z);
    int kind = int(floor(v_extra.x + 0.5));
    if (SURFACE_KIND >= 0) kind = SURFACE_KIND;
    bool road = K_ROAD && (kind == 2 || kind == 4);
    vec3 n = normalize(v_normal);
    // The road's normal is upright (its vertex stage makes it so): its light then needs none.
    if (road) n = vec3(0.0, 1.0, 0.0);
    vec3 e = v_eye.xyz - v_world;
    float dist = length(e);
    vec3 v = e / max(dist, 1e-4);
    vec3 albedo = v_color;
    float baked = 0.0, occlusion = 0.0, fade = 0.0, gloss = 0.0, mirror = 0.0;
    vec3 mirrorColor = vec3(0.0);
    float roadPaint = 0.0, roadWet = 0.0;
    vec3 roadGlow = vec3(0.0);
    if (K_GROUND && kind == 0) {
        baked = v_extra.y;
        occlusion = v_extra.z;
        if (K_COVERED && g.cover.z > 0.0) {
            vec4 cs = cover_sample(v_world, v_color, v_extra.w, dx, dy);
            albedo = cs.rgb;
            baked = max(baked, 1.0 - cs.a);
            if (abs(v_extra.w - 0.25) <= 0.1 && v_color.b < 0.0)
                albedo *= ground_grain(v_world, 1.5 * fy) * meadow_detail(v_world, albedo, dx, dy);
        }
        if (K_FAR_CROWNS && v_extra.w < -2.5) albedo *= far_crowns(v_world.xz, dx, dy);
        // The far land fades out towards its field's edges: -1 - fade on the ground, -3 - fade on
        // lids, buildings and roads.
        if (K_FAR_LAND && v_extra.w < -0.5) fade = clamp(v_extra.w < -2.5 ? -3.0 - v_extra.w : -1.0 - v_extra.w, 0.0, 1.0);
    } else if (K_WALL && kind == 1) {
        albedo = wall_color_any(v_world, v_extra.y, v_color, dusk);
        float depth = v_extra.y - v_world.y;
        fade = smoothstep(0.45 * v_extra.z, v_extra.z, depth);
        occlusion = 0.25 * smoothstep(0.0, 3.0, depth);
    } else if (road && ROAD_PATHS) {
        if (dusk) {
            RoadSurface rs = road_surface(v_extra.y, v_extra.z, v_extra.w, v_world, fu, fs, v_color.b);
            albedo = rs.albedo;
            roadPaint = rs.paint;
            roadWet = rs.wet;
            roadGlow = rs.glow;
        } else {
            albedo = road_color(v_extra.y, v_extra.z, v_extra.w, v_world, fu, fs, v_color.b);
        }
        baked = v_color.r;
        occlusion = v_color.g;
    }
    /*LEAF_BRANCH*/
    else if (K_BUILDING && kind >= 6) {
        baked = v_extra.y;
        BuildingSurface b = building_surface(kind, v_world, n, v_color, v_extra.w, v_extra.z, 1.5 * fy);
        albedo = b.albedo;
        occlusion = b.occlusion;
        if (b.gloss > 0.0) {
            gloss = b.gloss;
            vec3 r = reflect(-v, n);
            mirrorColor = (dusk ? sky_color_dusk(r) : sky_color(r)) * 0.65;
            float k = 1.0 - max(dot(n, v), 0.0);
            mirror = 0.04 + 0.5 * k * k * k * k;
            if (dusk) albedo = mix(albedo, sky_color_dusk(r) * 0.5, mirror);
        }
    }
    // Map views soften the long dusk shadows baked into the land.
    if (dusk) baked *= 1.0 - 0.45 * g.map.x;
    float shadow = min(dusk ? rider_shadow_dusk(v_world, n) : rider_shadow(v_world, n), 1.0 - baked);
    float ndl;
    if (K_GROUND && dusk && kind == 0 && v_extra.w < 0.5 /*FAR_CONTOURS*/) ndl = clamp((dot(n, v_sun.xyz) + 0.35) / 1.35, 0.0, 1.0) * 0.8;
    else ndl = max(dot(n, v_sun.xyz), 0.0);
    vec3 hemi = mix(v_fade_bounce.yzw, sky_light(), n.y / 2.0 + 0.5) * (1.0 - occlusion);
    // The ground lit by vertex has its light in its colour already.
    bool groundLit = GROUND_LIT_BY_VERTEX && !dusk && kind == 0, roadLit = ROAD_LIT_BY_VERTEX && !dusk && road && ROAD_PATHS;
    vec3 c = groundLit ? albedo : roadLit ? albedo * v_light : albedo * (hemi * mix(0.7, 1.0, shadow) + v_sunlight.rgb * ndl * shadow);
    if (K_LAMP && kind == 5 && dusk) c = v_color;
    if (!dusk && mirror > 0.0) c = mix(c, mirrorColor, mirror);
    vec3 h = normalize(v_sun.xyz + v);
    if (road && !dusk) {
        // The upright normal's dot with the half vector, squared, from the eye's offset: one inverse
        // root and a division, not two normalisations; its 36th power then as products, where a CPU
        // device would take a logarithm and an exponential.
        vec3 sv = v_sun.xyz + e * inversesqrt(max(dot(e, e), 1e-8));
        float x2 = sv.y > 0.0 ? sv.y * sv.y / dot(sv, sv) : 0.0;
        float x4 = x2 * x2, x8 = x4 * x4, x18 = (x8 * x8) * x2;
        c += v_sunlight.rgb * (x18 * x18) * 0.05 * shadow;
    }
    float roadNear = 1.0 - g.map.x;
    if (road && dusk && ROAD_PATHS && roadNear > 0.01) {
        // Rough asphalt's faint sheen, damp patches a little more; retroreflective paint, cat's
        // eyes, lamp pools and the bike's own lights.
        vec3 r = vec3(-v.x, v.y, -v.z);
        float f = 1.0 - max(v.y, 0.0);
        float fresnel = 0.03 + 0.5 * f * f * f * f * f;
        float sheen = (0.1 + 0.12 * roadWet) * (1.0 - roadPaint) * roadNear;
        c = mix(c, sky_upper(r), fresnel * sheen);
        c += v_sunlight.rgb * exp2(-9.0 * (1.0 - max(dot(r, v_sun.xyz), 0.0))) * 0.07 * shadow * sheen;
        c += (vec3(0.05, 0.05, 0.07) * roadPaint + roadGlow + albedo * bike_lights(v_world, n)) * roadNear;
    }
    if (K_RIDER && kind == 3 && ROAD_PATHS) {
        // Riders: the sun's highlight by gloss, the sky in grazing angles and the cloth's sheen.
        float rg = v_extra.y;
        float nv = max(dot(n, v), 0.0);
        // The grazing terms' whole powers as products: a CPU device would work each pow() out as a
        // logarithm and an exponential, for every rider fragment.
        float graze = 1.0 - nv, graze3 = graze * graze * graze, graze5 = graze3 * graze * graze;
        c += v_sunlight.rgb * pow(max(dot(n, h), 0.0), mix(12.0, 160.0, rg)) * mix(0.03, 1.1, rg) * shadow;
        c += v_pulse_zenith.yzw * graze5 * rg * 0.45;
        if (dusk) {
            float rim = graze3;
            c += rim * (v_sunlight.rgb * smoothstep(-0.2, 0.7, dot(n, v_sun.xyz)) * 0.7 * shadow + g.accent.rgb * rim * 0.35);
        } else {
            c += 0.1 * graze3 * g.sky_horizon.rgb;
        }
        c += v_extra.z * graze3 * (0.3 * hemi + 0.25 * v_sunlight.rgb * ndl * shadow) * mix(albedo, vec3(1.0), 0.35);
    }
    if (dusk && !road && kind != 3 && !(K_LAMP && kind == 5)) {
        // Looking into the low sun, grazing faces and thin surfaces catch its light; a negative
        // thickness (the far land's marks) adds none rather than taking light away.
        float back = max(-dot(v, v_sun.xyz), 0.0);
        if (back > 0.05 && baked < 0.99 && roadNear > 0.5) {
            float graze = 1.0 - abs(dot(n, v)), back2 = back * back;
            float catchLight = max(0.9 * graze * graze * graze + 0.35 * back2 * back * v_extra.w, 0.0);
            c += v_sunlight.rgb * albedo * back2 * catchLight * (1.0 - baked);
        }
    }
    // map views: grade-coloured road and contour lines on the land
    if (MAP_VIEW && MAP_BLEND > 0.0) {
        if (road) {
            float edge = 1.0 - 0.35 * smoothstep(0.82, 1.0, abs(v_extra.y));
            vec3 grade = grade_color(v_extra.w);
            // At dusk the road keeps a floor of its grade colour and is lit without the riders' shadow.
            if (dusk) c = mix(c, grade * mix(0.75, 1.1, max(dot(n, v_sun.xyz), 0.0)) * edge * 0.72 + 0.12 * grade, 0.92 * g.flags.z);
            else c = mix(c, grade * mix(0.75, 1.1, ndl * shadow) * edge, 0.9 * g.flags.z);
        } else if (K_GROUND && kind == 0 && v_extra.w < 0.5 /*FAR_CONTOURS*/) {
            float line = contours(v_world.y + MAP_BASE, fy) * MAP_BLEND;
            c = dusk ? mix(c, c * vec3(0.5, 0.42, 0.62) + vec3(0.03, 0.012, 0.045), line)
                     : mix(c, c * vec3(0.42, 0.38, 0.33), line);
        }
    }
    c = marker(c, dusk ? 2.2 : 1.6, kind);
    vec3 outc = dusk ? tonemap_dusk_at(c, v_frame.x) : GROUND_TONED_BY_VERTEX && kind == 0 ? c : tonemap_at(c, v_frame.x);
    float hz = 0.0;
    if (HAZE && g.flags.y > 0.5) hz = (1.0 - exp(-max(dist - g.haze.x, 0.0) / g.haze.y)) * g.haze.z;
    if (HAZE && dusk && g.flags.y > 0.5) {
        float low = clamp(1.0 - v_world.y / g.mist.w, 0.0, 1.0);
        if (low > 0.0 && g.map.x < 0.99) {
            float far = max(dist - 25.0, 0.0);
            outc = mix(outc, g.mist.rgb, low * low * far / (far + 380.0) * 0.6 * (1.0 - g.map.x));
        }
    }
    float veil = max(hz, fade);
    if (AIR_BY_VERTEX != 0 && veil > 0.002) outc = mix(outc, v_air, veil);
    else if ((HAZE || K_WALL || K_FAR_LAND) && veil > 0.002) outc = mix(outc, dusk ? sky_color_dusk(-v) : sky_color(-v), veil);
    return vec4(outc, 1.0);
}

#if defined(VW_ENTRY_fs)
void fs() { o_color = shade_any(false); }
#endif
#if defined(VW_ENTRY_fs_dusk)
void fs_dusk() { o_color = shade_any(true); }
#endif
#endif
