// The skyline field: follows the moving eye, fades each new sighting in over the one before,
// curves and details the ridges and lights the land's faces.
layout(set = 1, binding = 0) uniform texture2DArray skyline_tex;
// skyline_view: the columns' first azimuth (turns), the turns they span, how many are drawn and
// the pixel's size they take (SkylineColumns::View).
// skyline_scene: the scene's width and height in pixels and the face pass's rows for a layer.
layout(set = 1, binding = 1) uniform SkylineFade { vec4 skyline_fade; vec4 skyline_view; vec4 skyline_scene; };
#if defined(VW_SKYLINE_COLUMNS)
// Each column's tops (the column pass), COLUMNS_ACROSS to a row, the newer sighting's in the first
// COLUMN_ROWS rows and the older one's in the next (SkylineColumns::kAcross and kBlockRows).
layout(set = 1, binding = 2) uniform texture2D skyline_column_tex;
const int COLUMNS_ACROSS = 256, COLUMN_ROWS = 16;
vec4 skyline_column(int i, int older) {
    return texelFetch(skyline_column_tex, ivec2(i % COLUMNS_ACROSS, i / COLUMNS_ACROSS + older * COLUMN_ROWS), 0);
}
#endif
#if defined(VW_SKYLINE_FACES) && !defined(VW_ENTRY_skyline_faces)
#define VW_FACES_READ 1
#endif
#if defined(VW_FACES_READ)
// The lit faces at a fraction of the scene's size (the face pass, FACE_STEP): the newer sighting's
// rows, then the older one's.
layout(set = 1, binding = 3) uniform texture2D skyline_face_tex;
#endif

const bool FAR_FIELD = true;
const int FACE_ROWS = /*FACE_ROWS*/0;
const float FACE_S0 = /*FACE_S0*/0.0;
const float FACE_DS = /*FACE_DS*/1.0;
// The scene's pixels across a texel of the face pass, each way (2: half the scene's size).
const float FACE_STEP = /*FACE_STEP*/2.0;
const float RELIEF = 1.8;
// How far ridge detail can move a top, in km at 1 km: the ceilings and skips rely on it.
const float DETAIL_KM = 0.05;

// The pixel's size in radians; the sky entry points set it from the view direction.
float sky_px = 0.0005;
// The layer being drawn: the newer sighting's, or the older one's during a fade.
int sky_layer = 0;

int skyline_n() { return textureSize(skyline_tex, 0).x; }

vec4 skyline_texel(int i, int row) {
    int n = skyline_n();
    return texelFetch(skyline_tex, ivec3(((i % n) + n) % n, row, sky_layer), 0);
}

vec2 skyline_at_xz(vec2 h) {
    float az = fract(atan(h.x, -h.y) / 6.2831853 + 1.0);
    float x = az * float(skyline_n()) - 0.5;
    return vec2(floor(x), x - floor(x));
}

vec2 skyline_at(vec3 dir) { return skyline_at_xz(dir.xz); }

vec4 skyline_row(vec2 at, int row) {
    int i = int(at.x);
    return mix(skyline_texel(i, row), skyline_texel(i + 1, row), at.y);
}

// The columns pass shades 8,192 fragments a frame: its loops over the four bands stay loops there.
// Unrolled, they wrote that pipeline's code four times over, and a CPU device keeps each
// pipeline's code in memory twice, besides what it compiles it to.
#if defined(VW_ENTRY_skyline_columns)
#define VW_BAND_LOOP [[dont_unroll]]
#else
#define VW_BAND_LOOP
#endif

float skyline_ceiling(vec2 at) { return skyline_texel(int(at.x), 3).y; }

vec3 skyline_seen() {
    vec4 a = skyline_texel(0, 3);
    return vec3(a.z, skyline_texel(1, 3).x, a.w);
}

