// The tops, sides and soil of maize fields (material 17): extra.x 17 + baked shade / 2.5; extra.y
// over 150 soil, over 50 the side, else the row angle of the top; extra.zw metres along and across
// the rows (top), along and up (side), along the side and in from it (soil).
struct MaizeTop {
    vec3 albedo;
    float baked;
    float occlusion;
};

vec3 maize_side(vec2 p, float px) {
    float cell = floor(p.x / 0.24);
    float s = fract(p.x / 0.24 + 0.3 * (hash(vec2(cell, 3.0)) - 0.5));
    float detail = 1.0 - smoothstep(0.02, 0.08, px);
    float stalk = smoothstep(0.12, 0.02, abs(s - 0.5)) * detail;
    float leaf = smoothstep(0.45, 0.75, vnoise(vec2(p.x * 9.0 + p.y * 5.0, p.y * 4.0))) * detail;
    float column = 0.8 + 0.4 * hash(vec2(floor(p.x), 11.0));
    vec3 c = mix(vec3(0.07, 0.12, 0.025), vec3(0.16, 0.26, 0.05), 0.35 + 0.3 * stalk + 0.35 * leaf) * column;
    c *= mix(0.45, 1.0, smoothstep(0.0, 1.6, p.y));
    return p.y < 0.45 ? mix(vec3(0.07, 0.05, 0.032), c, smoothstep(0.3, 0.45, p.y)) : c;
}

MaizeTop maize_top(vec3 world, vec4 extra, float px) {
    MaizeTop t = MaizeTop(vec3(0.0), (extra.x - 17.0) * 2.5, 0.0);
    if (extra.y > 150.0) {
        // Dry crusted loam with clods and pale stones; the crop's shade from the outer row in.
        vec2 p = extra.zw;
        float loam = 0.5 * vnoise(2.5 * p) + 0.3 * vnoise(8.0 * p) + 0.2 * vnoise(23.0 * p);
        vec3 c = vec3(0.26, 0.19, 0.12) * (0.7 + 0.55 * loam);
        float stone = step(0.93, hash(floor(p / 0.08))) * (1.0 - smoothstep(0.02, 0.06, px));
        t.albedo = mix(c, vec3(0.36, 0.34, 0.3), stone);
        t.baked = max(t.baked, 0.9 * smoothstep(-0.5, 1.5, extra.w));
        t.occlusion = 0.35 * smoothstep(0.0, 1.5, extra.w);
    } else if (extra.y > 50.0) {
        t.albedo = maize_side(extra.zw, px);
    } else if (g.camera_pos.y < world.y - 0.05) {
        // Seen from below its surface the top shows the side's leaves.
        t.albedo = maize_side(vec2(extra.z, 1.8), px) * 0.9;
        t.baked = max(t.baked, 0.55);
    } else {
        // Rows 0.75 m apart that wander slightly, each a ridge of leaves with a furrow between,
        // and a pale straw tassel over most plants; leaves fade out first, then the rows.
        float across = extra.w / 0.75 + 0.12 * sin(0.35 * extra.z);
        float ridge = 1.0 - abs(fract(across) - 0.5) * 2.0;
        float leaves = 1.0 - smoothstep(0.025, 0.09, px);
        float rows = 1.0 - smoothstep(0.12, 0.4, px);
        float blades = vnoise(vec2(extra.z * 7.0, extra.w * 11.0)) * leaves;
        float body = mix(0.6, mix(0.25, 1.0, smoothstep(0.1, 0.8, ridge)), rows);
        vec3 c = mix(vec3(0.08, 0.15, 0.03), vec3(0.21, 0.33, 0.07), body) * (0.85 + 0.3 * blades);
        c *= 0.9 + 0.2 * vnoise(0.15 * extra.zw);
        vec2 cell = vec2(floor(extra.z / 0.24), floor(across));
        float tassel = step(0.3, hash(cell)) * smoothstep(0.55, 0.85, ridge) * rows;
        t.albedo = mix(c, vec3(0.5, 0.42, 0.2), 0.35 * tassel);
    }
    return t;
}

