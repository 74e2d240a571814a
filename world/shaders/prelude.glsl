// Shared prelude: the per-frame globals, tone mapping, sky colours, noise and the fullscreen triangle.
layout(std140, set = 0, binding = 0) uniform GlobalsBlock {
    mat4 view_proj;
    mat4 inv_view_proj;
    mat4 light_view_proj;
    vec4 camera_pos;
    vec4 sun_dir;
    vec4 sun_color;
    vec4 sky_zenith;
    vec4 sky_horizon;
    vec4 sky_below;
    vec4 ambient_sky;
    vec4 ambient_ground;
    vec4 params;
    vec4 focus;
    vec4 accent;
    vec4 haze;
    vec4 map;
    vec4 flags;
    vec4 sky_glow;
    vec4 sky_mid;
    vec4 moon_dir;
    vec4 lamp;
    vec4 head_pos;
    vec4 head_dir;
    vec4 tail_pos;
    vec4 mist;
    vec4 island;
    vec4 island_axis;
    mat4 prev_view_proj;
    vec4 lens;
    vec4 cover;
    vec4 others[64];
    vec4 cover_far;
} g;

// WGSL's float % truncates; GLSL's mod floors.
float vw_rem(float a, float b) { return a - b * trunc(a / b); }

// The tone map at an exposure of the caller's: a fragment stage may have it from a flat input.
vec3 tonemap_at(vec3 colour, float exposure) {
    vec3 x = colour * exposure;
    return clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

vec3 tonemap(vec3 colour) { return tonemap_at(colour, g.params.y); }

vec3 tonemap_dusk_at(vec3 colour, float exposure) {
    vec3 c = tonemap_at(colour, exposure);
    float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
    float k = 1.0 - l;
    return c + vec3(0.035, 0.012, 0.075) * k * k * k;
}

vec3 tonemap_dusk(vec3 colour) { return tonemap_dusk_at(colour, g.params.y); }

// Whole and quarter powers as products and roots: a CPU device works out every pow() of every sky
// pixel as a logarithm and an exponential, the larger part of the sky's cost there.
float pow_3_4(float x) {
    float r = sqrt(x);
    return r * sqrt(r);
}
float pow_8(float x) {
    float x2 = x * x, x4 = x2 * x2;
    return x4 * x4;
}
float pow_10(float x) {
    float x2 = x * x, x5 = x2 * x2 * x;
    return x5 * x5;
}

vec3 sky_color(vec3 dir) {
    float up = dir.y;
    vec3 c = mix(g.sky_horizon.rgb, g.sky_zenith.rgb, pow_3_4(smoothstep(0.0, 0.7, up)));
    c = mix(c, g.sky_below.rgb, smoothstep(0.0, -0.45, up));
    float s = max(dot(dir, g.sun_dir.xyz), 0.0);
    float s10 = pow_10(s), s30 = s10 * s10 * s10;
    return c + g.sun_color.rgb * (0.18 * s30 * s30 * s30 + 0.07 * s10);
}

vec3 sky_upper(vec3 dir) {
    float up = dir.y;
    float toward = dot(dir, g.sun_dir.xyz) / 2.0 + 0.5;
    vec3 horizon = mix(g.sky_horizon.rgb, g.sky_glow.rgb, toward * toward);
    vec3 band = mix(g.sky_mid.rgb, 0.75 * g.sky_glow.rgb, 0.6 * toward * toward * toward);
    vec3 c = mix(horizon, band, smoothstep(0.0, 0.22, up));
    return mix(c, g.sky_zenith.rgb, smoothstep(0.12, 0.75, up));
}

vec3 sky_color_dusk(vec3 dir) {
    float up = dir.y;
    float toward = dot(dir, g.sun_dir.xyz) / 2.0 + 0.5;
    vec3 c = sky_upper(dir);
    vec3 v = mix(g.sky_below.rgb, 0.45 * g.sky_glow.rgb, 0.6 * toward * toward);
    v = mix(v, 0.75 * g.sky_zenith.rgb, clamp(-0.6 - 1.2 * up, 0.0, 0.8));
    c = mix(c, v, smoothstep(0.0, -0.4, up));
    float s = max(dot(dir, g.sun_dir.xyz), 0.0);
    float s8 = pow_8(s);
    return c + g.sun_color.rgb * (0.22 * pow_8(s8) + 0.12 * s8);
}

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float vnoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 w = 3.0 * f * f - 2.0 * f * f * f;
    float a = hash(i), b = hash(i + vec2(1.0, 0.0)), c = hash(i + vec2(0.0, 1.0)), d = hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, w.x), mix(c, d, w.x), w.y);
}

// The day vignette's colour and amount at a point of the frame.
vec4 vignette_color(vec2 ndc) {
    return vec4(0.02, 0.03, 0.06, smoothstep(0.8, 1.6, length(ndc * vec2(1.0, 0.85))) * 0.32);
}

#ifdef VW_STAGE_FRAGMENT
// The last step of the world pass's fragments where the renderer asks for it (see
// ShaderCompiler::wrap). A frame whose encoded world pass draws all of it (haze.w 1) takes the
// vignette in each fragment: blending it over afterwards would need the sRGB view and a pass of its
// own over half the frame. Neither the switch nor the clear ring inside is a branch: lavapipe
// compiles a shader that branches on its uniforms alone again at each bind, and works out both
// sides of a branch on its fragments' place for every fragment anyway.
vec4 frame_finish_at(vec4 c, vec2 size, float share) {
    vec4 v = vignette_color(gl_FragCoord.xy / size * 2.0 - 1.0);
    c.rgb = mix(c.rgb, v.rgb, v.a * share);
    return c;
}
vec4 frame_finish(vec4 c) { return frame_finish_at(c, g.params.zw, g.haze.w); }
#define VW_FRAGMENT_FINISH frame_finish
#endif

vec2 fullscreen_position(int i) {
    return i == 0 ? vec2(-1.0, -1.0) : (i == 1 ? vec2(3.0, -1.0) : vec2(-1.0, 3.0));
}
