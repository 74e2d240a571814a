// The skinned rider: skinning into the world's vertex stage, the kit's fabric (a procedural
// height field over the bind-pose body, turned into a bumped normal, a tone and a sheen), the
// jersey and shorts designs, the painted parts, and the dither that thins a rider near the camera.
#ifdef VW_STAGE_VERTEX
layout(location = 5) out vec3 v_bind;
layout(location = 6) out vec3 v_bind_normal;
layout(location = 7) flat out float v_kit;
layout(location = 8) out vec2 v_uv;

void rider_vertex() {
    DualQuat q = skin_blend(a_joints, a_weights);
    world_vertex(skin_position(q, a_position), quat_rotate(q.real, a_normal), a_color, a_extra);
    v_bind = a_position;
    v_bind_normal = a_normal;
    v_kit = a_extra.z;
    v_uv = a_uv;
}
#if defined(VW_ENTRY_vs_rider)
void vs_rider() { rider_vertex(); }
#endif
#if defined(VW_ENTRY_vs_rider_painted)
void vs_rider_painted() { rider_vertex(); }
#endif
#endif

#ifdef VW_STAGE_FRAGMENT
layout(location = 5) in vec3 v_bind;
layout(location = 6) in vec3 v_bind_normal;
layout(location = 7) flat in float v_kit;
layout(location = 8) in vec2 v_uv;

const float RIDER_PI = 3.14159265;

struct Cloth {
    float height;
    float shade;
    float sheen;
};

struct Dressed {
    vec3 normal;
    vec3 color;
    vec4 extra;
};

float kit_is(float kit, float id) { return 1.0 - smoothstep(0.3, 0.5, abs(kit - id)); }
// Detail of a period survives while a pixel covers well under half of it, then fades.
float keep(float period, float footprint) { return 1.0 - smoothstep(0.18 * period, 0.4 * period, footprint); }
float span(float x, float lo, float hi, float soft) { return smoothstep(lo - soft, lo, x) * (1.0 - smoothstep(hi, hi + soft, x)); }
// Rounded ridges, sharp valleys at whole u.
float crease(float u) {
    float s = sin(RIDER_PI * u);
    return sqrt(s * s + 0.03) - 0.66;
}
float hash3(vec3 p) { return fract(sin(dot(p, vec3(127.1, 311.7, 74.7))) * 43758.5453); }
float vnoise3(vec3 p) {
    vec3 i = floor(p), f = fract(p);
    vec3 w = f * f * (3.0 - 2.0 * f);
    float x00 = mix(hash3(i), hash3(i + vec3(1, 0, 0)), w.x);
    float x10 = mix(hash3(i + vec3(0, 1, 0)), hash3(i + vec3(1, 1, 0)), w.x);
    float x01 = mix(hash3(i + vec3(0, 0, 1)), hash3(i + vec3(1, 0, 1)), w.x);
    float x11 = mix(hash3(i + vec3(0, 1, 1)), hash3(i + vec3(1, 1, 1)), w.x);
    return mix(mix(x00, x10, w.y), mix(x01, x11, w.y), w.z);
}
// 1 from lo to hi, 0 outside, the edges one pixel soft.
float strip(float x, float lo, float hi) {
    float w = max(fwidth(x), 0.00001);
    return clamp((x - lo) / w + 0.5, 0.0, 1.0) * clamp((hi - x) / w + 0.5, 0.0, 1.0);
}

// Whether the fabric's relief is worked out: knit, grain, unevenness, creases, stretch lines,
// seams and pockets. A CPU device leaves it out: there it is a third of the riders' cost, and at
// the sizes a window shows a rider most of it has faded with the pixel's footprint anyway. The
// kit's colours, designs and sheen stay.
layout(constant_id = 9) const bool RIDER_RELIEF = true;

