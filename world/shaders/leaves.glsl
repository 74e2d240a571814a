// The leaf shading, in pieces that the leaf pass splices into the world body. Each piece runs
// from its "//@@ name" line to the next one.
//@@ bindings
layout(set = 2, binding = 0) uniform texture2D leaf_color;
layout(set = 2, binding = 1) uniform texture2D leaf_normal;
layout(set = 2, binding = 2) uniform sampler foliage_sampler;
//@@ cover binding
// The cut's own tap of the colour atlas's coverage: the atlas, or its texels undecoded (its alpha
// is the same in either view), and a sampler of its own.
layout(set = 2, binding = 3) uniform texture2D leaf_cover;
layout(set = 2, binding = 4) uniform sampler leaf_cover_sampler;
//@@ keep
// Interleaved gradient noise over the pixel: the dither of a tree's cross-fade.
float tree_dither() { return fract(52.9829189 * fract(gl_FragCoord.x * 0.06711056 + gl_FragCoord.y * 0.00583715)); }

// A model and its impostor carry opposite fades, so between them they cover each pixel once.
bool tree_keep(float fade) {
    if (fade == 0.0) return true;
    float d = tree_dither();
    return fade > 0.0 ? d < fade : d >= -fade;
}
//@@ mask
float tree_dither() { return fract(52.9829189 * fract(gl_FragCoord.x * 0.06711056 + gl_FragCoord.y * 0.00583715)); }

// The cross-fade as a sample mask of four samples, turned by the dither; the impostor takes the
// complement of its model's samples.
uint tree_mask(float fade) {
    if (fade == 0.0) return 0xffffffffu;
    float d = tree_dither();
    int count = clamp(int(floor(abs(fade) * 4.0 + d)), 0, 4);
    uint turn = uint(floor(d * 4.0)) % 4u;
    uint ones = (1u << uint(count)) - 1u;
    uint mask = ((ones << turn) | (ones >> (4u - turn))) & 15u;
    return fade > 0.0 ? mask : (~mask & 15u);
}
//@@ cut
#if defined(VW_ENTRY_fs_cut)
// Whether leaf_cut covers a broadleaf card's point: its tests in its own terms, the card's ragged
// edge first and then the leaves until the first that covers it (its tint is not wanted here).
bool leaf_covered(vec2 uv) {
    if (uv.x > 1.5) return leaf_cut(uv).x >= 0.5;
    vec2 p = 10.0 * uv;
    vec2 cell = floor(p);
    vec2 edge = 2.0 * abs(uv - 0.5);
    if (max(edge.x, edge.y) >= 0.95 - 0.25 * (hash(cell + 71.0) - 0.5)) return false;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            if (leaf_in_cell(p, cell + vec2(float(i), float(j)))) return true;
    return false;
}

// The leaf cards' cut alone, for a depth pass ahead of their shading: the shading's own tests on
// the same inputs, so that it then finds the depth of exactly the fragments it keeps.
void fs_cut() {
    vec2 leaf_dx = dFdx(v_extra.zw), leaf_dy = dFdy(v_extra.zw);
    vec3 pos_dx = dFdx(v_world), pos_dy = dFdy(v_world);
    int kind = int(floor(v_extra.x + 0.5));
    if (SURFACE_KIND >= 0) kind = SURFACE_KIND;
    if ((K_TWIG && kind == 15) || (K_IMPOSTOR && kind == 18)) {
        float cover = textureGrad(sampler2D(LEAF_COVER), v_extra.zw, leaf_dx * 0.7, leaf_dy * 0.7).a;
        if (cover < LEAF_CUT) discard;
        vec3 e = v_eye.xyz - v_world;
        float dist = length(e);
        vec3 v = e / max(dist, 1e-4);
        vec3 leaf_geo = normalize(cross(pos_dx, pos_dy));
        if (dot(leaf_geo, v) < 0.0) leaf_geo = -leaf_geo;
        if (abs(dot(leaf_geo, v)) < LEAF_EDGE) discard;
    } else if (K_CUT_LEAF && kind == 13) {
        if (!leaf_covered(v_extra.zw)) discard;
    }
    if (!tree_keep(v_fade_bounce.x)) discard;
    o_color = vec4(0.0);
}
#endif
//@@ functions
vec3 perturb(vec3 n, vec3 dp1, vec3 dp2, vec2 duv1, vec2 duv2, vec3 t) {
    float det = duv1.x * duv2.y - duv2.x * duv1.y;
    if (abs(det) < 1e-12) return n;
    vec3 tangent = normalize((dp1 * duv2.y - dp2 * duv1.y) / det);
    vec3 bitangent = normalize((dp2 * duv1.x - dp1 * duv2.x) / det);
    return normalize(tangent * t.x - bitangent * t.y + n * t.z);
}

