// The plain skyline: one fixed sighting, drawn as flat bands of land over the sky.
layout(set = 1, binding = 0) uniform texture2DArray skyline_tex;
layout(set = 1, binding = 1) uniform SkylineFade { vec4 skyline_fade; };

int skyline_n() { return textureSize(skyline_tex, 0).x; }

vec4 skyline_texel(int i, int row, int layer) {
    int n = skyline_n();
    return texelFetch(skyline_tex, ivec3(((i % n) + n) % n, row, layer), 0);
}

// The column before the view's azimuth (clockwise from north) and the fraction towards the next.
vec2 skyline_at(vec3 dir) {
    float az = fract(atan(dir.x, -dir.z) / 6.2831853 + 1.0);
    float x = az * float(skyline_n()) - 0.5;
    return vec2(floor(x), x - floor(x));
}

vec4 skyline_row(vec2 at, int row, int layer) {
    int i = int(at.x);
    return mix(skyline_texel(i, row, layer), skyline_texel(i + 1, row, layer), at.y);
}

vec3 skyline(vec3 dir, vec3 sky) {
    float up = dir.y;
    if (up > 0.2) return sky;
    int layer = int(skyline_fade.x + 0.5);
    vec2 at = skyline_at(dir);
    vec4 tops = skyline_row(at, 0, layer);
    vec4 dist = skyline_row(at, 1, layer);
    float eye = skyline_texel(0, 3, layer).x;
    vec3 haze = mix(g.sky_horizon.rgb, g.sky_zenith.rgb, 0.18);
    float toward = dot(normalize(dir.xz + vec2(1e-5, 0.0)), normalize(g.sun_dir.xz + vec2(1e-5, 0.0)));
    // The slopes facing the eye are lit when the sun is behind it.
    float sunlit = smoothstep(0.4, -0.7, toward);
    vec3 lit = g.sun_color.rgb * (0.04 + 0.16 * sunlit) + g.ambient_sky.rgb * 0.07;
    vec3 forest = vec3(0.03, 0.055, 0.035) + lit * vec3(0.3, 0.42, 0.32);
    vec3 rock = vec3(0.3, 0.29, 0.28) + 1.4 * lit;
    vec3 farmland = vec3(0.14, 0.21, 0.1) + lit * vec3(0.6, 0.8, 0.5);
    vec3 plain = mix(farmland, haze, 0.25 + 0.6 * smoothstep(-0.12, 0.0, up));
    vec3 c = up < 0.0 ? mix(sky, plain, smoothstep(-0.4, -0.25, up)) : sky;
    for (int k = 3; k >= 0; --k) {
        float top = tops[k];
        if (up < top && top > -0.5) {
            float d = dist[k];
            // The earth curving away, with refraction.
            float alt = eye + up * d + d * d / 12742.0 * 0.87;
            vec3 land = mix(forest, rock, smoothstep(1.6, 1.95, alt));
            float air = 1.0 - exp(-d / 60.0);
            c = mix(land, haze, clamp(air + smoothstep(0.0, 0.6, (top - up) * d) * 0.18 * (1.0 - air), 0.0, 0.94));
        }
    }
    return c;
}

// One sighting, nothing to fade between.
vec3 skyline_faded(vec3 dir, vec3 sky) { return skyline(dir, sky); }

float skyline_far(vec3 dir) {
    vec4 tops = skyline_row(skyline_at(dir), 0, int(skyline_fade.x + 0.5));
    return max(tops.z, tops.w);
}

float skyline_near(vec3 dir) {
    vec4 tops = skyline_row(skyline_at(dir), 0, int(skyline_fade.x + 0.5));
    return max(tops.x, tops.y);
}