Cloth cloth(vec3 p, vec3 nb, float kit, float fp) {
    float jersey = kit_is(kit, 1.0), pocket = kit_is(kit, 6.0), bib = kit_is(kit, 2.0), trim = kit_is(kit, 3.0),
          socks = kit_is(kit, 4.0);
    float shirt = jersey + pocket;
    float sheen = 0.5 * shirt + 0.9 * bib + 0.4 * trim + 0.25 * socks;
    if (!RIDER_RELIEF) return Cloth(0.0, 1.0, sheen);
    DualQuat ks = pose_slot(KIT_SLOT);
    float hem = ks.real.x, top = ks.real.y, half_width = ks.real.z, neck = ks.real.w;
    vec3 shoulder = ks.dual.xyz;
    float hip = ks.dual.w;
    float fabric = shirt + bib + 0.6 * trim + socks;
    float ax = abs(p.x);
    float s = (p.y - hem) / (neck - hem);
    float front = smoothstep(0.15, 0.5, nb.z), back = smoothstep(0.15, 0.5, -nb.z), side = smoothstep(0.45, 0.8, abs(nb.x));
    float wave = vnoise3(20.0 * p + 3.0) - 0.5;
    float along = smoothstep(0.2, 0.75, vnoise3(16.0 * p + 11.0));

    float knit = sin(2.0 * RIDER_PI * (p.x + p.z) / 0.0014) * sin(2.0 * RIDER_PI * p.y / 0.0014) * keep(0.0014, fp);
    float grain = (vnoise3(p / 0.004) - 0.5) * keep(0.004, fp);
    float slow = vnoise3(p / 0.035 + 7.0) - 0.5;
    float weave = fabric - 0.7 * bib;
    float height = weave * (0.00008 * knit + 0.00014 * grain) + fabric * 0.00025 * slow;
    float tone = 1.0 + weave * (0.03 * knit + 0.05 * grain) + fabric * 0.012 * slow;

    float folds = 0.0;
    float fold_keep = keep(0.02, fp);
    float belly = front * span(s, -0.1, 0.36, 0.08) * (1.0 - smoothstep(0.1, 0.16, ax));
    folds += 0.0026 * smoothstep(0.3, 0.8, vnoise3(11.0 * p + 5.0)) * belly * crease((p.y - hem + 0.8 * p.x * p.x) / 0.034 + 0.9 * wave);
    float flank = side * span(s, -0.05, 0.3, 0.06);
    folds += 0.0016 * along * flank * crease((p.y - hem) / 0.028 + wave);
    vec2 pit = vec2(ax - (shoulder.x - 0.03), p.y - (shoulder.y - 0.085));
    float r = length(pit);
    float armpit = front * span(r, 0.012, 0.07, 0.025) * (1.0 - smoothstep(shoulder.x, shoulder.x + 0.02, ax));
    folds += 0.0019 * armpit * (1.0 - r / 0.1) * crease(atan(pit.y, pit.x) * 9.0 / RIDER_PI + 0.8 * wave);
    float arm = smoothstep(shoulder.x - 0.02, shoulder.x + 0.015, ax);
    float t = dot(vec2(ax - shoulder.x, p.y - shoulder.y), vec2(0.66, -0.75));
    float inner = smoothstep(-0.3, 0.5, -nb.x * sign(p.x) + 0.4 * nb.z);
    folds += 0.0017 * arm * mix(0.35, 1.0, inner) * mix(0.4, 1.0, along) * crease(t / 0.019 + 1.5 * wave);
    folds *= jersey;
    float blades = back * span(s, 0.5, 0.85, 0.08) * span(ax, 0.035, 0.16, 0.025);
    float stretch = 0.0006 * jersey * blades * along * sin(2.0 * RIDER_PI * (dot(vec2(ax, p.y), vec2(0.8, 0.6)) / 0.032 + 0.7 * wave));
    float lap = bib * front * span(p.y, hip - 0.07, hip + 0.04, 0.02) * span(ax, 0.03, 0.17, 0.02);
    folds += 0.0015 * lap * along * crease(dot(vec2(ax, p.y), vec2(-0.45, 0.89)) / 0.02 + wave);
    height += (folds + stretch) * fold_keep;
    tone *= clamp(1.0 + fold_keep * (110.0 * min(folds, 0.0) + 25.0 * max(folds, 0.0)), 0.72, 1.1);

    float seam_keep = keep(0.004, fp);
    float seam = jersey * side * span(s, -0.1, 0.62, 0.04) * (1.0 - smoothstep(0.0005, 0.0014, abs(p.z - shoulder.z)));
    height -= 0.0004 * seam * seam_keep;
    tone *= 1.0 - 0.2 * seam * seam_keep;

    float ds = abs(ax - half_width / 3.0);
    float groove = pocket * (1.0 - smoothstep(0.0008, 0.0024, ds));
    float stitch = pocket * (1.0 - smoothstep(0.0002, 0.0006, abs(ds - 0.003))) * step(0.45, fract(p.y / 0.004));
    float elastic = pocket * span(p.y, top - 0.016, top + 0.01, 0.0015);
    float inside = jersey * back * (1.0 - smoothstep(half_width - 0.01, half_width, ax)) * (1.0 - smoothstep(top + 0.002, top + 0.026, p.y)) *
                   step(hem + 0.02, p.y);
    float hemline = pocket * (1.0 - smoothstep(0.0002, 0.0006, abs(p.y - (top - 0.018)))) * step(0.45, fract(p.x / 0.004));
    float groove_keep = keep(0.012, fp);
    height += -0.0008 * groove * groove_keep + 0.00008 * elastic * sin(2.0 * RIDER_PI * p.x / 0.003) * seam_keep;
    tone *= (1.0 - 0.25 * groove * groove_keep) * (1.0 - 0.1 * elastic) * (1.0 - 0.22 * seam_keep * (stitch + hemline)) * (1.0 - 0.55 * inside);
    return Cloth(height, tone, sheen);
}