// The bands' tops curved between samples where four neighbours have land, never above the
// higher of the middle two; straight elsewhere.
vec4 skyline_base(vec2 at) {
    int i = int(at.x);
    float t = at.y;
    vec4 a = skyline_texel(i - 1, 0), b = skyline_texel(i, 0), c = skyline_texel(i + 1, 0), d = skyline_texel(i + 2, 0);
    vec4 spline = 0.5 * (2.0 * b + (c - a) * t + (2.0 * a - 5.0 * b + 4.0 * c - d) * t * t + (3.0 * b - a - 3.0 * c + d) * t * t * t);
    vec4 straight = mix(b, c, t);
    vec4 r;
    for (int k = 0; k < 4; ++k) {
        bool land = a[k] > -0.5 && b[k] > -0.5 && c[k] > -0.5 && d[k] > -0.5;
        r[k] = land ? min(spline[k], max(b[k], c[k])) : straight[k];
    }
    return r;
}

vec2 skyline_unit(vec2 v) { return normalize(v + vec2(1e-6, 0.0)); }

// The tops seen from where the camera is now, and each band's ridge point (for the detail).
vec4 skyline_moved(vec3 dir, vec4 dist, out vec2 ridges[4]) {
    vec3 seen = skyline_seen();
    vec3 delta = g.camera_pos.xyz - seen;
    vec2 h = skyline_unit(dir.xz);
    vec4 tops;
    VW_BAND_LOOP for (int k = 0; k < 4; ++k) {
        float m = max(dist[k], 0.05) * 1000.0;
        vec2 q = delta.xz + m * h;
        vec2 at = skyline_at_xz(q);
        float s0 = skyline_base(at)[k];
        ridges[k] = seen.xz + skyline_unit(q) * max(skyline_row(at, 1)[k], 0.05) * 1000.0;
        if (s0 > -0.5) {
            float v = length(q) * s0 / sqrt(max(1.0 - s0 * s0, 1e-4)) - delta.y;
            tops[k] = v / sqrt(m * m + v * v);
        } else {
            tops[k] = -1.0;
        }
    }
    return tops;
}

float ridge_hash(vec2 c) {
    uvec2 u = uvec2(ivec2(c));
    uint h = (u.x * 0x8da6b343u) ^ (u.y * 0xd8163841u);
    h = (h ^ (h >> 15)) * 0x2c1b3c6du;
    h = (h ^ (h >> 12)) * 0x297a2d39u;
    return float(h ^ (h >> 15)) / 4294967295.0;
}

float ridge_noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = p - i;
    vec2 w = f * f * (3.0 - 2.0 * f);
    float a = ridge_hash(i), b = ridge_hash(i + vec2(1.0, 0.0)), c = ridge_hash(i + vec2(0.0, 1.0)), d = ridge_hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, w.x), mix(c, d, w.x), w.y);
}

float feature_shown(float size, float d) { return smoothstep(2.0 * sky_px, 4.0 * sky_px, size / (1000.0 * d)); }

// Metres a ridge gains or loses at ridge point p, d km away, alt km high: mostly carving into the
// crest, with treetops on wooded ridges.
float ridge_detail(vec2 p, float d, float alt) {
    float rock = smoothstep(1.6, 1.95, alt);
    vec3 octaves[3] = vec3[3](vec3(400.0, 14.0, 0.0), vec3(140.0, 8.0, 1.0), vec3(50.0, 4.0 + 6.0 * rock, 2.0));
    // Detail smaller than two pixels adds nothing: its noise is not even made (most of a far ridge's).
    float h = 0.0;
    for (int k = 0; k < 3; ++k) {
        vec3 o = octaves[k];
        float shown = feature_shown(o.x, d);
        if (shown > 0.0) h += (ridge_noise(p / o.x + vec2(17.3 * o.z, 5.1)) - 0.7) * 2.0 * o.y * shown;
    }
    float trees = (1.0 - rock) * feature_shown(9.0, d);
    if (trees <= 0.0) return h;
    float f = feature_shown(4.0, d);
    float tree = ridge_noise(p / 9.0) * (1.0 - 0.35 * f) + (f > 0.0 ? ridge_noise(p / 4.0 + 31.0) * 0.35 * f : 0.0);
    return h + 18.0 * smoothstep(0.15, 0.75, tree) * trees;
}

