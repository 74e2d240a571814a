// The tree instances: every model's vertices drawn once per placed tree, impostor cards turned to
// the eye, the crown's own shade baked per tree from its seven masses, and a tone per tree.
#ifdef VW_STAGE_VERTEX
#if defined(VW_ENTRY_vs_tree)
// Per vertex of every placed tree, the share of the sun its own crown lets through, baked when the
// world was built; 16-bit fractions two to a word.
layout(std430, set = 3, binding = 0) readonly buffer TreeLight {
    uint tree_light[];
};
layout(location = 4) in vec4 i_at;
layout(location = 5) in vec4 i_turn;
layout(location = 6) in float i_fade;
layout(location = 7) in int i_light; // this tree's first light value less its model's first vertex

void vs_tree() {
    float c = i_turn.x, s = i_turn.y;
    float ww = max(c * c + s * s, 1e-8);
    vec3 p = a_position, nm = a_normal;
    int material = int(floor(a_extra.x));
    if (material == 18) {
        // The card turns about its foot to face the eye; every other tree is mirrored.
        vec3 e = g.camera_pos.xyz - i_at.xyz;
        vec2 f = vec2(c * e.x - s * e.z, s * e.x + c * e.z) / ww;
        f = dot(f, f) > 1e-12 ? normalize(f) : vec2(0.0, 1.0);
        vec2 right = vec2(f.y, -f.x);
        if (fract(7.0 * i_turn.w) > 0.5) right = -right;
        p = vec3(right.x * a_position.x, a_position.y, right.y * a_position.x);
        nm = vec3(right.x * a_normal.x + f.x * a_normal.z, a_normal.y, right.y * a_normal.x + f.y * a_normal.z);
    }
    vec3 world = i_at.xyz + vec3(c * p.x + s * p.z, p.y, -s * p.x + c * p.z) * i_at.w;
    vec3 n = normalize(vec3((c * nm.x + s * nm.z) / ww, nm.y, (-s * nm.x + c * nm.z) / ww));
    // A select, not a branch on the sun alone: lavapipe compiles a shader again on every bind for
    // the values of the globals a branch tests, which cost a CPU device most of a frame in trees.
    float through = 1.0;
    if (material != 18) {
        int k = i_light + gl_VertexIndex;
        through = unpackUnorm2x16(tree_light[k >> 1])[k & 1];
    }
    float sun = g.sun_dir.y > 0.0 ? through * i_turn.z : 0.0;
    vec3 colour = a_color;
    if (material == 15 || material == 18) {
        float r = fract(i_turn.w) / 0.9;
        colour *= vec3(0.92 + 0.14 * r, 1.0, 1.06 - 0.14 * r) * (0.9 + 0.2 * fract(7.3 * r));
    }
    world_vertex(world, n, colour, vec4(a_extra.x, 1.0 - sun, a_extra.zw));
    v_fade_bounce.x = i_fade;
}
#endif
#endif
