#version 110
// pond-sky.frag: the night sky behind the pond (nightsky.vert) along the view ray.

varying vec3 ray;

vec3 nightSky(vec3 direction);

void main() {
    gl_FragColor = vec4(nightSky(ray), 1.0);
}