vec4 skyline_detail(vec4 tops, vec4 dist, vec4 alt, vec2 ridges[4], bvec4 wanted) {
    VW_BAND_LOOP for (int k = 0; k < 4; ++k)
        if (wanted[k] && tops[k] > -0.5 && dist[k] > 0.05) tops[k] += ridge_detail(ridges[k], dist[k], alt[k]) / (1000.0 * dist[k]);
    return tops;
}

#if defined(VW_SKYLINE_COLUMNS)
// The tops at this direction's azimuth, between the two columns about it; a band with no land in
// either column keeps the nearer column's, so no made-up land stands between land and none.
vec4 skyline_column_tops(vec3 dir) {
    float az = fract(atan(dir.x, -dir.z) / 6.2831853 + 1.0);
    float n = skyline_view.z;
    float x = fract(az - skyline_view.x) / skyline_view.y * n - 0.5;
    float i = floor(x), f = x - i;
    int row = sky_layer == int(skyline_fade.x + 0.5) ? 0 : 1;
    int last = int(n) - 1;
    // The whole circle wraps; a part of it stops at its ends.
    bool whole = skyline_view.y >= 1.0;
    int i0 = whole ? int(mod(i, n)) : clamp(int(i), 0, last);
    int i1 = whole ? int(mod(i + 1.0, n)) : clamp(int(i) + 1, 0, last);
    vec4 a = skyline_column(i0, row), b = skyline_column(i1, row);
    vec4 nearer = f < 0.5 ? a : b;
    return mix(mix(a, b, f), nearer, vec4(lessThan(min(a, b), vec4(-0.5))));
}
#endif

#if defined(VW_ENTRY_skyline_columns)
// One column's tops from the moving eye with their ridge detail: the texel picks the column and
// the layer (skyline_column).
#define VW_ENCODED_BY_TEXT 1
void skyline_columns() {
    int newer = int(skyline_fade.x + 0.5);
    int y = int(gl_FragCoord.y);
    sky_layer = y < COLUMN_ROWS ? newer : 1 - newer;
    sky_px = skyline_view.w;
    float column = float((y % COLUMN_ROWS) * COLUMNS_ACROSS + int(gl_FragCoord.x)) + 0.5;
    float az = skyline_view.x + column / skyline_view.z * skyline_view.y;
    vec3 dir = vec3(sin(6.2831853 * az), 0.0, -cos(6.2831853 * az));
    vec2 at = skyline_at(dir);
    vec4 dist = skyline_row(at, 1);
    vec4 alt = skyline_row(at, 2);
    vec2 ridges[4];
    vec4 base = skyline_moved(dir, dist, ridges);
    o_color = skyline_detail(base, dist, alt, ridges, bvec4(true));
}
#endif

struct Face {
    float d, alt;
    vec3 n;
    float edge, cover, edge_d;
    bool ok;
    vec2 p;
};