// The kit's designs when a pipeline is made for them, else -1: then each is read from the kit's
// slots and every design's masks are worked out, which a CPU device runs for every fragment. A
// pipeline of one design leaves the other designs' masks out.
layout(constant_id = 17) const int RIDER_JERSEY_DESIGN = -1;
layout(constant_id = 18) const int RIDER_BIB_DESIGN = -1;

// The jersey's designs over the rider's uv.
vec3 jersey_color(vec2 uv, vec3 primary, DualQuat trim_slot) {
    vec3 secondary = trim_slot.real.rgb, tertiary = trim_slot.dual.rgb;
    int design = RIDER_JERSEY_DESIGN >= 0 ? RIDER_JERSEY_DESIGN : int(floor(trim_slot.real.w + 0.5));
    float u = uv.x, v = uv.y;
    float shoulder = strip(v, -1.0, 0.68);
    float body = strip(v, 0.68, 2.0);
    float trim = min(shoulder * (strip(u, -1.0, 0.416) + strip(u, 0.682, 0.712) + strip(u, 0.982, 2.0)) + strip(v, -1.0, 0.5995), 1.0);

    float panels = body * (strip(u, -1.0, 0.489) + strip(u, 0.609, 0.759) + strip(u, 0.935, 2.0));
    float cover = min(panels + trim, 1.0);
    vec3 d0 = mix(primary, mix(secondary, tertiary, clamp(trim / max(panels + trim, 1e-5), 0.0, 1.0)), cover);

    const float cell = 0.012 * 1.41421356;
    mat2 turn45 = mat2(0.70710678, 0.70710678, -0.70710678, 0.70710678);
    vec2 q = turn45 * uv / cell;
    vec2 id = floor(q);
    vec2 centre = transpose(turn45) * ((id + 0.5) * cell);
    float r = 0.72 * sqrt(clamp((centre.y - 0.665) / (0.8 - 0.665), 0.0, 1.0));
    float footprint = length(fwidth(q));
    float soft = max(0.5 * footprint, 0.0001);
    float dot_cover = (1.0 - smoothstep(r - soft, r + soft, length(q - id - 0.5))) * float(r > 0.0);
    float dots = mix(dot_cover, min(RIDER_PI * r * r, 1.0), smoothstep(0.3, 0.7, footprint));
    vec3 d1 = mix(primary, secondary, dots);

    vec3 d2 = mix(mix(primary, secondary, strip(v, 0.698, 0.742)), tertiary, strip(v, 0.691, 0.6945) + strip(v, 0.7455, 0.749));
    vec3 d3 = mix(mix(primary, secondary, strip(v, -1.0, 0.728)), tertiary, strip(v, 0.7245, 0.728));

    bool front = u < 0.695;
    float x = abs(u - (front ? 0.5475 : 0.8455));
    float half_width = front ? 0.0725 : 0.1005;
    float line = mix(front ? 0.025 : 0.0275, half_width, clamp((v - 0.601) / (0.68 - 0.601), 0.0, 1.0));
    vec3 d4 = mix(mix(primary, secondary, shoulder * strip(x, line, 10.0)), tertiary, shoulder * strip(x, line - 0.0035, line));

    vec3 c = design == 1 ? d1 : design == 2 ? d2 : design == 3 ? d3 : design == 4 ? d4 : primary;
    return design == 0 ? d0 : mix(c, tertiary, trim);
}

