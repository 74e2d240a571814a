// The tops, sides and soil of maize fields (material 17): extra.x 17 + baked shade / 2.5; extra.y
// over 150 soil, over 50 the side, else the row angle of the top; extra.zw metres along and across
// the rows (top), along and up (side), along the side and in from it (soil).
// The one face a pipeline shades (1 soil, 2 side, 3 top), or 0 for any: the branches of the other
// faces then fold away.
layout(constant_id = 16) const int MAIZE_FACE = 0;

struct MaizeTop {
    vec3 albedo;
    float baked;
    float occlusion;
    vec3 normal; // zero keeps the surface's own
};

// Two families of blades crossing the row at about ±35 degrees, each a thin bright stroke.
float maize_blades(vec2 p) {
    vec2 a = vec2(p.x * 0.82 + p.y * 0.57, p.x * 0.82 - p.y * 0.57) / 0.11;
    vec2 cell = floor(a);
    vec2 f = fract(a + 0.4 * vec2(hash(cell.yx + 5.0), hash(cell.yx + 9.0)));
    vec2 stroke = (1.0 - smoothstep(0.0, 0.35, abs(f - 0.5))) * step(0.35, vec2(hash(cell + 1.0), hash(cell + 2.0)));
    return max(stroke.x, stroke.y);
}

// The top's height in metres: a ridge per row, clumps and blade relief, 0.15 m in all.
float maize_height(vec2 p) {
    float across = p.y / 0.75 + 0.12 * sin(0.35 * p.x);
    float ridge = 1.0 - abs(fract(across) - 0.5) * 2.0;
    return 0.09 * smoothstep(0.0, 0.9, ridge) + 0.04 * vnoise(p / 0.3) + 0.02 * maize_blades(p);
}

vec3 maize_side(vec2 p, float px) {
    float cell = floor(p.x / 0.24);
    float s = fract(p.x / 0.24 + 0.3 * (hash(vec2(cell, 3.0)) - 0.5));
    float detail = 1.0 - smoothstep(0.02, 0.08, px);
    float stalk = (1.0 - smoothstep(0.02, 0.12, abs(s - 0.5))) * detail;
    float leaf = max(smoothstep(0.45, 0.75, vnoise(vec2(p.x * 9.0 + p.y * 5.0, p.y * 4.0))),
                     smoothstep(0.5, 0.8, vnoise(vec2(p.x * 9.0 - p.y * 5.0, p.y * 4.0 + 7.0)))) * detail;
    float column = 0.8 + 0.4 * hash(vec2(floor(p.x), 11.0));
    vec3 c = mix(vec3(0.07, 0.12, 0.025), vec3(0.16, 0.26, 0.05), 0.35 + 0.3 * stalk + 0.35 * leaf) * column;
    c *= mix(0.45, 1.0, smoothstep(0.0, 1.6, p.y));
    return p.y < 0.45 ? mix(vec3(0.07, 0.05, 0.032), c, smoothstep(0.3, 0.45, p.y)) : c;
}

