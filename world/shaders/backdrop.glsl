// The backdrop module: sky, vignette and the composite of a reduced-resolution scene.
#ifdef VW_STAGE_VERTEX
layout(location = 0) out vec2 v_ndc;
#if defined(VW_ENTRY_vs_vignette)
layout(location = 1) flat out vec4 v_sun;
#endif
#if defined(VW_ENTRY_vs_sky)
layout(location = 2) out vec4 v_far;
#endif
#if defined(VW_ENTRY_vs_sky_grid)
// Blended in the frame's plane: the grid lies flat on it (w is 1 at every corner), so that the
// blend is the same, and a CPU device leaves out the per-pixel perspective.
layout(location = 3) noperspective out vec3 v_sky;
#endif
#if defined(VW_ENTRY_vs_sun)
layout(location = 4) out vec3 v_ray;
#endif
#endif
#ifdef VW_STAGE_FRAGMENT
layout(location = 0) in vec2 v_ndc;
#if defined(VW_ENTRY_vignette_dusk) || defined(VW_ENTRY_composite_dusk) || defined(VW_ENTRY_lens_dusk) || \
    defined(VW_ENTRY_upscale_dusk)
layout(location = 1) flat in vec4 v_sun;
#endif
#if defined(VW_ENTRY_sky) || defined(VW_ENTRY_sky_dusk)
layout(location = 2) in vec4 v_far;
#endif
#if defined(VW_ENTRY_sky_grid)
layout(location = 3) noperspective in vec3 v_sky;
#endif
#if defined(VW_ENTRY_sky_sun)
layout(location = 4) in vec3 v_ray;
#endif
layout(location = 0) out vec4 o_color;
#endif

// Whether the sky by vertex carries the frame's vignette: where the world pass draws it, it then
// blends over the land alone (see Renderer::landVignettePipeline) or the land's fragments take it
// (frame_finish), not over the sky's pixels too.
layout(constant_id = 14) const bool SKY_VIGNETTE = false;

#ifdef VW_STAGE_FRAGMENT
// Anti-aliasing in the composite, where the scene was drawn single-sampled (on a CPU device, where
// four samples a pixel would cost nearly half the frame): edges found from the luma of the four
// diagonal neighbours are blended along their direction, flat areas keep their own colour.
// The scene is then read encoded (its sRGB texels through a UNORM view: a CPU device filters those
// on its fast path), so the edges are found and blended on encoded colour, and decoded once after.
layout(constant_id = 2) const bool SCENE_AA = false;

float aa_luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

// A scene colour as the composite works on it: decoded from sRGB where the scene is read encoded.
// The curve's power 2.4 is t² times a quartic in t, which once encoded again stays within a
// seventh of an 8-bit step of it: a CPU device works a pow() out as a logarithm and an
// exponential, for every pixel of the frame.
vec3 scene_linear(vec3 c) {
    if (!SCENE_AA) return c;
    c = clamp(c, vec3(0.0), vec3(1.0));
    vec3 t = (c + 0.055) / 1.055;
    vec3 p = (((-0.838444614 * t + 2.379700861) * t - 2.667756335) * t + 1.890744731) * t + 0.234528422;
    return mix(c / 12.92, t * t * p, step(vec3(0.04045), c));
}

// The luma of the four diagonal neighbours (nw, ne, sw, se) by texel load: at the scene's own size
// a pixel's neighbours are whole texels, and a CPU device filters each filtered read over four.
vec4 aa_corners(texture2D tex, sampler smp, vec2 uv) {
    ivec2 last = textureSize(tex, 0) - 1;
    ivec2 tc = clamp(ivec2(uv * vec2(last + 1)), ivec2(0), last);
    return vec4(aa_luma(texelFetch(sampler2D(tex, smp), max(tc - 1, ivec2(0)), 0).rgb),
                aa_luma(texelFetch(sampler2D(tex, smp), clamp(tc + ivec2(1, -1), ivec2(0), last), 0).rgb),
                aa_luma(texelFetch(sampler2D(tex, smp), clamp(tc + ivec2(-1, 1), ivec2(0), last), 0).rgb),
                aa_luma(texelFetch(sampler2D(tex, smp), min(tc + 1, last), 0).rgb));
}