// The shorts: main, turning to accent at the leg grippers and, on the side-panel design, a
// stripe down the outside of each thigh and up the hip.
vec3 bib_color(vec2 uv, vec3 bind, DualQuat bib_slot) {
    vec3 main_color = bib_slot.real.rgb, accent = bib_slot.dual.rgb;
    int design = RIDER_BIB_DESIGN >= 0 ? RIDER_BIB_DESIGN : int(floor(bib_slot.real.w + 0.5));
    vec3 q = vec3(abs(bind.x), bind.y, bind.z);
    float up = -dot(q - vec3(0.0975, 0.8678, 0.0674), vec3(0.0653, -0.5438, 0.8366));
    float gripper = clamp((0.038 - up) / max(fwidth(up), 0.00001) + 0.5, 0.0, 1.0);

    vec2 P = q.yz, C = vec2(1.0448, -0.1827);
    vec2 thigh = vec2(-0.5371, 0.8435), pelvis = vec2(0.8543, 0.5197);
    float half_angle = 0.5 * acos(clamp(dot(thigh, pelvis), -1.0, 1.0));
    float t = 0.08 / tan(half_angle);
    vec2 O = C + normalize(thigh + pelvis) * (0.08 / sin(half_angle));
    float s1 = dot(P - C, thigh), s2 = dot(P - C, pelvis);
    float e = min(length(P - (C + thigh * max(s1, t))), length(P - (C + pelvis * max(s2, t))));
    e = (s1 < t && s2 < t) ? min(e, abs(length(P - O) - 0.08)) : e;
    float stripe = clamp((0.033 - e) / max(fwidth(e), 0.00001) + 0.5, 0.0, 1.0) * smoothstep(0.09, 0.11, q.x);
    float panel = design == 1 ? stripe : 0.0;
    return mix(main_color, accent, max(gripper, panel));
}

// Off for the draws of a rider's parts that are of no kit fabric (skin, helmet, shoes, bike): their
// cloth is flat and untoned and their colour their own, which the full shading works out at length.
layout(constant_id = 8) const bool RIDER_FABRIC = true;

Dressed dress() {
    float fp = length(fwidth(v_bind));
    Cloth c = RIDER_FABRIC ? cloth(v_bind, normalize(v_bind_normal), v_kit, fp) : Cloth(0.0, 1.0, 0.0);
    vec3 n = normalize(v_normal);
    // Without relief the cloth is flat: its normal is the surface's.
    vec3 bumped = n;
    if (RIDER_FABRIC && RIDER_RELIEF) {
        vec3 dpx = dFdx(v_world), dpy = dFdy(v_world);
        float dhx = dFdx(c.height), dhy = dFdy(c.height);
        vec3 r1 = cross(dpy, n), r2 = cross(n, dpx);
        float det = dot(dpx, r1);
        vec3 grad = sign(det) * (dhx * r1 + dhy * r2);
        bumped = abs(det) < 1e-14 ? n : normalize(abs(det) * n - grad);
    }
    vec3 color = v_color * c.shade;
    if (RIDER_FABRIC) {
        vec3 jersey = jersey_color(v_uv, v_color, pose_slot(TRIM_SLOT));
        vec3 shorts = bib_color(v_uv, v_bind, pose_slot(BIB_SLOT));
        color = mix(mix(v_color, jersey, kit_is(v_kit, 1.0)), shorts, kit_is(v_kit, 2.0)) * c.shade;
    }
    return Dressed(bumped, color, vec4(v_extra.x, v_extra.y, c.sheen, v_extra.w));
}