vec3 unpack_normal(vec4 texel) {
    vec2 xy = texel.xy * 2.0 - 1.0;
    return vec3(xy, sqrt(max(1.0 - dot(xy, xy), 0.0)));
}

float baked_sky(float x) { return clamp((x - floor(x + 0.5)) * 2.5, 0.0, 1.0); }

// The crown hides little of the ground's bounce and most of the sky.
vec3 tree_ambient(vec3 n, float sky) {
    float up = n.y / 2.0 + 0.5;
    vec3 grass = v_fade_bounce.yzw * vec3(0.8, 1.1, 0.6) * 1.2;
    return grass * (1.0 - up) * mix(0.6, 1.0, sky) + sky_light() * up * sky;
}

vec3 leaf_light(vec3 albedo, vec3 n, vec3 geo, vec3 leaf, vec3 v, float sun, float sky, float rough, float glints, bool dusk) {
    vec3 l = v_sun.xyz;
    float ndl = dot(n, l);
    float face = max(ndl, 0.0) * 0.92 + (ndl / 2.0 + 0.5) * 0.08;
    float toward = max(-dot(v, l), 0.0) * 0.6 + 0.4;
    float through = max(-dot(geo, l), 0.0) * toward * toward;
    vec3 glow = albedo * vec3(1.05, 1.15, 0.5);
    vec3 scatter = v_sunlight.rgb * vec3(0.55, 0.85, 0.3) * (1.0 - sky) * 0.07;
    vec3 c = albedo * (v_sunlight.rgb * face * sun + tree_ambient(n, sky) + scatter) + glow * v_sunlight.rgb * through * sun * 0.75;
    float nv = max(dot(geo, v), 0.0);
    float fresnel = 0.05 + 0.15 * pow(1.0 - nv, 4.0);
    vec3 r = reflect(-v, n);
    vec3 mirror = dusk ? sky_color_dusk(r) : sky_color(r);
    float gloss = 1.0 - rough;
    c += mirror * fresnel * sky * (0.35 + 0.65 * gloss);
    vec3 h = normalize(l + v);
    float glint = pow(max(dot(leaf, h), 0.0), mix(16.0, 40.0, gloss)) * (0.05 + 0.95 * pow(1.0 - max(dot(h, v), 0.0), 5.0));
    c += v_sunlight.rgb * glint * mix(1.6, 4.0, gloss) * sun * max(dot(geo, l), 0.0) * glints;
    return c;
}

vec3 bark_light(vec3 albedo, vec3 n, float sun, float sky) {
    vec3 l = v_sun.xyz;
    float toward = dot(normalize(n.xz + 0.0001), normalize(l.xz + 0.0001)) * 0.5 + 0.5;
    vec3 horizon = sky_light() * 0.45 * (1.0 - abs(n.y)) * (1.0 - 0.5 * sky) * (0.2 + 1.6 * toward * toward);
    return albedo * (v_sunlight.rgb * max(dot(n, l), 0.0) * sun + tree_ambient(n, sky) + horizon);
}

// Whether point `p` (in cells) lies on the broadleaf leaf of cell `c`: an ellipse turned and sized
// by the cell's hashes about a point within it.
bool leaf_in_cell(vec2 p, vec2 c) {
    vec2 d = p - (c + vec2(hash(c), hash(c + 17.0)));
    // No leaf reaches further from its centre than its long half-axis, 0.6 of at most 1.07: a cell
    // whose centre lies further off needs no turn.
    if (dot(d, d) >= 0.4225) return false;
    float a = 6.2832 * hash(c + 31.0);
    float s = 0.72 + 0.35 * hash(c + 47.0);
    vec2 q = vec2(cos(a) * d.x + sin(a) * d.y, -sin(a) * d.x + cos(a) * d.y);
    return q.x * q.x / (0.36 * s * s) + q.y * q.y / (0.13 * s * s) < 1.0;
}

