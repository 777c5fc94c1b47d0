#version 110
// wagon-trough.vert: the mine cart lit per vertex by the torch (light 0 from the "light.vert"
// library, falloff 1 / (1 + d^2)), with the eye-space reflection vector for the cube map.

varying vec3 reflection;  // eye-space reflection of the view ray (for EnvMap)
varying vec4 torchLight;  // rgb: diffuse torchlight on the side facing the viewer; a: falloff
varying float glint;      // torch highlight, already attenuated

vec3 light0(vec3 ecPos, vec3 n);
float pow24(float x);

void main() {
    vec4 ec = gl_ModelViewMatrix * gl_Vertex;
    vec3 n = normalize(gl_NormalMatrix * gl_Normal);
    vec3 v = normalize(-ec.xyz);
    if (dot(n, v) < 0.0) n = -n;  // light the side that faces the viewer
    vec3 l = gl_LightSource[0].position.xyz - ec.xyz;
    float d2 = dot(l, l);
    torchLight = vec4(light0(ec.xyz, n), 1.0 / (1.0 + d2));
    vec3 h = normalize(l * inversesqrt(max(d2, 1e-6)) + v);
    glint = pow24(max(dot(n, h), 0.0)) * torchLight.a;
    reflection = reflect(-v, n);
    gl_Position = gl_ProjectionMatrix * ec;
}
