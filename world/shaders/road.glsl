// The road's own surface, drawn without textures: asphalt from layered noise, worn markings, a
// gravel shoulder, kilometre stripes and the start checker, a warm tint on climbs; at dusk damp
// patches, cat's eyes and the pools of light under the bollards; grade colours for map views.
// u: across the road in half widths; s: metres along the route; fu, fs their screen widths.
const float ASPHALT_MEAN = 1.0;
const float PATCH_FREQ = 3.0, PATCH_AMP = 0.08;
const float GRIT_FREQ = 10.0, GRIT_AMP = 0.16;
const float STONE_FREQ = 22.0, STONE_AMP = 0.6;
const float STONE_MIN = 0.25, STONE_MAX = 0.46;
const float SAND_AMP = 0.14;
const float BOLLARD_SPACING_M = 48.0, BOLLARD_OFFSET_M = 4.3;

// Coarse chip seal: big, dense, contrasting stones; the brightness it adds.
float chip_seal(vec2 p) {
    vec2 q = STONE_FREQ * p;
    float h = road_hash(ivec2(floor(q)));
    vec2 jitter = vec2(fract(17.0 * h), fract(131.0 * h)) - 0.5;
    float sand = road_noise(2.3 * q);
    float d = length(fract(q) - 0.5 - 0.35 * jitter) + 0.3 * (sand - 0.5);
    float r = mix(STONE_MIN, STONE_MAX, fract(53.0 * h));
    float stone = 1.0 - smoothstep(r - 0.06, r + 0.04, d);
    return stone * (h - 0.5) * STONE_AMP + (sand - 0.5) * SAND_AMP;
}

// Brightness factor of the asphalt; each scale fades out as the footprint grows past it.
float asphalt(vec2 p, float footprint) {
    float g = ASPHALT_MEAN;
    float patches = 1.0 - smoothstep(0.36 / PATCH_FREQ, 1.05 / PATCH_FREQ, footprint);
    if (patches <= 0.0) return g;
    g += patches * PATCH_AMP * (road_noise(PATCH_FREQ * p) - 0.5);
    float grit = 1.0 - smoothstep(0.035, 0.1, footprint);
    if (grit > 0.0) {
        g += grit * GRIT_AMP * (road_noise(GRIT_FREQ * p) - 0.5);
        float fine = 1.0 - smoothstep(0.16 / STONE_FREQ, 0.48 / STONE_FREQ, footprint);
        if (fine > 0.0) g += fine * chip_seal(p);
    }
    return g;
}

// The asphalt of a CPU device, from the patch and grit noise that the paint's wear and the
// gravel share with it there. Each scale fades out as above; with no branch to skip there, the
// fades are simply added.
float asphalt_shared(vec2 p, float footprint, float patchNoise, float gritNoise) {
    float patches = 1.0 - smoothstep(0.36 / PATCH_FREQ, 1.05 / PATCH_FREQ, footprint);
    float grit = 1.0 - smoothstep(0.035, 0.1, footprint);
    float fine = 1.0 - smoothstep(0.16 / STONE_FREQ, 0.48 / STONE_FREQ, footprint);
    return ASPHALT_MEAN + patches * PATCH_AMP * (patchNoise - 0.5) + grit * GRIT_AMP * (gritNoise - 0.5) +
           fine * chip_seal(p);
}

struct RoadMarks {
    vec3 base;     // asphalt with tracks and the climb tint
    float mottle;
    float edge, centre, km;
    vec3 paint;    // worn paint colour
    float shoulder;
    float start;   // the checker's weight
    vec3 checker;
    float patchNoise, gritNoise; // a CPU device's shared noise
};

// broad: a CPU device's broad mottle, from the vertex stage (see world_vertex).
RoadMarks road_marks(uint baseHex, float u, float s, float grade, vec3 world, float fu, float fs, float broad) {
    RoadMarks r;
    float aa_u = 1.2 * fu, aa_s = 1.2 * fs;
    float footprint = max(fs, ROAD_HALF_WIDTH_M * fu);
    float au = abs(u);
    float grain;
    if (ROAD_FINE_NOISE) {
        grain = asphalt(world.xz, footprint);
        r.mottle = 0.6 * vnoise(0.3 * world.xz) + 0.4 * vnoise(0.06 * world.xz);
    } else {
        r.patchNoise = road_noise(PATCH_FREQ * world.xz);
        r.gritNoise = road_noise(GRIT_FREQ * world.xz);
        grain = asphalt_shared(world.xz, footprint, r.patchNoise, r.gritNoise);
        r.mottle = 0.6 * road_noise(0.3 * world.xz) + 0.4 * broad;
    }
    vec3 c = srgb(baseHex) * (0.88 + 0.24 * r.mottle) * grain;
    float track = band(abs(abs(au - 0.4) - 0.21), -1.0, 0.055, aa_u);
    c *= 1.0 - 0.05 * track;
    r.base = c * mix(vec3(1.0), vec3(1.1, 0.97, 0.92), clamp(grade / 0.1, 0.0, 1.0));
    r.edge = 0.95 * band(au, 0.80, 0.84, aa_u);
    float dash = band(fract(s / 9.0), 0.0, 0.333, aa_s / 9.0);
    r.centre = 0.95 * band(au, -1.0, 0.016, aa_u) * dash;
    r.km = band(s - 1000.0 * floor(s / 1000.0), 998.5, 1000.0, aa_s) * (au < 0.8 ? 1.0 : 0.0);
    r.paint = srgb(0xe6e4dcu);
    if (!ROAD_FINE_NOISE) r.paint *= 0.8 + 0.2 * r.patchNoise;
    else if (max(max(r.edge, r.centre), r.km) > 0.0) r.paint *= 0.8 + 0.2 * vnoise(1.7 * world.xz);
    r.shoulder = smoothstep(0.9 - aa_u, 0.92 + aa_u, au);
    r.start = band(s, -1.0, 2.0, aa_s) * (au < 0.8 ? 1.0 : 0.0);
    bool light = mod(floor(6.0 * u) + floor(1.5 * s), 2.0) < 0.5;
    r.checker = light ? srgb(0xf4f2eau) : srgb(0x1b1c1fu);
    return r;
}