// Leaves cut out of a procedural card: grass blades, conifer sprays or broadleaf.
vec2 leaf_cut(vec2 uv) {
    if (uv.x > 3.5) {
        float u = uv.x - 4.0;
        float k = floor(9.0 * u);
        float tall = 0.55 + 0.45 * hash(vec2(k, 3.0));
        float bend = 0.6 * (hash(vec2(k, 7.0)) - 0.5) * uv.y * uv.y;
        float x = fract(9.0 * u + 9.0 * bend) - 0.5;
        return vec2((uv.y < tall && abs(x) < 0.42 * (1.0 - uv.y / tall)) ? 1.0 : 0.0, hash(vec2(k, 11.0)));
    }
    if (uv.x > 1.5) {
        float u = uv.x - 2.0;
        float across = 2.0 * abs(uv.y - 0.5);
        bool on = across < 0.25 + 0.75 * sin(min(u, 1.0) * 3.14159) && fract(11.0 * u + 2.5 * across) < 0.62 && u > 0.03;
        return vec2(on ? 1.0 : 0.0, hash(vec2(floor(11.0 * u), floor(3.0 * uv.y))));
    }
    vec2 p = 10.0 * uv;
    vec2 cell = floor(p);
    float cover = 0.0, tint = 0.0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            vec2 c = cell + vec2(float(i), float(j));
            if (leaf_in_cell(p, c)) {
                cover = 1.0;
                tint = hash(c + 59.0);
            }
        }
    vec2 edge = 2.0 * abs(uv - 0.5);
    if (max(edge.x, edge.y) >= 0.95 - 0.25 * (hash(cell + 71.0) - 0.5)) cover = 0.0;
    return vec2(cover, tint);
}

// Leaf cards: albedo (rgb) and occlusion (a). At dusk thin leaves let warm light through at
// grazing rims.
vec4 foliage_surface(vec3 world, vec3 n, vec3 colour, float ao, float px, bool dusk, vec3 v) {
    vec2 uv = vec2(dot(world.xz, face_along(n)), world.y);
    float detail = 1.0 - smoothstep(0.08, 0.35, px);
    float fine = 1.0 - smoothstep(0.025, 0.1, px);
    // Noise a pixel wider than its cells cannot show is not computed (most of a hedge at a reduced
    // render scale): the same colour, without its taps.
    float clump = detail > 0.0 ? vnoise(2.8 * uv + 2.0 * vnoise(0.8 * world.xz)) : 0.5;
    float leaf = fine > 0.0 ? vnoise(12.0 * uv) : 0.5;
    vec3 albedo = colour * (1.0 + 0.18 * (clump - 0.5) * detail + 0.08 * (leaf - 0.5) * fine);
    float occlusion = ao + 0.09 * (1.0 - clump) * detail;
    if (dusk) {
        float rim = pow(1.0 - abs(dot(n, v)), 3.0);
        float back = pow(max(-dot(v, v_sun.xyz), 0.0), 3.0);
        albedo *= 1.0 + 0.6 * rim * back;
        occlusion *= 1.0 - 0.35 * rim * back;
    }
    return vec4(albedo, occlusion);
}

// Birch: white with dark horizontal marks; other stems: fissures and plates.
vec3 bark_surface(vec3 world, vec3 n, vec3 colour, bool birch, float px) {
    float around = dot(world.xz, face_along(n));
    float detail = 1.0 - smoothstep(0.02, 0.12, px);
    if (birch) return colour * (1.0 - 0.7 * smoothstep(0.72, 0.8, vnoise(vec2(6.0 * around, 9.0 * world.y))) * detail);
    float fissure = 1.0 - smoothstep(0.05, 0.35, 2.0 * abs(vnoise(vec2(14.0 * around, 1.6 * world.y)) - 0.5));
    float plate = vnoise(vec2(5.0 * around, 3.0 * world.y)) - 0.5;
    return colour * (1.0 - 0.45 * fissure * detail + 0.12 * plate * detail);
}

struct Bark {
    vec3 albedo;
    vec3 normal;
};

float bark_hash(float x, float y) {
    uint h = (uint(int(x)) * 1597334677u) ^ (uint(int(y)) * 3812015801u);
    h = (h ^ (h >> 15)) * 2246822519u;
    h = h ^ (h >> 13);
    return float(h >> 8) / 16777216.0;
}

