// Dusk glows: additive camera-facing halos of lamps and lit windows, drifting fireflies and lights
// that fade out in map views; depth tested, never written.
#ifdef VW_STAGE_VERTEX
layout(location = 0) in vec4 i_pos_radius;
layout(location = 1) in vec4 i_color_kind;
layout(location = 0) out vec2 v_quad;
layout(location = 1) out vec3 v_glow;

void vs() {
    float t = g.params.x;
    float kind = i_color_kind.w;
    vec3 pos = i_pos_radius.xyz;
    float intensity = 1.0, minimum = 1.4;
    if (abs(kind - 2.0) < 0.5) {
        float phi = hash(pos.xz) * 6.2831853;
        pos += vec3(sin(0.7 * t + phi), 0.4 * sin(1.1 * t + 2.0 * phi), cos(0.55 * t + phi)) * 0.9;
        intensity = smoothstep(0.2, 1.0, sin(1.9 * t + 3.0 * phi)) * (1.0 - g.map.x);
        minimum = 1.0;
    } else if (kind > 2.5) {
        intensity = 1.0 - g.map.x;
    } else if (kind > 0.5) {
        minimum = 1.1;
    }
    vec3 e = pos - g.camera_pos.xyz;
    float dist = max(length(e), 1e-4);
    float pixel = 2.0 * dist * g.head_dir.w / g.params.w;
    float radius = max(i_pos_radius.w, pixel * minimum * 2.5);
    intensity *= clamp(i_pos_radius.w / radius, 0.35, 1.0);
    if (abs(kind - 2.0) < 0.5) intensity *= 1.0 - smoothstep(22.0, 40.0, dist);
    if (kind < 1.5) intensity *= smoothstep(2.0, 9.0, dist);
    // Haze by a factor, not a branch on the globals: lavapipe compiles a shader again on every bind
    // for the values of the globals a branch tests, which cost a CPU device most of a dusk frame.
    float hz = (1.0 - exp(-max(dist - g.haze.x, 0.0) / max(g.haze.y, 1e-3))) * g.haze.z * step(0.5, g.flags.y);
    v_glow = i_color_kind.rgb * intensity * (1.0 - 0.8 * hz);
    vec2 corner = vec2(gl_VertexIndex == 1 || gl_VertexIndex == 2 || gl_VertexIndex == 4 ? 1.0 : -1.0,
                       gl_VertexIndex == 2 || gl_VertexIndex == 4 || gl_VertexIndex == 5 ? 1.0 : -1.0);
    v_quad = corner;
    vec3 dir = e / dist;
    vec3 right = normalize(cross(dir, abs(dir.y) > 0.99 ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0)));
    vec3 up = cross(right, dir);
    // Moved towards the eye so that it is not cut by the surface it sits on; a point when dark.
    vec3 centre = pos - dir * min(radius, dist / 2.0);
    float size = intensity > 0.0 ? radius : 0.0;
    gl_Position = g.view_proj * vec4(centre + (right * corner.x + up * corner.y) * size, 1.0);
}
#endif

#ifdef VW_STAGE_FRAGMENT
layout(location = 0) in vec2 v_quad;
layout(location = 1) in vec3 v_glow;
layout(location = 0) out vec4 o_color;
// Drawn at dusk only, through the target's sRGB view: the world pass's last step is not its own.
#undef VW_FRAGMENT_FINISH

void fs() {
    float r2 = dot(v_quad, v_quad);
    float a = max(1.0 - r2, 0.0);
    float glow = 0.4 * a * a * a * a + 0.9 * (1.0 - smoothstep(0.0, 0.05, r2));
    o_color = vec4(v_glow * glow, 0.0);
}
#endif