Face skyline_face(vec2 at, float up) {
    Face f;
    f.p = vec2(0.0);
    float y = (up - FACE_S0) / FACE_DS - 0.5;
    float fy = y - floor(y);
    int r0 = clamp(int(floor(y)), 0, FACE_ROWS - 1), r1 = clamp(int(floor(y)) + 1, 0, FACE_ROWS - 1);
    int i = int(at.x);
    float fx = at.y;
    vec4 land = vec4(0.0), edges = vec4(0.0);
    float lw = 0.0, ew = 0.0;
    for (int c = 0; c < 4; ++c) {
        int col = i + (c & 1);
        int row = (c >> 1) == 0 ? r0 : r1;
        float w = ((c & 1) == 0 ? 1.0 - fx : fx) * ((c >> 1) == 0 ? 1.0 - fy : fy) + 1e-4;
        vec4 t = skyline_texel(col, 4 + row);
        if (t.x > 0.0) {
            land += t * w;
            lw += w;
        } else if (t.x < 0.0) {
            edges += vec4(-t.x, t.yzw) * w;
            ew += w;
        }
    }
    f.ok = lw > 0.0 || ew > 0.0;
    vec4 m = lw > 0.0 ? land / max(lw, 1e-6) : edges / max(ew, 1e-6);
    f.d = m.x;
    f.alt = m.y;
    f.n = normalize(vec3(m.z * RELIEF, sqrt(max(1.0 - m.z * m.z - m.w * m.w, 0.0)), m.w * RELIEF) + vec3(0.0, 1e-6, 0.0));
    f.edge = min(ew, 1.0);
    f.cover = min(lw, 1.0);
    f.edge_d = ew > 0.0 ? edges.x / ew : 0.0;
    return f;
}

// The face found along dir, looked up again from the sighting's position.
Face skyline_face_moved(vec3 dir, vec2 at, float up) {
    Face first = skyline_face(at, up);
    if (!first.ok) return first;
    vec3 seen = skyline_seen();
    vec3 delta = g.camera_pos.xyz - seen;
    float m = 1000.0 * first.d;
    vec2 q = delta.xz + skyline_unit(dir.xz) * m;
    float v = m * up / sqrt(max(1.0 - up * up, 1e-4)) + delta.y;
    Face f = skyline_face(skyline_at_xz(q), v / sqrt(dot(q, q) + v * v));
    f.p = seen.xz + skyline_unit(q) * 1000.0 * f.d;
    return f;
}

