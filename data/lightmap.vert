#version 110
// lightmap.vert: one light's column for the water's light map: the unit disc (its x and z) stood
// up facing the camera around the light's mirror image under the water (the model-view origin),
// Column.x wide on either side and reaching Column.y up and Column.z down (eye units), longer
// towards the viewer as a light's path on rippled water is; hands the disc-local offset on.

uniform vec4 Column;  // half its width, its reach up and down (eye units); its strength

varying vec2 discPos;  // offset from the mirror image: x across, y up, in the column's reaches

void main() {
    discPos = gl_Vertex.xz;
    vec4 centre = gl_ModelViewMatrix * vec4(0.0, 0.0, 0.0, 1.0);
    float reach = discPos.y > 0.0 ? Column.y : Column.z;
    gl_Position = gl_ProjectionMatrix * (centre + vec4(discPos.x * Column.x, discPos.y * reach, 0.0, 0.0));
}