// Whether the pixel lies on an edge the smoothing blends, with the luma's range around it.
bool aa_edge(vec4 k, vec4 centre, out float lo, out float hi) {
    float m = aa_luma(centre.rgb);
    lo = min(m, min(min(k.x, k.y), min(k.z, k.w)));
    hi = max(m, max(max(k.x, k.y), max(k.z, k.w)));
    return !(hi - lo < max(0.0312, 0.125 * hi));
}

bool scene_edge_found(texture2D tex, sampler smp, vec2 uv, vec4 centre) {
    float lo, hi;
    return aa_edge(aa_corners(tex, smp, uv), centre, lo, hi);
}

vec4 scene_edge_aa(texture2D tex, sampler smp, vec2 uv, vec4 centre) {
    vec2 px = 1.0 / vec2(textureSize(tex, 0));
    vec4 k = aa_corners(tex, smp, uv);
    float nw = k.x, ne = k.y, sw = k.z, se = k.w;
    float lo, hi;
    if (!aa_edge(k, centre, lo, hi)) return centre;
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * px;
    vec4 a = 0.5 * (textureLod(sampler2D(tex, smp), uv - dir / 6.0, 0.0) + textureLod(sampler2D(tex, smp), uv + dir / 6.0, 0.0));
    vec4 b = 0.5 * a + 0.25 * (textureLod(sampler2D(tex, smp), uv - dir * 0.5, 0.0) + textureLod(sampler2D(tex, smp), uv + dir * 0.5, 0.0));
    float lb = aa_luma(b.rgb);
    return (lb < lo || lb > hi) ? a : b;
}
#endif

#if defined(VW_ENTRY_composite) || defined(VW_ENTRY_composite_dusk) || defined(VW_ENTRY_composite_clear) || \
    defined(VW_ENTRY_upscale) || defined(VW_ENTRY_upscale_dusk) || defined(VW_ENTRY_smooth_scene) || \
    defined(VW_ENTRY_smooth_scene_marks)
layout(set = 1, binding = 0) uniform texture2D scene_tex;
layout(set = 1, binding = 1) uniform sampler scene_sampler;

// A reduced scene on a CPU device, stretched by its filtering alone: one tap a pixel. The edge
// smoothing, the sharpening and the lens's gather would each read many texels for every one of the
// frame's pixels, which there costs more than the whole scene the lowered scale saved; the edges
// are smoothed before, at the scene's size (smooth_scene). The scene is read encoded (SCENE_AA),
// and decoded here.
vec3 scene_stretched(vec2 ndc) {
    return scene_linear(textureLod(sampler2D(scene_tex, scene_sampler), ndc * vec2(0.5, -0.5) + 0.5, 0.0).rgb);
}

vec4 scene_at(vec2 ndc) {
    vec2 uv = ndc * vec2(0.5, -0.5) + 0.5;
    vec2 size = vec2(textureSize(scene_tex, 0));
    vec2 px = 1.0 / size;
    vec4 c = texture(sampler2D(scene_tex, scene_sampler), uv);
    if (SCENE_AA) c = scene_edge_aa(scene_tex, scene_sampler, uv, c);
    // Sharpened only where the scene is stretched: at the frame's own size the amount is nought
    // for every pixel alike, and the four filtered reads would cost a CPU device for nothing.
    float amount = max(clamp(g.params.z / size.x - 1.0, 0.0, 1.0) * 0.6, 0.0);
    if (amount > 0.0) {
        vec4 n = texture(sampler2D(scene_tex, scene_sampler), uv + vec2(px.x, 0.0)) +
                 texture(sampler2D(scene_tex, scene_sampler), uv - vec2(px.x, 0.0)) +
                 texture(sampler2D(scene_tex, scene_sampler), uv + vec2(0.0, px.y)) +
                 texture(sampler2D(scene_tex, scene_sampler), uv - vec2(0.0, px.y));
        c += (c - n / 4.0) * amount;
    }
    return vec4(scene_linear(c.rgb), c.a);
}
#endif

#ifdef VW_STAGE_VERTEX
void vs() {
    vec2 p = fullscreen_position(gl_VertexIndex);
    gl_Position = vec4(p, 0.0, 1.0);
    v_ndc = p;
}

#if defined(VW_ENTRY_vs_sky)
// The sky's point about 1 km out along each corner's ray. It is an affine function of the corner
// and every w of the triangle is 1, so its blend at a pixel is that pixel's own point: a fragment
// divides instead of transforming, which on a CPU device is a good part of every sky pixel.
void vs_sky() {
    vs();
    v_far = g.inv_view_proj * vec4(v_ndc, 1e-4, 1.0);
}
#endif

