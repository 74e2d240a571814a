// The maize cards' shading, in pieces that the maize cards splice into the leaf pass's world text.
// Each piece runs from its "//@@ name" line to the next one.
//@@ declarations
layout(set = 3, binding = 0) uniform texture2D maize_row;
layout(set = 3, binding = 1) uniform texture2D maize_plants;
layout(set = 3, binding = 2) uniform sampler maize_sampler;

// The painted card at (code, height): a row card (code below 1999, metres along the row + 1000)
// repeats the 5 m row; a plant card (tile + u across the plant + 2000) shows one of four plants.
// Gradients a little sharper than the mips.
vec4 maize_card(float code, float v, vec2 dx, vec2 dy) {
    float y = (3.35 - v) / 3.4;
    if (code < 1999.0) {
        vec2 k = vec2(0.2, -1.0 / 3.4) * 0.8;
        return textureGrad(sampler2D(maize_row, maize_sampler), vec2((code - 1000.0) * 0.2, y), dx * k, dy * k);
    }
    vec2 k = vec2(0.25, -1.0 / 3.4) * 0.8;
    return textureGrad(sampler2D(maize_plants, maize_sampler), vec2((code - 2000.0) * 0.25, y), dx * k, dy * k);
}

// The metres one pixel spans across the line of sight at the fragment.
float maize_pixel(vec3 dp1, vec3 dp2, vec3 v) {
    return max(length(dp1 - v * dot(dp1, v)), length(dp2 - v * dot(dp2, v)));
}

// Far away a row becomes a solid late-summer field with a fringe of tassels on top.
vec4 maize_far(vec4 tile, float code, float v, float px) {
    float far = smoothstep(0.03, 0.11, px);
    if (code >= 1999.0 || far <= 0.0) return tile;
    float u = code - 1000.0;
    float top = 2.75 + 0.3 * vnoise(vec2(1.7 * u, 3.0)) + 0.22 * vnoise(vec2(7.0 * u, 9.0)) - 0.15;
    float body = v < top ? 1.0 : 0.0;
    float fringe = smoothstep(top - 0.5, top - 0.2, v) * (0.65 + 0.35 * vnoise(vec2(23.0 * u, 9.0 * v)));
    float column = 0.88 + 0.24 * vnoise(vec2(3.0 * u, 1.0));
    float shade = mix(0.6, 1.05, smoothstep(0.1, 1.8, v));
    vec3 leaves = mix(vec3(0.17, 0.27, 0.055), tile.rgb * vec3(1.15, 1.2, 0.9), 0.45) * (0.85 + 0.3 * vnoise(vec2(11.0 * u, 5.0 * v)));
    vec3 colour = mix(leaves * column * shade, vec3(0.5, 0.41, 0.17) * column, fringe);
    return mix(tile, vec4(colour, body), far);
}
//@@ branch
else if (kind == 16) {
        // Maize: the painted card, far away the field's own look.
        vec4 tile = maize_card(v_extra.z, v_extra.w, leaf_dx, leaf_dy);
        tile = maize_far(tile, v_extra.z, v_extra.w, maize_pixel(pos_dx, pos_dy, v));
        if (tile.a < 0.2) discard;
        leaf_alpha = smoothstep(0.2, 0.55, tile.a);
        leaf_geo = normalize(cross(pos_dx, pos_dy));
        if (dot(leaf_geo, v) < 0.0) leaf_geo = -leaf_geo;
        albedo = tile.rgb * v_color;
        baked = v_extra.y;
        occlusion = 0.0;
    } else if ((K_TWIG && kind == 15) || (K_IMPOSTOR && kind == 18)) {
//@@ back light
    if (kind == 16) {
        // Sun through the leaves from behind the card.
        c += albedo * vec3(1.05, 1.15, 0.5) * g.sun_color.rgb * max(-dot(leaf_geo, g.sun_dir.xyz), 0.0) * (1.0 - baked) * 0.3;
    }
//@@ sway
    if (kind == 16) {
        // Maize: the tops sway, the feet stay.
        float t = g.params.x;
        float phase = dot(world.xz, vec2(0.21, 0.17));
        float up = clamp((extra.w - 1.0) / 2.3, 0.0, 1.0);
        float sway = (0.03 + 0.04 * (sin(0.7 * t + 0.5 * phase) * 0.5 + 0.5)) * sin(1.3 * t + phase) * up * up;
        world += vec3(sway, 0.0, 0.6 * sway);
    }
