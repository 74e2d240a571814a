// The rider's depth from the sun, for the rider shadow map.
layout(std140, set = 0, binding = 0) uniform ShadowGlobals {
    mat4 view_proj;
    mat4 inv_view_proj;
    mat4 light_view_proj;
} sg;
layout(std140, set = 1, binding = 0) uniform Model {
    mat4 model;
} sm;

#ifdef VW_STAGE_VERTEX
void vs_skin() {
    DualQuat q = skin_blend(a_joints, a_weights);
    vec3 p = skin_position(q, a_position);
    gl_Position = sg.light_view_proj * (sm.model * vec4(p, 1.0));
}
#endif
