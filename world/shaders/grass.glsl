// Grass clumps: two crossed cards per clump, grown in as the eye comes near, textured from the
// grass tiles of the foliage atlas (columns 4 to 7 of rows 6 and 7) and lit as photographed twigs.
#if defined(VW_STAGE_VERTEX) && defined(VW_ENTRY_vs_grass)
layout(location = 4) in vec4 i_at;
layout(location = 5) in vec4 i_turn;
layout(location = 6) in vec4 i_tint;

void vs_grass() {
    vec2 a = a_position.z > 0.5 ? vec2(-i_turn.y, i_turn.x) : i_turn.xy;
    vec3 axis = vec3(a.x, 0.0, a.y);
    // Full size within GROW_M, nothing from NEAR_M on (GLSL's smoothstep wants rising edges).
    float grow = clamp((NEAR_M - distance(g.camera_pos.xz, i_at.xz)) / GROW_M, 0.0, 1.0);
    float size = i_at.w * grow * grow * (3.0 - 2.0 * grow);
    vec3 world = i_at.xyz + axis * a_position.x * size + vec3(0.0, (a_position.y - FOOT) * size, 0.0);
    vec3 n = normalize(vec3(0.0, 1.0, 0.0) + axis * a_position.x * 1.5);
    int k = int(floor(i_turn.w + 0.5));
    vec2 tile = vec2(float(4 + 2 * (k / 4) + k % 2), float(6 + (k % 4) / 2));
    const float e = 0.5 / 2048.0;
    vec2 uv = mix(tile / 8.0 + e, (tile + 1.0) / 8.0 - e, a_extra.zw);
    float sky = a_position.y > 0.5 ? 0.95 : 0.5;
    world_vertex(world, n, i_tint.rgb, vec4(15.0 + 0.4 * sky, 1.0 - i_turn.z, uv));
}
#endif
