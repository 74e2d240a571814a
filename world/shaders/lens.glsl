// The lens: replaces the composite with motion blur from the camera's movement and depth of
// field, then the vignette. Riders write alpha 0, so they take no motion streaks.
#if defined(VW_STAGE_FRAGMENT) && (defined(VW_ENTRY_lens) || defined(VW_ENTRY_lens_dusk))
layout(set = 1, binding = 0) uniform texture2D lens_scene;
layout(set = 1, binding = 1) uniform sampler lens_sampler;
layout(set = 1, binding = 2) uniform DEPTH_TEXTURE lens_depth;

// Depth by texel load, the coordinates clamped to the texture.
float lens_depth_at(vec2 uv) {
#ifdef LENS_DEPTH_MS
    ivec2 size = textureSize(lens_depth);
    return texelFetch(lens_depth, clamp(ivec2(uv * vec2(size)), ivec2(0), size - 1), 0).r;
#else
    ivec2 size = textureSize(lens_depth, 0);
    return texelFetch(lens_depth, clamp(ivec2(uv * vec2(size)), ivec2(0), size - 1), 0).r;
#endif
}

// Reversed depth, infinite far plane, near 0.1 m.
float view_distance(float z) { return 0.1 / max(z, 1e-7); }

float blur_circle(float d) { return min(g.lens.x * abs(1.0 - g.lens.y / d), 0.02); }
// The same circle from the depth itself, without the two divisions (d = 0.1 / max(z, 1e-7)).
float blur_circle_at(float z) { return min(g.lens.x * abs(1.0 - g.lens.y * max(z, 1e-7) * 10.0), 0.02); }

// The depth of field's gather: 24 taps, or fewer on a device that shades in software, where the
// gather would otherwise cost as much as the whole world surface.
layout(constant_id = 5) const int LENS_TAPS = 24;

// Interleaved gradient noise of the pixel position.
float lens_noise(vec2 p) { return fract(52.9829189 * fract(dot(p, vec2(0.06711056, 0.00583715)))); }

vec3 lens_color(vec2 ndc) {
    vec2 uv = ndc * vec2(0.5, -0.5) + 0.5;
#ifdef LENS_AT_SCENE_SIZE
    // The pixel's own texel, where a filtered read would weigh four for it.
    vec4 c = texelFetch(sampler2D(lens_scene, lens_sampler), ivec2(gl_FragCoord.xy), 0);
#else
    vec4 c = textureLod(sampler2D(lens_scene, lens_sampler), uv, 0.0);
#endif
#ifdef LENS_MARKS_EDGES
    // The frame's pixels without their edges smoothed, the edges marked in the depth: the
    // smoothing is then drawn over the marks alone, where a CPU device shades only the blocks of
    // pixels that hold one instead of the filtered reads of every pixel.
    gl_FragDepth = scene_edge_found(lens_scene, lens_sampler, uv, c) ? 1.0 : 0.0;
#else
    if (SCENE_AA) c = scene_edge_aa(lens_scene, lens_sampler, uv, c);
#endif
    // The gatherless lens is drawn only where the frame's gate found nothing to blur or streak:
    // the test below would pass anyway, and a CPU device works out its motion for every pixel.
    if (LENS_TAPS == 0) return scene_linear(c.rgb);
    float z = lens_depth_at(uv);
    float d = view_distance(z);
    vec2 size = vec2(textureSize(lens_scene, 0));
    float aspect = size.x / size.y;
    vec2 motion = vec2(0.0);
    vec4 p = g.inv_view_proj * vec4(ndc, z, 1.0);
    vec4 prev = g.prev_view_proj * vec4(p.xyz / p.w, 1.0);
    if (prev.w > 1e-5) {
        motion = (ndc - prev.xy / prev.w) * vec2(0.5, -0.5) * g.lens.z * c.a;
        float len = length(motion * vec2(aspect, 1.0));
        if (len > 0.06) motion *= 0.06 / len;
    }
    float r = blur_circle(d);
    if (r * size.y < 0.6 && length(motion * vec2(aspect, 1.0)) * size.y < 0.6) return scene_linear(c.rgb);
    float j = lens_noise(gl_FragCoord.xy);
    vec3 sum = c.rgb;
    float weight = 1.0;
    // The taps' golden-angle spiral turned by the pixel's noise: one turn for all of them, so
    // each tap's own angle (a constant once the loop is unrolled) needs no sine of its own.
    vec2 turn = vec2(cos(j * 6.2832), sin(j * 6.2832));
    vec2 across = vec2(1.0 / aspect, 1.0);
    float zc = max(z, 1e-7);
    for (int i = 0; i < LENS_TAPS; ++i) {
        float a = float(i) * 2.39996;
        vec2 spiral = vec2(cos(a), sin(a));
        float reach = sqrt((float(i) + 0.5) / float(LENS_TAPS)) * r;
        vec2 disk = vec2(spiral.x * turn.x - spiral.y * turn.y, spiral.y * turn.x + spiral.x * turn.y) * reach;
        float streak = (float((7 * i) % LENS_TAPS) + j) / float(LENS_TAPS) - 0.5;
        vec2 tuv = uv + motion * streak + disk * across;
        vec4 t = textureLod(sampler2D(lens_scene, lens_sampler), tuv, 0.0);
        float zt = lens_depth_at(tuv);
        float reaches = reach <= blur_circle_at(zt) ? 1.0 : 0.0;
        // A tap in front only counts where its own blur reaches this far; a rider tap does not
        // streak into the moving world unless its own blur reaches here. In front (nearer than
        // 0.95 of this pixel's distance) is a reversed depth above this one's over 0.95.
        float w = zc < 0.95 * max(zt, 1e-7) ? reaches : 1.0;
        w *= 1.0 - (1.0 - t.a) * c.a * (1.0 - reaches);
        sum += t.rgb * w;
        weight += w;
    }
    return scene_linear(sum / weight);
}

#if defined(VW_ENTRY_lens)
void lens() {
    vec4 v = vignette_color(v_ndc);
    o_color = vec4(mix(lens_color(v_ndc), v.rgb, v.a), 1.0);
}
#endif

#if defined(VW_ENTRY_lens_dusk)
void lens_dusk() {
    vec4 v = vignette_glare();
    o_color = vec4(lens_color(v_ndc) * (1.0 - v.a) + v.rgb, 1.0);
}
#endif
#endif