vec3 gravel(uint hex, vec3 world, RoadMarks r) {
    if (!ROAD_FINE_NOISE) return srgb(hex) * (0.8 + 0.3 * r.patchNoise + 0.1 * r.gritNoise);
    return srgb(hex) * (0.8 + 0.3 * vnoise(4.0 * world.xz) + 0.1 * vnoise(13.0 * world.xz));
}

vec3 road_color(float u, float s, float grade, vec3 world, float fu, float fs, float broad) {
    RoadMarks r = road_marks(0x4b4c4fu, u, s, grade, world, fu, fs, broad);
    vec3 c = mix(r.base, r.paint, r.edge);
    c = mix(c, r.paint, r.centre);
    c = mix(c, gravel(0x7b7468u, world, r), r.shoulder);
    c = mix(c, r.paint, r.km);
    return mix(c, r.checker, r.start);
}

struct RoadSurface {
    vec3 albedo;
    float paint;
    float wet;
    vec3 glow;
};

RoadSurface road_surface(float u, float s, float grade, vec3 world, float fu, float fs, float broad) {
    RoadMarks r = road_marks(0x45464du, u, s, grade, world, fu, fs, broad);
    RoadSurface o;
    o.paint = max(max(r.edge, r.centre), r.km);
    vec3 c = r.base;
    if (o.paint > 0.0) c = mix(c, r.paint, o.paint);
    c = mix(c, gravel(0x6f675eu, world, r), r.shoulder);
    c = mix(c, r.checker, r.start);
    o.albedo = c;
    o.glow = vec3(0.0);
    o.wet = 0.0;
    if (g.map.x < 0.99) {
        float footprint = max(fs, ROAD_HALF_WIDTH_M * fu);
        // Cat's eyes: amber in the centre-line gaps, cool white on the edge lines; they widen to
        // a pixel and dim with distance instead of shimmering.
        float x = ROAD_HALF_WIDTH_M * u;
        float re = max(0.075, 0.9 * footprint);
        float edge = abs(abs(x) - 0.82 * ROAD_HALF_WIDTH_M);
        if (min(abs(x), edge) < max(0.26, re)) {
            float energy = 0.075 * 0.075 / (re * re);
            bool centre = abs(x) < 1.5;
            float period = centre ? 9.0 : 18.0, offset = centre ? 6.0 : 1.5;
            vec2 d = vec2((fract((s - offset) / period + 0.5) - 0.5) * period, centre ? x : edge);
            float d2 = dot(d, d);
            float halo = max(1.0 - 16.0 * d2, 0.0);
            float stud = ((1.0 - smoothstep(0.1 * re * re, re * re, d2)) + 0.05 * halo * halo) * energy;
            o.glow = stud * (centre ? vec3(2.6, 1.2, 0.35) : vec3(1.6, 1.7, 2.1));
        }
        // The pool under the bollard on this side of the road.
        float phase = x > 0.0 ? 0.5 : 0.0;
        vec2 p = vec2((fract(s / BOLLARD_SPACING_M + phase) - 0.5) * BOLLARD_SPACING_M, abs(x) - BOLLARD_OFFSET_M);
        float q = max(1.0 - 0.045 * dot(p, p), 0.0);
        o.glow += g.lamp.rgb * g.lamp.w * q * q * q * c * 0.9;
        o.wet = smoothstep(0.42, 0.7, r.mottle) * (1.0 - r.shoulder);
    }
    return o;
}

// Map views colour the grade in percent: blue descents, grey flat, yellow to dark red climbs.
vec3 grade_color(float grade) {
    float p = 100.0 * grade;
    vec3 c = mix(srgb(0xcfd2d6u), srgb(0x3f86d8u), 1.0 - smoothstep(-6.0, -0.5, p)); // falling edges: GLSL's smoothstep wants rising ones
    if (p > 0.0) {
        c = mix(srgb(0xcfd2d6u), srgb(0xf2cf3fu), smoothstep(0.5, 2.5, p));
        c = mix(c, srgb(0xf08a24u), smoothstep(3.0, 6.0, p));
        c = mix(c, srgb(0xdc3b2bu), smoothstep(6.0, 9.0, p));
        c = mix(c, srgb(0x7d1737u), smoothstep(9.0, 13.0, p));
    }
    return c;
}
