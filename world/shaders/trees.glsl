// The tree instances: every model's vertices drawn once per placed tree, impostor cards turned to
// the eye, the crown's own shade from its seven masses and a tone per tree.
#ifdef VW_STAGE_VERTEX
#if defined(VW_ENTRY_vs_tree)
struct TreeMass {
    vec4 c; // centre, density
    vec4 r; // radii
};
layout(std140, set = 3, binding = 0) uniform TreeMasses {
    TreeMass tree_masses[256];
};
layout(location = 4) in vec4 i_at;
layout(location = 5) in vec4 i_turn;
layout(location = 6) in vec4 i_fade;

// Length of the ray o + t d (t ≥ 0) inside the ellipsoid, in units of t.
float tree_chord(vec3 o, vec3 d, vec3 centre, vec3 radii) {
    if (min(radii.x, min(radii.y, radii.z)) <= 0.0) return 0.0;
    vec3 q = (o - centre) / radii, e = d / radii;
    float a = dot(e, e);
    if (a < 1e-12) return 0.0;
    float b = dot(q, e), k = dot(q, q) - 1.0;
    float disc = b * b - a * k;
    if (disc <= 0.0) return 0.0;
    float root = sqrt(disc);
    float t0 = max((-b - root) / a, 0.0), t1 = max((-b + root) / a, 0.0);
    return t1 - t0;
}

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
    float sun = 0.0;
    if (g.sun_dir.y > 0.0) {
        float through = 1.0;
        if (material != 18) {
            vec3 l = g.sun_dir.xyz;
            vec3 d = vec3((c * l.x - s * l.z) / ww, l.y, (s * l.x + c * l.z) / ww) / i_at.w;
            int model = int(floor(i_turn.w));
            float sum = 0.0;
            for (int k = 0; k < 7; ++k) {
                TreeMass tm = tree_masses[7 * model + k];
                sum += tm.c.w * tree_chord(p, d, tm.c.xyz, tm.r.xyz);
            }
            through = exp(-sum);
        }
        sun = through * i_turn.z;
    }
    vec3 colour = a_color;
    if (material == 15 || material == 18) {
        float r = fract(i_turn.w) / 0.9;
        colour *= vec3(0.92 + 0.14 * r, 1.0, 1.06 - 0.14 * r) * (0.9 + 0.2 * fract(7.3 * r));
    }
    world_vertex(world, n, colour, vec4(a_extra.x, 1.0 - sun, a_extra.zw));
    v_fade = i_fade.x;
}
#endif
#endif