// Value noise that repeats every `wrap` cells around the stem: value and its slopes per cell.
vec3 bark_noise(vec2 p, float wrap) {
    vec2 c = floor(p);
    vec2 f = p - c;
    float x0 = c.x - wrap * floor(c.x / wrap);
    float x1 = x0 + 1.0;
    if (x1 >= wrap) x1 = 0.0;
    float a = bark_hash(x0, c.y), b = bark_hash(x1, c.y), d = bark_hash(x0, c.y + 1.0), e = bark_hash(x1, c.y + 1.0);
    vec2 u = f * f * (3.0 - 2.0 * f);
    vec2 du = 6.0 * f * (1.0 - f);
    float k = a - b - d + e;
    return vec3(a + (b - a) * u.x + (d - a) * u.y + k * u.x * u.y, du.x * (b - a + k * u.y), du.y * (d - a + k * u.x));
}

float bark_detail(vec2 dx, vec2 dy, vec2 cells) { return 1.0 - smoothstep(0.3, 1.0, max(length(dx * cells), length(dy * cells))); }

Bark bark_paint(vec2 x, vec3 n, vec3 tint, vec3 dp1, vec3 dp2, vec2 dx, vec2 dy) {
    float kind = floor(x.x / 1000.0);
    // Rows: period; cells around, along, wander, wander cells; furrows; blotches; shape; tone.
    float period = 1.0;
    vec4 cells = vec4(24.0, 6.0, 0.9, 7.0), furrows = vec4(0.2, 0.06, 0.06, 0.4), blotches = vec4(4.0, 1.0, 0.25, 0.06),
         shape = vec4(0.5, 0.3, 0.1, 0.015);
    vec2 tone = vec2(0.706, 0.921);
    if (kind >= 4.0) {
        cells = vec4(32.0, 2.0, 1.2, 2.0), furrows = vec4(0.4, 0.06, 0.08, 0.2), blotches = vec4(3.0, 0.6, 0.3, 0.04),
        shape = vec4(0.4, 0.2, 0.2, 0.01), tone = vec2(0.804, 0.922);
    } else if (kind >= 3.0) {
        cells = vec4(14.0, 3.0, 0.8, 5.0), furrows = vec4(0.22, 0.06, 0.1, 0.45), blotches = vec4(7.0, 2.0, 0.5, 0.08),
        shape = vec4(0.5, 0.3, 0.1, 0.025), tone = vec2(0.752, 0.901);
    } else if (kind >= 2.0) {
        period = 2.0;
        cells = vec4(5.0, 4.0, 0.35, 2.0), furrows = vec4(0.12, 0.14, 0.9, 0.45), blotches = vec4(2.0, 1.0, 0.15, 0.15),
        shape = vec4(0.3, 0.5, 0.15, 0.04), tone = vec2(0.795, 0.914);
    }
    vec2 st = vec2(x.x - 1000.0 * kind, x.y); float faint = 1.0; bool carved = false;
    vec3 wander = bark_noise(st * vec2(cells.w, 0.35 * cells.y), cells.w * period);
    float blotch = bark_noise(st * blotches.xy, blotches.x * period).x;
    vec3 grain3 = bark_noise(st * vec2(40.0, 6.0), 40.0 * period);
    float grain = grain3.x;
    float near = bark_detail(dx, dy, cells.xy);
    float fine = bark_detail(dx, dy, vec2(40.0, 6.0));
    float streak = 0.6 * wander.x + 0.4 * mix(0.5, grain, fine);
    // Plates in columns around the stem, each column with its own rows along it.
    float qx = st.x * cells.x + (wander.x - 0.5) * 2.0 * cells.z + (grain - 0.5) * shape.x;
    float col = floor(qx), fx = qx - col;
    float columns = cells.x * period;
    float column = col - columns * floor(col / columns);
    float lane = bark_hash(column, -7.0);
    float qy = st.y * cells.y * (0.75 + 0.5 * lane) + 7.0 * lane + (wander.x - 0.5) * shape.y + (grain - 0.5) * shape.z;
    float row = floor(qy), fy = qy - row;
    float own = bark_hash(column + 0.5, row);
    float w = furrows.x * (0.6 + 0.8 * grain);
    float side = min(fx, 1.0 - fx), across = min(fy, 1.0 - fy);
    float up = 1.0 - smoothstep(0.0, w, side);
    float broken = own < furrows.z ? 0.7 - 0.7 * smoothstep(0.0, furrows.y, across) : 0.0;
    float furrow = max(up, broken);
    float plates = (1.0 - furrow * furrows.w) * (1.0 + (own - 0.5) * 2.0 * blotches.w) / tone.y;
    float paint = tone.x * mix(1.0, plates, near * faint) * (1.0 + (blotch - 0.5) * 2.0 * blotches.z) *
                  mix(1.0, 0.75 + 0.5 * grain, fine) * mix(0.9, 1.08, streak);
    float s = clamp(side / w, 0.0, 1.0), a = clamp(across / furrows.y, 0.0, 1.0);
    float wall_up = shape.w * 6.0 * s * (1.0 - s) / w;
    float wall_across = shape.w * 4.2 * a * (1.0 - a) / furrows.y;
    if (fx >= 0.5) wall_up = -wall_up;
    if (fy >= 0.5) wall_across = -wall_across;
    vec2 slope = up >= broken ? vec2(wall_up * cells.x, wall_up * 2.0 * cells.z * wander.z * cells.y * 0.35)
                              : vec2(0.0, wall_across * cells.y);
    slope = slope * near * faint + grain3.yz * vec2(40.0, 6.0) * 0.003 * fine;
    vec3 albedo = tint * paint * mix(vec3(0.95, 0.97, 1.02), vec3(1.05, 1.0, 0.94), streak); vec3 tn = vec3(-slope.x, slope.y, 1.0);
    return Bark(albedo, perturb(n, dp1, dp2, dx, dy, tn));
}
//@@ stem
    vec2 st = vec2(x.x - 1000.0 * kind, x.y); float faint = 1.0; bool carved = false;
