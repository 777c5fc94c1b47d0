#version 110
// grain-bake.frag: the wood's colour (woodgrain.frag) at the beam's surface point, written into
// a face of the timber's grain cube map once at start-up.

varying vec3 objPos;

vec3 woodColour(vec3 p);

void main() {
    gl_FragColor = vec4(woodColour(objPos), 1.0);
}