// The land lit as the world lights its ground, without cast shadows.
vec3 face_land(Face face) {
    vec2 p = face.p;
    float px = sky_px * 1000.0 * face.d;
    vec3 n = face.n;
    float steep = 1.0 - n.y;
    float alt = face.alt;
    float treeline = 1.5 + 0.22 * (ridge_noise(p / 900.0) - 0.5);
    float alpine = smoothstep(treeline - 0.06, treeline + 0.08, alt + 0.3 * steep);
    float rock = max(smoothstep(treeline + 0.18, treeline + 0.4, alt + 0.5 * steep), smoothstep(0.38, 0.6, steep));
    float farm = (1.0 - smoothstep(0.5, 0.75, alt)) * (1.0 - smoothstep(0.04, 0.15, steep));
    float s14 = smoothstep(2.0 * px, 5.0 * px, 14.0), s22 = smoothstep(2.0 * px, 5.0 * px, 22.0);
    float s25 = smoothstep(2.0 * px, 5.0 * px, 25.0), s70 = smoothstep(2.0 * px, 5.0 * px, 70.0);
    float s80 = smoothstep(2.0 * px, 5.0 * px, 80.0), s220 = smoothstep(2.0 * px, 5.0 * px, 220.0);
    // Each noise below is made only where its pattern is at least two pixels across (most of the
    // far land at a reduced render scale); elsewhere its weight is 0 and it would change nothing.
    float forestShown = s14 * (1.0 - alpine);
    vec3 forest = vec3(0.032, 0.058, 0.024) * (forestShown > 0.0 ? mix(1.0, 0.75 + 0.5 * ridge_noise(p / 14.0), forestShown) : 1.0);
    vec3 pine = mix(vec3(0.05, 0.075, 0.03), vec3(0.13, 0.145, 0.065), ridge_noise(p / 120.0));
    float bedsShown = s22 * rock;
    float beds = bedsShown > 0.0 ? mix(1.0, 0.88 + 0.2 * ridge_noise(vec2(1000.0 * alt / 22.0, p.x / 300.0 + p.y / 410.0)), bedsShown) : 1.0;
    vec3 stone = vec3(0.22, 0.215, 0.2) * beds;
    vec3 meadow = vec3(0.14, 0.22, 0.06) * (0.85 + 0.3 * ridge_noise(p / 250.0));
    vec3 albedo = mix(mix(forest, pine, alpine), stone, rock);
    albedo = mix(albedo, meadow, farm * (1.0 - rock));
    float groovesShown = s70 * smoothstep(0.15, 0.4, steep);
    float grooves = 1.0;
    if (groovesShown > 0.0) {
        float gully = 0.65 * ridge_noise(p / 70.0) + (s25 > 0.0 ? 0.35 * ridge_noise(p / 25.0 + 9.0) * s25 : 0.0);
        grooves = mix(1.0, mix(0.7, 1.1, smoothstep(0.25, 0.7, gully)), groovesShown);
    }
    // Ribs: the normal bent by the slope of a coarse noise.
    float ribs = 0.45 * smoothstep(0.12, 0.35, steep);
    if (ribs > 0.0 && (s220 > 0.0 || s80 > 0.0)) {
        vec2 u = p / 220.0, w = p / 80.0 + 3.7;
        float e = 0.05;
        float h0 = 0.0, hx = 0.0, hz = 0.0;
        if (s220 > 0.0) {
            h0 += ridge_noise(u) * s220;
            hx += ridge_noise(u + vec2(e, 0.0)) * s220;
            hz += ridge_noise(u + vec2(0.0, e)) * s220;
        }
        if (s80 > 0.0) {
            h0 += ridge_noise(w) * 0.5 * s80;
            hx += ridge_noise(w + vec2(2.75 * e, 0.0)) * 0.5 * s80;
            hz += ridge_noise(w + vec2(0.0, 2.75 * e)) * 0.5 * s80;
        }
        n = normalize(n - vec3(hx - h0, 0.0, hz - h0) / e * ribs);
    }
    vec3 hemisphere = mix(g.ambient_ground.rgb, g.ambient_sky.rgb, n.y / 2.0 + 0.5);
    return tonemap(albedo * grooves * (hemisphere * mix(0.85, 0.6, rock) + g.sun_color.rgb * max(dot(n, g.sun_dir.xyz), 0.0)));
}

float world_haze(float d) {
    return (1.0 - exp(-max(1000.0 * d - g.haze.x, 0.0) / max(g.haze.y, 1e-3))) * g.haze.z * g.flags.y;
}

// The lit face along dir, and how much of it each band at its distance shows.
struct FaceSeen {
    vec3 land;
    vec4 shown;
    float ok; // 1 where a face was found
};

FaceSeen face_seen(vec3 dir, vec2 at, float up, vec4 dist, vec3 haze) {
    FaceSeen seen;
    seen.land = vec3(0.0);
    seen.shown = vec4(0.0);
    seen.ok = 0.0;
    Face face = skyline_face_moved(dir, at, up);
    if (!face.ok) return seen;
    seen.ok = 1.0;
    seen.land = mix(face_land(face), haze, 0.85 * (1.0 - exp(-face.d / 40.0)));
    if (FAR_FIELD) seen.land = mix(seen.land, sky_color(dir), world_haze(face.d));
    for (int k = 0; k < 4; ++k) {
        float d = dist[k];
        if (face.d <= 1.6 * d + 0.5) {
            float dd = max(d, 0.05);
            seen.shown[k] = mix(min(face.cover + face.edge * smoothstep(0.75, 0.9, face.edge_d / dd), 1.0), 1.0,
                                smoothstep(0.7, 0.85, face.d / dd));
        }
    }
    return seen;
}