// Interleaved gradient noise over the pixel grid thins the rider out by the slot's hide.x.
vec4 thin(vec4 colour) {
    if (fract(52.9829189 * fract(dot(floor(gl_FragCoord.xy), vec2(0.06711056, 0.00583715)))) < m.hide.x) discard;
    return colour;
}

vec4 rider_fragment(bool dusk) {
    Dressed d = dress();
    return thin(shade_any(dusk, d.normal, d.color, d.extra));
}
#if defined(VW_ENTRY_fs_rider)
void fs_rider() { o_color = rider_fragment(false); }
#endif
#if defined(VW_ENTRY_fs_rider_dusk)
void fs_rider_dusk() { o_color = rider_fragment(true); }
#endif

#if defined(VW_ENTRY_fs_rider_painted) || defined(VW_ENTRY_fs_rider_painted_dusk)
layout(std140, set = 3, binding = 0) uniform RiderMaterial {
    vec4 tint;
    vec4 present[2];
} rider_material;
layout(set = 3, binding = 1) uniform texture2DArray rider_diffuse;
layout(set = 3, binding = 2) uniform texture2DArray rider_maps;
layout(set = 3, binding = 3) uniform sampler rider_sampler;

int part_layer(float region) {
    int r = int(floor(region + 0.5));
    if (r >= 20) r -= 10;
    return r < 10 ? 0 : r <= 11 ? r - 9 : r - 10;
}

// The painted fragment; `cut` where the diffuse is clear (cards are cut out there).
Dressed paint(out bool cut) {
    int layer = part_layer(v_extra.w);
    vec3 n = normalize(v_normal);
    vec3 dpx = dFdx(v_world), dpy = dFdy(v_world);
    vec2 uv_dx = dFdx(v_uv), uv_dy = dFdy(v_uv);
    vec4 diffuse = texture(sampler2DArray(rider_diffuse, rider_sampler), vec3(v_uv, float(layer)));
    vec4 maps = texture(sampler2DArray(rider_maps, rider_sampler), vec3(v_uv, float(layer)));
    cut = diffuse.a < 0.5;
    int l = clamp(layer, 0, 7);
    if (rider_material.present[l / 4][l % 4] < 0.5) return Dressed(n, v_color, vec4(v_extra.x, v_extra.y, 0.0, v_extra.w));
    vec3 r1 = cross(dpy, n), r2 = cross(n, dpx);
    float side = sign(dot(dpx, r1));
    vec3 t = side * (uv_dx.x * r1 + uv_dy.x * r2);
    vec3 b = side * (uv_dx.y * r1 + uv_dy.y * r2);
    vec2 mm = vec2(maps.a, maps.g) * 2.0 - 1.0;
    vec3 tilt = (t * mm.x + b * mm.y) * inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-30));
    vec3 normal = normalize(tilt + n * sqrt(max(1.0 - dot(mm, mm), 0.01)));
    float s = 1.0 - maps.r;
    float gloss = mix(0.6 * s * s, 0.25 + 0.75 * s, maps.b);
    return Dressed(normal, diffuse.rgb * rider_material.tint.rgb, vec4(v_extra.x, gloss, 0.0, v_extra.w));
}

// Shaded before the cut, since the shading's derivatives need every fragment.
vec4 painted_fragment(bool dusk) {
    bool cut;
    Dressed d = paint(cut);
    vec4 c = shade_any(dusk, d.normal, d.color, d.extra);
    if (cut) discard;
    return thin(c);
}
#endif
#if defined(VW_ENTRY_fs_rider_painted)
void fs_rider_painted() { o_color = painted_fragment(false); }
#endif
#if defined(VW_ENTRY_fs_rider_painted_dusk)
void fs_rider_painted_dusk() { o_color = painted_fragment(true); }
#endif
#endif