//@@ stem carved
    vec2 st = vec2(x.x - 1000.0 * kind, x.y); float faint = 1.0; bool carved = st.x > 50.0;
    if (carved) {
        st.x -= 100.0;
        faint = 0.35;
    }
//@@ albedo
    vec3 albedo = tint * paint * mix(vec3(0.95, 0.97, 1.02), vec3(1.05, 1.0, 0.94), streak); vec3 tn = vec3(-slope.x, slope.y, 1.0);
//@@ albedo carved
    vec3 albedo = tint * paint * mix(vec3(0.95, 0.97, 1.02), vec3(1.05, 1.0, 0.94), streak); vec3 tn = vec3(-slope.x, slope.y, 1.0);
    if (carved) {
        vec2 r = bark_ridges(st, kind);
        albedo *= mix(vec3(0.5, 0.5, 0.56), vec3(1.06, 1.03, 1.0), clamp(r.x, 0.0, 1.15));
        float moss = (1.0 - r.x) * (1.0 - smoothstep(0.1, 1.4, st.y)) * smoothstep(0.35, 0.7, vnoise(st * vec2(4.0, 1.5)));
        albedo = mix(albedo, vec3(0.16, 0.21, 0.09), 0.5 * moss);
        tn.xy = tn.xy * 0.45 + vec2(r.y, 0.0);
    }
//@@ ridges
// Thick plates of an old carved stem: plate height and the slope across it.
vec2 bark_ridges(vec2 st, float kind) {
    float per_m = (kind == 2.0 || kind == 3.0) ? 3.0 : 4.0;
    float phase = st.x * per_m * 6.2831853 + 2.2 * vnoise(vec2(2.0 * st.x, 0.45 * st.y)) + 0.8 * vnoise(vec2(6.0 * st.x, 1.3 * st.y));
    float c = cos(phase);
    float plate = smoothstep(-0.95, -0.35, c);
    float crown = 0.8 + 0.2 * smoothstep(-0.35, 0.85, c);
    float index = floor(phase / 6.2831853);
    float own = 0.88 + 0.24 * vnoise(vec2(index * 3.7 + 0.5, 0.35 * st.y));
    float crack = 1.0 - 0.35 * smoothstep(0.86, 0.95, vnoise(vec2(index * 7.1, 1.6 * st.y)));
    return vec2(plate * crown * crack * own, -sin(phase) * 0.32 * (1.0 - 0.5 * plate));
}

//@@ locals
    vec3 n = normalize(v_normal);
    vec2 leaf_dx = dFdx(v_extra.zw), leaf_dy = dFdy(v_extra.zw);
    vec3 pos_dx = dFdx(v_world), pos_dy = dFdy(v_world);
    float leaf_alpha = 1.0, leaf_rough = 1.0, leaf_sun = 1.0, leaf_sky = -1.0;
    vec3 leaf_geo = vec3(0.0), leaf_n = vec3(0.0);