// Seven values in four floats: two halves each, the upper one raised by 1 so that no float they
// make is a denormal (which a CPU device flushes to zero) or not a number.
vec4 faces_packed(FaceSeen s) {
    return vec4(uintBitsToFloat(packHalf2x16(vec2(s.land.r, 1.0 + s.land.g))), uintBitsToFloat(packHalf2x16(vec2(s.land.b, 1.0 + s.shown.x))),
                uintBitsToFloat(packHalf2x16(vec2(s.shown.y, 1.0 + s.shown.z))), uintBitsToFloat(packHalf2x16(vec2(s.shown.w, 1.0 + s.ok))));
}

#if defined(VW_FACES_READ)
FaceSeen faces_unpacked(vec4 t) {
    vec2 a = unpackHalf2x16(floatBitsToUint(t.x)), b = unpackHalf2x16(floatBitsToUint(t.y)), c = unpackHalf2x16(floatBitsToUint(t.z)),
         d = unpackHalf2x16(floatBitsToUint(t.w));
    FaceSeen s;
    s.land = max(vec3(a.x, a.y - 1.0, b.x), vec3(0.0));
    s.shown = clamp(vec4(b.y - 1.0, c.x, c.y - 1.0, d.x), 0.0, 1.0);
    s.ok = clamp(d.y - 1.0, 0.0, 1.0);
    return s;
}

// This pixel's faces, blended from the four texels of the face pass about it: the land's colour
// from those that found a face only, so that none darkens towards a texel without.
FaceSeen faces_here() {
    ivec2 size = textureSize(skyline_face_tex, 0);
    int rows = size.y / 2;
    int top = sky_layer == int(skyline_fade.x + 0.5) ? 0 : rows;
    vec2 t = gl_FragCoord.xy / FACE_STEP - 0.5;
    vec2 i = floor(t), f = t - i;
    ivec2 last = ivec2(size.x - 1, rows - 1);
    ivec2 p0 = clamp(ivec2(i), ivec2(0), last), p1 = clamp(ivec2(i) + 1, ivec2(0), last);
    FaceSeen a = faces_unpacked(texelFetch(skyline_face_tex, ivec2(p0.x, top + p0.y), 0));
    FaceSeen b = faces_unpacked(texelFetch(skyline_face_tex, ivec2(p1.x, top + p0.y), 0));
    FaceSeen c = faces_unpacked(texelFetch(skyline_face_tex, ivec2(p0.x, top + p1.y), 0));
    FaceSeen d = faces_unpacked(texelFetch(skyline_face_tex, ivec2(p1.x, top + p1.y), 0));
    vec4 w = vec4((1.0 - f.x) * (1.0 - f.y), f.x * (1.0 - f.y), (1.0 - f.x) * f.y, f.x * f.y);
    vec4 found = w * vec4(a.ok, b.ok, c.ok, d.ok);
    float sum = found.x + found.y + found.z + found.w;
    FaceSeen s;
    s.land = (a.land * found.x + b.land * found.y + c.land * found.z + d.land * found.w) / max(sum, 1e-6);
    s.shown = a.shown * w.x + b.shown * w.y + c.shown * w.z + d.shown * w.w;
    s.ok = sum;
    return s;
}
#endif

// A band's land d km away whose top is at the sine `top`, at the pixel's sine `up`.
vec3 band_land(float d, float top, float up, float eye, vec3 forest, vec3 rock, vec3 haze, vec3 far_sky, vec3 face, float shown) {
    float a = eye + up * d + d * d / 12742.0 * 0.87;
    vec3 land = mix(forest, rock, smoothstep(1.6, 1.95, a));
    float air = 1.0 - exp(-d / 60.0);
    land = mix(land, haze, clamp(air + smoothstep(0.0, 0.6, (top - up) * d) * 0.08 * (1.0 - air), 0.0, 0.94));
    if (FAR_FIELD) land = mix(land, far_sky, world_haze(d));
    return mix(land, face, shown);
}

