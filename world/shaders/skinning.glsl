// Dual-quaternion skinning, shared by the rider modules. The pose: 48 bones (real, then dual),
// bind pose to posed; slots 45 to 47 carry the kit.
layout(std140, set = 2, binding = 0) uniform SkinPose {
    vec4 bones[96];
} skin_pose;

const uint TRIM_SLOT = 45u;
const uint BIB_SLOT = 46u;
const uint KIT_SLOT = 47u;

struct DualQuat {
    vec4 real;
    vec4 dual;
};

DualQuat pose_slot(uint i) { return DualQuat(skin_pose.bones[2u * i], skin_pose.bones[2u * i + 1u]); }

vec4 quat_mul(vec4 a, vec4 b) {
    return vec4(a.w * b.xyz + b.w * a.xyz + cross(a.xyz, b.xyz), a.w * b.w - dot(a.xyz, b.xyz));
}

vec3 quat_rotate(vec4 q, vec3 p) { return p + 2.0 * cross(q.xyz, cross(q.xyz, p) + q.w * p); }

#ifdef VW_STAGE_VERTEX
#ifdef VW_SKIN_ALONE
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_color;
layout(location = 3) in vec4 a_extra;
#endif
layout(location = 4) in uvec4 a_joints;
layout(location = 5) in vec4 a_weights;
layout(location = 6) in vec2 a_uv;

DualQuat skin_blend(uvec4 joints, vec4 weights) {
    vec4 reference = skin_pose.bones[2u * joints.x];
    vec4 r = vec4(0.0), d = vec4(0.0);
    for (int i = 0; i < 4; ++i) {
        DualQuat b = pose_slot(joints[i]);
        float w = dot(b.real, reference) < 0.0 ? -weights[i] : weights[i];
        r += w * b.real;
        d += w * b.dual;
    }
    float k = inversesqrt(max(dot(r, r), 1e-8));
    r *= k;
    d *= k;
    d -= r * dot(r, d);
    return DualQuat(r, d);
}

vec3 skin_position(DualQuat q, vec3 p) {
    return quat_rotate(q.real, p) + 2.0 * quat_mul(q.dual, vec4(-q.real.xyz, q.real.w)).xyz;
}
#endif
