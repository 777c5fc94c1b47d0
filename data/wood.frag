#version 110
// wood.frag: the title's wooden box: procedural wood (woodgrain.frag), a little calmer than its
// raw colour, with rounded, varnished edges. Lit by a key light from above and beside the viewer
// in the scene light's colour, a share of the scene's light itself (at the viewer) as the fill,
// the night's cool light from above, and a varnish that shines where it faces either light and
// mirrors the night sky along the edges and on faces turned away (the rim). The front (x = -0.5
// of the box's own space) is planed paler where the labels are burnt in, so that their dark
// letters read. Fog from wood.vert. The tunnel's timber reads the same wood from a baked cube map
// (timber.frag); the pond has its night variant (wood-night.frag).

uniform vec4 LightPosition;  // the scene's light, eye space
uniform vec3 LightColour;    // the scene's light's colour
uniform vec3 DiffuseColor;   // the wood's warm earlywood (woodgrain.frag's)

uniform vec3 Ambient;     // light on the box from everywhere
uniform vec4 KeyLight;    // the key: its direction (eye space, towards it) and strength
uniform vec3 SkyLight;    // the night's light from above, on a face turned straight up
uniform vec3 Rim;         // the night sky as the varnish mirrors it, where it mirrors it whole
uniform vec3 Varnish;     // the varnish: its highlight's strength, its broad sheen's, its
                          // highlight's sharpness (the power of the cosine)
uniform vec3 WoodTone;    // the wood's saturation (1: as woodgrain.frag paints it) and
                          // brightness, and the share of the scene's light that fills
uniform vec3 Bevel;       // the rounded edges' width along x, y, z of the box's own space
uniform vec4 LabelPlate;  // the pale plate on the front: half its length (z) and height (y),
                          // the width of its soft edge (the box's own units), how pale (0..1)

varying vec3 objPos;
varying vec3 ecPos;
varying vec3 ecNormal;
varying float fog;

vec3 woodColour(vec3 p);
vec3 light0(vec3 ecPos, vec3 n);

void main() {
    // The rounded edges: within Bevel of an edge the normal turns towards the neighbouring face,
    // meeting it at 45 degrees on the edge (so the two faces agree there). Where the rounding is
    // narrower than about a pixel it fades out: a far box shows sharp edges, not a flickering
    // line of glints.
    vec3 a = abs(objPos);
    vec3 seen = smoothstep(0.7, 2.0, Bevel / max(fwidth(objPos), 1e-6));
    vec3 bend = seen * smoothstep(0.5 - Bevel, vec3(0.5), a);
    vec3 face = step(vec3(0.4999), a);  // the face's own axis (1), the others (0)
    vec3 objNormal = sign(objPos) * max(bend, face);
    vec3 n = normalize(gl_NormalMatrix * objNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(-ecPos);

    vec3 albedo = woodColour(objPos);
    // The plate under the labels: planed lighter, its rings faded towards pale earlywood.
    vec2 beyond = abs(objPos.zy) - LabelPlate.xy;
    float plate = (1.0 - smoothstep(-LabelPlate.z, 0.0, max(beyond.x, beyond.y)))
                  * step(objPos.x, -0.4999);
    vec3 pale = DiffuseColor * vec3(0.95, 1.2, 1.5) + vec3(0.12, 0.1, 0.08);
    albedo = mix(albedo, mix(albedo, pale, 0.7), plate * LabelPlate.w);
    float grey = dot(albedo, vec3(0.2126, 0.7152, 0.0722));
    albedo = mix(vec3(grey), albedo, WoodTone.x) * WoodTone.y;

    vec3 key = normalize(KeyLight.xyz);
    float up = 0.5 + 0.5 * n.y;
    vec3 light = Ambient + KeyLight.w * max(dot(n, key), 0.0) * LightColour
                 + WoodTone.z * light0(ecPos, n) + SkyLight * up * up;
    vec3 colour = albedo * light;

    // The varnish: a highlight and a broad sheen from the key, a smaller one from the fill, and
    // the night sky it mirrors, more of it the more the surface turns away (Schlick's Fresnel,
    // from 4 %).
    vec3 l = normalize(LightPosition.xyz - ecPos * LightPosition.w);
    float nk = max(dot(n, normalize(key + v)), 0.0);
    float nl = max(dot(n, normalize(l + v)), 0.0);
    float gloss = Varnish.x * (pow(nk, Varnish.z) + WoodTone.z * pow(nl, Varnish.z))
                  + Varnish.y * nk * nk * nk * nk;
    float turned = 1.0 - max(dot(n, v), 0.0);
    float fresnel = 0.04 + 0.96 * turned * turned * turned * turned * turned;
    vec3 mirrored = reflect(-v, n);
    vec3 sky = Rim * smoothstep(-0.3, 0.7, mirrored.y);
    colour += gloss * LightColour * vec3(1.0, 0.93, 0.8) + fresnel * sky;
    gl_FragColor = vec4(colour * fog, 1.0);
}