vec3 skyline(vec3 dir, vec3 sky) {
    float up = dir.y;
    if (up > 0.6) return sky;
    vec2 at = skyline_at(dir);
    // Most of the sky ends here, after one texel.
    if (up >= max(skyline_ceiling(at), 0.0) + sky_px) return sky;
    vec4 dist = skyline_row(at, 1);
#if defined(VW_SKYLINE_COLUMNS)
    vec4 tops = skyline_column_tops(dir);
#else
    vec4 alt = skyline_row(at, 2);
    vec2 ridges[4];
    vec4 base = skyline_moved(dir, dist, ridges);
    vec4 reach = (base - up) * dist;
    bvec4 near_top = bvec4(greaterThanEqual(reach, vec4(-DETAIL_KM))) ;
    near_top = bvec4(near_top.x && reach.x <= 0.6 + DETAIL_KM, near_top.y && reach.y <= 0.6 + DETAIL_KM,
                     near_top.z && reach.z <= 0.6 + DETAIL_KM, near_top.w && reach.w <= 0.6 + DETAIL_KM);
    vec4 tops = skyline_detail(base, dist, alt, ridges, near_top);
#endif
#if defined(VW_SKYLINE_NEAREST_FIRST)
    // Above every band's top, where none covers the pixel, the sky stays as it is: the land's
    // colours and faces go unread.
    if (up >= 0.0 && up >= max(max(tops.x, tops.y), max(tops.z, tops.w)) + 0.5 * sky_px) return sky;
#endif
    float eye = skyline_texel(0, 3).x;
    vec3 haze = mix(g.sky_horizon.rgb, g.sky_zenith.rgb, 0.18);
    float toward = dot(normalize(dir.xz + vec2(1e-5, 0.0)), normalize(g.sun_dir.xz + vec2(1e-5, 0.0)));
    float sunlit = smoothstep(0.4, -0.7, toward);
    vec3 lit = g.sun_color.rgb * (0.04 + 0.16 * sunlit) + g.ambient_sky.rgb * 0.07;
    vec3 forest = FAR_FIELD ? vec3(0.03, 0.06, 0.012) + lit * vec3(0.32, 0.46, 0.1)
                            : vec3(0.03, 0.055, 0.035) + lit * vec3(0.3, 0.42, 0.32);
    vec3 rock = vec3(0.16, 0.155, 0.15) + lit * vec3(0.75, 0.74, 0.72);
    vec3 farmland = vec3(0.14, 0.21, 0.1) + lit * vec3(0.6, 0.8, 0.5);
    vec3 plain = mix(farmland, haze, 0.25 + 0.6 * smoothstep(-0.12, 0.0, up));
    vec3 c = up < 0.0 ? mix(sky, plain, smoothstep(-0.4, -0.25, up)) : sky;
#if defined(VW_FACES_READ)
    FaceSeen seen = faces_here();
#else
    FaceSeen seen = face_seen(dir, at, up, dist, haze);
#endif
    // Once, not in each band a pixel's fragments take (a CPU device works out every band that any
    // of its fragments drawn together takes).
    vec3 far_sky = FAR_FIELD ? sky_color(dir) : vec3(0.0);
#if defined(VW_SKYLINE_NEAREST_FIRST)
    // Nearest band first, each over what the nearer ones leave showing: the same blend as far to
    // near, but a pixel stops at the first band that covers it whole, and a CPU device, which works
    // out a band for all of its fragments drawn together if any takes it, mostly at the first.
    vec3 nearer = vec3(0.0);
    float left = 1.0;
    for (int k = 0; k < 4; ++k) {
        float top = tops[k];
        float cover = clamp((top - up) / sky_px + 0.5, 0.0, 1.0);
        if (cover > 0.0 && top > -0.5) {
            nearer += band_land(dist[k], top, up, eye, forest, rock, haze, far_sky, seen.land, seen.shown[k]) * (left * cover);
            left *= 1.0 - cover;
            if (left <= 0.0) break;
        }
    }
    return nearer + c * left;
#else
    for (int k = 3; k >= 0; --k) {
        float top = tops[k];
        // The top smoothed over a pixel.
        float cover = clamp((top - up) / sky_px + 0.5, 0.0, 1.0);
        if (cover > 0.0 && top > -0.5) c = mix(c, band_land(dist[k], top, up, eye, forest, rock, haze, far_sky, seen.land, seen.shown[k]), cover);
    }
    return c;
#endif
}