//@@ branches
    else if ((K_TWIG && kind == 15) || (K_IMPOSTOR && kind == 18)) {
        // Twig cards and impostors: the foliage atlas, a little crisper than its mips.
        vec4 texel = textureGrad(sampler2D(leaf_color, foliage_sampler), v_extra.zw, leaf_dx * 0.7, leaf_dy * 0.7);
        if (texel.a < LEAF_CUT) discard;
        leaf_alpha = smoothstep(0.2, 0.55, texel.a);
        vec4 nt = textureGrad(sampler2D(leaf_normal, foliage_sampler), v_extra.zw, leaf_dx * 0.7, leaf_dy * 0.7);
        leaf_geo = normalize(cross(pos_dx, pos_dy));
        if (dot(leaf_geo, v) < 0.0) leaf_geo = -leaf_geo;
        float facing = abs(dot(leaf_geo, v));
        if (facing < LEAF_EDGE) discard;
        leaf_alpha *= smoothstep(0.1, 0.22, facing);
        leaf_n = perturb(leaf_geo, pos_dx, pos_dy, leaf_dx, leaf_dy, unpack_normal(nt));
        n = normalize(mix(n, leaf_n, 0.45));
        leaf_rough = nt.b;
        if (K_IMPOSTOR && kind == 18) {
            leaf_sun = smoothstep(0.2, 0.85, nt.a);
            leaf_sky = nt.b;
            leaf_rough = 0.67;
        }
        albedo = texel.rgb * v_color;
        baked = v_extra.y;
        occlusion = 0.0;
    } else if (K_BARK && kind == 14) {
        if (v_extra.z > 500.0 && v_extra.z < 1500.0) {
            albedo = bark_surface(v_world, n, v_color, true, 1.5 * fy);
        } else {
            Bark b = bark_paint(v_extra.zw, n, v_color, pos_dx, pos_dy, leaf_dx, leaf_dy);
            albedo = b.albedo;
            n = b.normal;
        }
        baked = v_extra.y;
        occlusion = 0.0;
    } else if (K_CUT_LEAF && kind == 13) {
        vec2 cut = leaf_cut(v_extra.zw);
        if (cut.x < 0.5) discard;
        vec4 f = foliage_surface(v_world, n, v_color * (0.88 + 0.24 * cut.y), 0.0, 1.5 * fy, dusk, v);
        albedo = f.rgb;
        occlusion = f.a;
        baked = v_extra.y;
    }
//@@ light
    if ((K_TWIG && kind == 15) || (K_IMPOSTOR && kind == 18) || (K_BARK && kind == 14)) {
        // The leaf pass's own light; the rider shadow and the hemisphere light do not reach it.
        float leaf_baked = baked * (dusk ? 1.0 - 0.45 * g.map.x : 1.0);
        if (K_BARK && kind == 14) {
            c = bark_light(albedo, n, 1.0 - leaf_baked, baked_sky(v_extra.x));
        } else {
            float sky = leaf_sky >= 0.0 ? leaf_sky : baked_sky(v_extra.x);
            c = leaf_light(albedo, n, leaf_geo, leaf_n, v, (1.0 - leaf_baked) * leaf_sun, sky, leaf_rough, kind == 18 ? 0.0 : 1.0, dusk);
        }
    }
//@@ sway
    if (kind == 15 && extra.z > 0.5 && extra.w > 0.75) {
        // Grass: the tile's foot stays, the tips bend.
        float t = g.params.x;
        float tip = 1.0 - fract(8.0 * extra.w);
        float phase = dot(world.xz, vec2(0.37, 0.29));
        float bend = (0.05 + 0.04 * sin(0.9 * t + 0.4 * phase)) * sin(2.1 * t + phase) * tip;
        world += vec3(bend, 0.0, 0.7 * bend);
    } else if (kind == 13 || kind == 15) {
        float t = g.params.x;
        float phase = dot(world.xz, vec2(0.21, 0.17));
        float gust = sin(0.7 * t + 0.5 * phase) / 2.0 + 0.5;
        float flutter = 0.02 * sin(3.1 * t + 7.0 * phase + 2.0 * world.y);
        float sway = (0.03 + 0.05 * gust) * sin(1.3 * t + phase);
        world += vec3(sway + flutter, 0.4 * flutter, 0.6 * sway - flutter);
    } else if ((kind == 0 || kind == 3 || kind == 5) && extra.w > 1.5) {
        // The finish arch leans in the gusts.
        float t = g.params.x;
        float gust = 0.7 * sin(0.9 * t) + 0.3 * sin(2.3 * t + 1.3);
        world += vec3(0.8, 0.0, 0.6) * 0.05 * (extra.w - 2.0) * gust;
    }