#if defined(VW_ENTRY_vs_sky_grid) || defined(VW_ENTRY_vs_sun)
// Which corner of a quad the vertex is, two triangles of three vertices each.
vec2 quad_corner(int corner) {
    return vec2((corner == 1 || corner == 4 || corner == 5) ? 1.0 : 0.0, (corner == 2 || corner == 3 || corner == 5) ? 1.0 : 0.0);
}
#endif

#if defined(VW_ENTRY_vs_sky_grid)
// The day sky of a CPU device: its colour worked out at the corners of a grid over the frame and
// blended across each cell, where every sky pixel would otherwise pay for it. Away from the sun
// the colour bends little over a cell (within two 8-bit steps); about the sun, where its glow
// peaks sharply, and on its disc the sky is worked out per pixel again (vs_sun). A few hundred
// cells: each triangle costs a CPU device about a microsecond to set up, whatever it covers.
const int SKY_COLUMNS = 16, SKY_ROWS = 18;
void vs_sky_grid() {
    int cell = gl_VertexIndex / 6;
    vec2 k = vec2(float(cell % SKY_COLUMNS), float(cell / SKY_COLUMNS)) + quad_corner(gl_VertexIndex - 6 * cell);
    vec2 p = k / vec2(float(SKY_COLUMNS), float(SKY_ROWS)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
    v_ndc = p;
    // The corner's point about 1 km out, as vs_sky gives it to the per-pixel sky.
    vec4 far = g.inv_view_proj * vec4(p, 1e-4, 1.0);
    vec3 c = sky_color(normalize(far.xyz / far.w - g.camera_pos.xyz));
    if (SKY_VIGNETTE) {
        vec4 v = vignette_color(p);
        c = mix(c, v.rgb, v.a);
    }
    // Encoded at the corners too, where the pipeline draws encoded: over a cell the sky's colour
    // changes by a few 8-bit steps, and blending the encoded colour instead of encoding the blend
    // differs from it by far less than one.
    v_sky = VW_ENCODED_OUTPUT ? vw_encoded(c) : c;
}
#endif

#if defined(VW_ENTRY_vs_sun)
// A square about the sun in the plane across its direction 1 km out, 19° from its centre to its
// sides: beyond, the sun's sharp glow adds less than half an 8-bit step, and the grid's sky holds.
// At the sky's depth, so that it shows only where the sky does.
void vs_sun() {
    vec2 q = quad_corner(gl_VertexIndex) * 2.0 - 1.0;
    vec3 s = g.sun_dir.xyz;
    vec3 a = normalize(cross(s, abs(s.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 b = cross(s, a);
    vec3 ray = s + 0.35 * (q.x * a + q.y * b);
    vec4 c = g.view_proj * vec4(g.camera_pos.xyz + ray * 1000.0, 1.0);
    gl_Position = vec4(c.xy, 0.0, c.w);
    v_ndc = c.xy / max(c.w, 1e-6);
    v_ray = ray;
}
#endif

#if defined(VW_ENTRY_vs_vignette_ring)
// The light vignette is clear inside length(ndc * (1, 0.85)) < 0.8: it is drawn only over the band
// between a polygon inside that ellipse and one around the frame, 32 quads of two triangles.
void vs_vignette_ring() {
    int quad = gl_VertexIndex / 6, corner = gl_VertexIndex - 6 * (gl_VertexIndex / 6);
    bool outer = corner == 1 || corner == 4 || corner == 5;
    int k = quad + ((corner == 2 || corner == 3 || corner == 5) ? 1 : 0);
    float a = 6.2831853 * float(k) / 32.0;
    vec2 p = (outer ? 2.0 : 0.8) * vec2(cos(a), sin(a) / 0.85);
    gl_Position = vec4(p, 0.0, 1.0);
    v_ndc = p;
}
#endif

#if defined(VW_ENTRY_vs_vignette)
void vs_vignette() {
    vs();
    vec4 c = g.view_proj * vec4(g.camera_pos.xyz + g.sun_dir.xyz * 1000.0, 1.0);
    float aspect = g.params.z / g.params.w;
    vec2 sun = c.xy / max(c.w, 1e-3) * vec2(aspect, 1.0);
    float ahead = c.w > 0.0 ? 1.0 - 0.6 * g.map.x : 0.0;
    float glare = smoothstep(aspect + 1.8, aspect + 0.8, length(sun)) * ahead;
    float streak = smoothstep(aspect + 0.15, aspect - 0.1, abs(sun.x)) * smoothstep(1.15, 0.9, abs(sun.y)) * ahead;
    v_sun = vec4(sun, glare, streak);
}
#endif
#endif

#ifdef VW_STAGE_FRAGMENT
#if defined(VW_ENTRY_sky) || defined(VW_ENTRY_sky_dusk)
vec3 view_dir(vec2 ndc) {
    // A point about 1 km out (from the vertex stage): nearer, the camera's distance from the
    // origin would swamp the direction in rounding.
    return normalize(v_far.xyz / v_far.w - g.camera_pos.xyz);
}
#endif

// Periodic ridge noise over an azimuth of 0..1: straight between hashed heights, so faceted.
float ridge(float az, float n, float seed) {
    float x = az * n;
    float i = floor(x);
    return mix(hash(vec2(vw_rem(i, n), seed)), hash(vec2(vw_rem(i + 1.0, n), seed)), x - i);
}
/*SKYLINE*/
#if defined(VW_ENTRY_sky)
void sky() {
    vec3 dir = view_dir(v_ndc);
    vec3 c = mix(sky_color(dir), vec3(1.0, 0.97, 0.9), smoothstep(0.9993, 0.9996, dot(dir, g.sun_dir.xyz)));
    o_color = vec4(c, 1.0); // end of sky
}
#endif

#if defined(VW_ENTRY_sky_grid)
// The colour comes encoded from the corners (a frame drawn whole takes its vignette there too:
// Renderer's "sky (vignetted)").
#define VW_ENCODED_BY_TEXT 1
void sky_grid() { o_color = vec4(v_sky, 1.0); }
#endif

#if defined(VW_ENTRY_sky_sun)
// The sky per pixel about the sun, its disc included, over the grid's.
void sky_sun() {
    vec3 dir = normalize(v_ray);
    vec3 c = mix(sky_color(dir), vec3(1.0, 0.97, 0.9), smoothstep(0.9993, 0.9996, dot(dir, g.sun_dir.xyz)));
    if (SKY_VIGNETTE) {
        // The pixel's place in the frame, from its ray: the square's corners may lie behind the eye.
        vec4 p = g.view_proj * vec4(g.camera_pos.xyz + v_ray * 1000.0, 1.0);
        vec4 v = vignette_color(p.xy / p.w);
        c = mix(c, v.rgb, v.a);
    }
    o_color = vec4(c, 1.0);
}
#endif

#if defined(VW_ENTRY_sky_dusk)
void sky_dusk() {
    vec3 dir = view_dir(v_ndc);
    float up = dir.y;
    float s = dot(dir, g.sun_dir.xyz);
    float toward = s / 2.0 + 0.5;
    float t = g.params.x;
    vec3 c = sky_color_dusk(dir);
    if (up > -0.03) {
        if (up > 0.1) {
            vec2 cellp = dir.xz / (up + 0.4) * 64.0;
            vec2 cell = floor(cellp);
            float h = hash(cell);
            if (h > 0.9) {
                vec2 centre = cell + 0.5 + (vec2(hash(cell + 3.1), hash(cell + 7.7)) - 0.5) * 0.6;
                float d = length(cellp - centre);
                float tw = 0.65 + 0.35 * sin(t * (1.5 + 3.0 * h) + 80.0 * h);
                float fade = smoothstep(0.12, 0.55, up) * (1.0 - toward * toward);
                c += vec3(0.85, 0.85, 1.0) * (0.5 + 1.5 * fract(13.0 * h)) * (1.0 - smoothstep(0.0, 0.09, d)) * tw * fade;
            }
        }
        float mk = dot(dir, g.moon_dir.xyz);
        if (mk > 0.99) {
            float k = (mk - 0.99) * 100.0;
            c += vec3(0.6, 0.45, 0.65) * (0.1 * pow(k, 8.0) + 0.03 * k * k);
            float disc = smoothstep(0.99983, 0.99987, mk);
            c = mix(c, mix(vec3(0.93, 0.8, 0.86), vec3(1.0, 0.96, 0.93), smoothstep(0.99987, 0.99995, mk)), disc);
        }
        float sd = smoothstep(0.99862, 0.9989, s);
        if (sd > 0.0) {
            float k = clamp((up - g.sun_dir.y) / 0.052, -1.0, 1.0);
            vec3 disc = mix(vec3(1.6, 0.55, 0.42), vec3(1.7, 1.45, 0.85), k * 0.5 + 0.5);
            float bands = k < -0.05 ? smoothstep(0.32, 0.38, fract(4.2 * k + 0.1)) : 1.0;
            c = mix(c, disc, sd * bands);
        }
    }
    if (up < 0.34) {
        // The azimuth as a diamond angle: cheap, and periodic like the real one.
        float dx = dir.x / (abs(dir.x) + abs(dir.z) + 1e-5);
        float az = dir.z >= 0.0 ? (1.0 - dx) / 4.0 : (3.0 + dx) / 4.0;
        float edge = max(fwidth(up), 1e-4);
        // Two layers of low-poly cloud banks, the upper one first, drifting apart.
        for (int layer = 1; layer >= 0; --layer) {
            float fl = float(layer);
            float a = fract(az + t * 0.0003 * (1.0 + fl));
            float base = 0.045 + 0.15 * fl + 0.01 * ridge(a, 17.0, 21.0 + fl);
            float mass = max(ridge(a, 5.0 + 2.0 * fl, 27.0 + fl) - 0.42, 0.0);
            float top = base + mass * (0.16 + 0.1 * ridge(a, 23.0 + 8.0 * fl, 33.0 + fl));
            if (top > base + 0.002 && up > base - edge && up < top + edge) {
                float cover = smoothstep(base - edge, base + edge, up) * (1.0 - smoothstep(top - edge, top + edge, up)) * 0.94;
                vec3 body = mix(vec3(0.3, 0.17, 0.4), mix(vec3(0.36, 0.13, 0.3), vec3(0.62, 0.24, 0.26), toward * toward), toward);
                vec3 rim = mix(vec3(0.62, 0.36, 0.55), vec3(1.45, 0.82, 0.48), toward * toward * toward);
                float lit = max(smoothstep(top - 0.012, top, up) * 0.8, (1.0 - smoothstep(base, base + 0.02, up)) * 0.55 * toward);
                c = mix(c, mix(body * 0.55, rim * 0.6, lit), cover);
            }
        }
        if (up < 0.13) {
            float far_h = 0.012 + 0.085 * ridge(az, 23.0, 3.0) * ridge(az, 7.0, 9.0) + 0.018 * ridge(az, 89.0, 5.0);
            float near_h = 0.008 + 0.06 * ridge(az, 47.0, 11.0) * ridge(az, 11.0, 15.0);
            vec3 haze = sky_color_dusk(normalize(vec3(dir.x, 0.02, dir.z)));
            float sunward = toward * toward;
            float farCover = clamp((far_h - up) / edge + 0.5, 0.0, 1.0);
            vec3 farLand = mix(haze, g.sky_mid.rgb, 0.55) + g.sun_color.rgb * 0.35 * sunward * smoothstep(far_h - 0.006, far_h, up);
            c = mix(c, farLand, farCover);
            float nearCover = clamp((near_h - up) / edge + 0.5, 0.0, 1.0);
            vec3 nearLand = mix(haze, g.sky_below.rgb, 0.7) + g.sun_color.rgb * 0.3 * sunward * smoothstep(near_h - 0.004, near_h, up);
            c = mix(c, nearLand, nearCover);
        }
    }
    if (up < 0.0 && g.map.x > 0.0) {
        // In map views the floating miniature glows warm into the dusk below it.
        float along = (g.island.y - 45.0 - g.camera_pos.y) / dir.y;
        if (along > 0.0) {
            vec2 p = (g.camera_pos.xyz + dir * along - g.island.xyz).xz;
            vec2 ax = g.island_axis.xy;
            float u = dot(p, ax) / max(g.island.w, 1.0);
            float v = dot(p, vec2(-ax.y, ax.x)) / max(g.island_axis.z, 1.0);
            float r2 = u * u + v * v;
            c += mix(vec3(0.16, 0.07, 0.12), vec3(0.3, 0.12, 0.08), toward) * g.map.x * (0.8 * exp2(-1.6 * r2) + 0.25 * exp2(-0.25 * r2));
        }
    }
    c += (hash(gl_FragCoord.xy) - 0.5) / 255.0;
    o_color = vec4(c, 1.0);
}
#endif

#if defined(VW_ENTRY_vignette)
void vignette() { o_color = vignette_color(v_ndc); }
#endif

#if defined(VW_ENTRY_vignette_dusk) || defined(VW_ENTRY_composite_dusk) || defined(VW_ENTRY_lens_dusk) || \
    defined(VW_ENTRY_upscale_dusk)
vec4 vignette_glare() {
    float dark = 0.55 * smoothstep(0.6, 1.55, length(v_ndc * vec2(1.0, 0.85)));
    vec3 c = vec3(0.035, 0.02, 0.09) * dark;
    if (v_sun.z > 0.0) {
        float aspect = g.params.z / g.params.w;
        vec2 d = v_ndc * vec2(aspect, 1.0) - v_sun.xy;
        float r2 = dot(d, d);
        float streak = 0.06 * exp2(-1300.0 * d.y * d.y - 3.2 * abs(d.x)) * v_sun.w;
        c += g.sun_color.rgb * ((0.09 * exp2(-3.6 * r2) + 0.12 * exp2(-43.0 * r2)) * v_sun.z + streak);
    }
    return vec4(c, dark);
}
#endif

#if defined(VW_ENTRY_vignette_dusk)
void vignette_dusk() { o_color = vignette_glare(); }
#endif

#if defined(VW_ENTRY_composite)
void composite() {
    vec4 v = vignette_color(v_ndc);
    o_color = vec4(mix(scene_at(v_ndc).rgb, v.rgb, v.a), 1.0);
}
#endif

#if defined(VW_ENTRY_composite_dusk)
void composite_dusk() {
    vec4 v = vignette_glare();
    o_color = vec4(scene_at(v_ndc).rgb * (1.0 - v.a) + v.rgb, 1.0);
}
#endif

#if defined(VW_ENTRY_upscale)
void upscale() {
    vec4 v = vignette_color(v_ndc);
    o_color = vec4(mix(scene_stretched(v_ndc), v.rgb, v.a), 1.0);
}
#endif

#if defined(VW_ENTRY_upscale_dusk)
void upscale_dusk() {
    vec4 v = vignette_glare();
    o_color = vec4(scene_stretched(v_ndc) * (1.0 - v.a) + v.rgb, 1.0);
}
#endif

#if defined(VW_ENTRY_smooth_scene)
// The reduced scene's edges smoothed at its own size, before the stretch: the edge taps then cost
// one scene pixel each rather than a window pixel, and the stretch no longer widens raw stair-steps.
// Encoded texels in, encoded out (into the scene's UNORM format), for the stretch to decode.
// Opaque, as the picture a host takes must be: the passes leave their own alpha (the rider's).
void smooth_scene() {
    vec2 uv = v_ndc * vec2(0.5, -0.5) + 0.5;
    o_color = vec4(scene_edge_aa(scene_tex, scene_sampler, uv, textureLod(sampler2D(scene_tex, scene_sampler), uv, 0.0)).rgb, 1.0);
}
#endif

#if defined(VW_ENTRY_smooth_scene_marks)
// The scene's texels as they are, its edges marked in the depth: smooth_scene is then drawn over
// the marks alone, where a CPU device shades only the blocks of pixels that hold one instead of
// the filtered reads of every pixel (the blend's taps cost twice what finding an edge does).
void smooth_scene_marks() {
    vec2 uv = v_ndc * vec2(0.5, -0.5) + 0.5;
    // The pixel's own texel, where a filtered read would weigh four for it.
    vec4 c = texelFetch(sampler2D(scene_tex, scene_sampler), ivec2(gl_FragCoord.xy), 0);
    gl_FragDepth = scene_edge_found(scene_tex, scene_sampler, uv, c) ? 1.0 : 0.0;
    o_color = vec4(c.rgb, 1.0);
}
#endif

#if defined(VW_ENTRY_opaque)
void opaque() { o_color = vec4(0.0, 0.0, 0.0, 1.0); }
#endif

#if defined(VW_ENTRY_composite_clear)
void composite_clear() {
    vec4 s = scene_at(v_ndc);
    float a = clamp(s.a, 0.0, 1.0);
    o_color = vec4(min(s.rgb, vec3(a)), a);
}
#endif
#endif