#if defined(VW_ENTRY_skyline_faces)
// The lit faces of a texel of the face pass, for the sky to blend up (faces_here): the
// rows of the newer sighting, then those of the older one. Above the land's ceiling there is none.
#define VW_ENCODED_BY_TEXT 1
void skyline_faces() {
    int newer = int(skyline_fade.x + 0.5);
    bool older = gl_FragCoord.y >= skyline_scene.z;
    sky_layer = older ? 1 - newer : newer;
    // The scene's pixel at this texel's centre.
    vec2 at_px = vec2(gl_FragCoord.x, older ? gl_FragCoord.y - skyline_scene.z : gl_FragCoord.y) * FACE_STEP;
    vec2 ndc = vec2(at_px.x / skyline_scene.x * 2.0 - 1.0, 1.0 - at_px.y / skyline_scene.y * 2.0);
    vec4 far = g.inv_view_proj * vec4(ndc, 1e-4, 1.0);
    vec3 dir = normalize(far.xyz / far.w - g.camera_pos.xyz);
    // At half size the detail is chosen by the scene's own pixels, which a texel spans two of;
    // coarser, by half a texel's, so that no detail finer than it shimmers as the view moves.
    sky_px = max(1.0, 0.5 * FACE_STEP) / FACE_STEP * length(fwidth(dir));
    float up = dir.y;
    vec2 at = skyline_at(dir);
    FaceSeen seen;
    seen.land = vec3(0.0);
    seen.shown = vec4(0.0);
    seen.ok = 0.0;
    // Up to the ceiling and past it by the pixels that blend from this texel.
    if (up <= 0.6 + 4.0 * sky_px && up < max(skyline_ceiling(at), 0.0) + 4.0 * sky_px)
        seen = face_seen(dir, at, up, skyline_row(at, 1), mix(g.sky_horizon.rgb, g.sky_zenith.rgb, 0.18));
    o_color = faces_packed(seen);
}
#endif

vec3 skyline_faded(vec3 dir, vec3 sky) {
    int newer = int(skyline_fade.x + 0.5);
    float weight = skyline_fade.y;
    sky_layer = newer;
    vec3 c = skyline(dir, sky);
    if (weight < 1.0) {
        sky_layer = 1 - newer;
        c = mix(skyline(dir, sky), c, weight);
        sky_layer = newer;
    }
    return c;
}

// The dusk layers: the far one is always asked first and keeps the tops for the near one.
vec4 skyline_kept = vec4(-1.0);

bool skyline_under(vec3 dir) {
    sky_layer = int(skyline_fade.x + 0.5);
    return dir.y < skyline_ceiling(skyline_at(dir));
}

float skyline_far(vec3 dir) {
    sky_layer = int(skyline_fade.x + 0.5);
#if defined(VW_SKYLINE_COLUMNS)
    skyline_kept = skyline_column_tops(dir);
#else
    vec2 at = skyline_at(dir);
    vec4 dist = skyline_row(at, 1);
    vec4 alt = skyline_row(at, 2);
    vec2 ridges[4];
    vec4 base = skyline_moved(dir, dist, ridges);
    vec4 margin = DETAIL_KM / max(dist, vec4(0.05));
    vec4 partner = base.yxwz - margin.yxwz;
    bvec4 higher = greaterThanEqual(base + margin, partner);
    skyline_kept = skyline_detail(base, dist, alt, ridges, higher);
#endif
    return max(skyline_kept.z, skyline_kept.w);
}

float skyline_near(vec3 dir) { return max(skyline_kept.x, skyline_kept.y); }
