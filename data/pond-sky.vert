#version 110
// pond-sky.vert: a quad over the whole picture at the far plane (its corners come as -1..1 in x
// and y); hands on the world direction of the view ray through each corner (SkyRay: the camera's
// axes over the projection's scale, so that SkyRay x (x, y, 1) is the ray through x, y).

uniform mat4 SkyRay;

varying vec3 ray;  // world space, not normalised

void main() {
    ray = (SkyRay * vec4(gl_Vertex.xy, 1.0, 0.0)).xyz;
    gl_Position = vec4(gl_Vertex.xy, 0.99999, 1.0);
}