MaizeTop maize_top(vec3 world, vec4 extra, float px) {
    MaizeTop t = MaizeTop(vec3(0.0), (extra.x - 17.0) * 2.5, 0.0, vec3(0.0));
    if (MAIZE_FACE == 1 || (MAIZE_FACE == 0 && extra.y > 150.0)) {
        // Dry crusted loam with darker clods, pale stones and fallen leaf strips (more under the
        // crop), weeds on the bare headland, and the crop's shade from the outer row in, broken by
        // sun flecks.
        vec2 p = extra.zw;
        float detail = 1.0 - smoothstep(0.02, 0.06, px);
        float loam = 0.5 * vnoise(2.5 * p) + 0.3 * vnoise(8.0 * p) + 0.2 * vnoise(23.0 * p);
        vec3 c = vec3(0.26, 0.19, 0.12) * (0.7 + 0.55 * loam);
        float clod = smoothstep(0.62, 0.75, vnoise(11.0 * p + 3.0)) * detail;
        c *= 1.0 - 0.35 * clod;
        float stone = step(0.93, hash(floor(p / 0.08))) * detail;
        c = mix(c, vec3(0.36, 0.34, 0.3), stone);
        vec2 leafCell = floor(p / 0.45);
        vec2 lf = fract(p / 0.45) - 0.5;
        float leafAngle = 6.2832 * hash(leafCell + 17.0);
        vec2 la = vec2(dot(lf, vec2(cos(leafAngle), sin(leafAngle))), dot(lf, vec2(-sin(leafAngle), cos(leafAngle))));
        float fallen = step(extra.w > 0.0 ? 0.45 : 0.85, hash(leafCell + 23.0));
        float strip = fallen * (1.0 - smoothstep(0.02, 0.06, abs(la.y))) * (1.0 - smoothstep(0.3, 0.42, abs(la.x))) * detail;
        c = mix(c, vec3(0.42, 0.36, 0.2), 0.8 * strip);
        if (extra.w < 0.0) {
            vec2 wc = floor(p / 0.08);
            float weed = step(0.86, hash(wc + 41.0)) * (1.0 - smoothstep(0.2, 0.5, length(fract(p / 0.08) - 0.5))) * detail;
            c = mix(c, vec3(0.12, 0.2, 0.05), weed);
        }
        t.albedo = c;
        float shade = 0.9 * smoothstep(-0.5, 1.5, extra.w);
        float fleck = smoothstep(0.7, 0.85, vnoise(vec2(1.7, 2.3) * p + 0.1 * world.xz)) * (1.0 - smoothstep(0.05, 0.15, px));
        t.baked = max(t.baked, shade * (1.0 - 0.7 * fleck));
        t.occlusion = 0.35 * smoothstep(0.0, 1.5, extra.w);
    } else if (MAIZE_FACE == 2 || (MAIZE_FACE == 0 && extra.y > 50.0)) {
        t.albedo = maize_side(extra.zw, px);
    } else if (g.camera_pos.y < world.y - 0.05) {
        // Seen from below its surface the top shows the side's leaves.
        t.albedo = maize_side(vec2(extra.z, 1.8), px) * 0.9;
        t.baked = max(t.baked, 0.55);
    } else {
        // Rows 0.75 m apart that wander slightly, each a ridge of leaves with a furrow between,
        // crossing blades, clumps and a pale straw tassel over most plants; a height field bends
        // the normal; leaves fade out first, then the rows.
        vec2 p = extra.zw;
        float across = p.y / 0.75 + 0.12 * sin(0.35 * p.x);
        float ridge = 1.0 - abs(fract(across) - 0.5) * 2.0;
        float leaves = 1.0 - smoothstep(0.025, 0.09, px);
        float rows = 1.0 - smoothstep(0.12, 0.4, px);
        float blades = maize_blades(p) * leaves;
        float clump = vnoise(p / 0.3);
        float body = mix(0.6, mix(0.25, 1.0, smoothstep(0.1, 0.8, ridge)), rows);
        vec3 c = mix(vec3(0.08, 0.15, 0.03), vec3(0.21, 0.33, 0.07), body) * (0.85 + 0.3 * blades * (0.6 + 0.4 * clump));
        c *= 0.9 + 0.2 * vnoise(0.15 * p);
        c *= mix(1.0, 0.8 + 0.3 * clump, leaves);
        // Relief from central differences over 4 cm, in row space, turned into the world by the
        // row angle; it fades with the rows so far tops stay flat.
        const float d = 0.04;
        vec2 grad = vec2(maize_height(p + vec2(d, 0.0)) - maize_height(p - vec2(d, 0.0)),
                         maize_height(p + vec2(0.0, d)) - maize_height(p - vec2(0.0, d))) / (2.0 * d) * rows;
        vec2 along = vec2(cos(extra.y), sin(extra.y));
        vec2 side = vec2(-along.y, along.x);
        vec2 gw = grad.x * along + grad.y * side;
        t.normal = normalize(vec3(-gw.x, 1.0, -gw.y));
        float lit = max(dot(t.normal, g.sun_dir.xyz), 0.0);
        c *= mix(vec3(0.92, 0.95, 0.9), vec3(1.12, 1.08, 0.92), lit * rows);
        float bleach = smoothstep(0.62, 0.8, vnoise(p / 3.5 + 13.0)) * (0.5 + 0.5 * ridge);
        c = mix(c, vec3(0.4, 0.42, 0.16), 0.45 * bleach);
        vec2 cell = vec2(floor(p.x / 0.24), floor(across));
        float tassel = step(0.3, hash(cell)) * smoothstep(0.55, 0.85, ridge) * rows;
        t.albedo = mix(c, vec3(0.5, 0.42, 0.2), 0.35 * tassel);
    }
    return t;
}

