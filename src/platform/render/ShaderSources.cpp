/*
 * Holds the GLSL bodies for meshes, sky, shadow map, particles, post-processing and the 2D layer,
 * and joins each with its version line and defines. The stages of a pair are linked by the names
 * and types of their in and out variables, so both must change together. Attribute locations are
 * fixed in the vertex bodies and have to match the vertex buffers bound for the draw. The sky and
 * post passes read no attributes and build their triangle from gl_VertexID.
 */
#include "platform/render/ShaderSources.h"

namespace stuntway::shaders {

std::string WithVersion(std::string_view body, Dialect dialect, std::string_view defines) {
    // GLSL wants the version line before everything else. ES gives fragment floats and
    // sampler2DShadow no default precision, so both are set here for every body.
    std::string out = dialect == Dialect::Desktop33 ? "#version 330 core\n"
                                                    : "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
    // The defines go ahead of the body so that its #ifdef tests see them; each needs its own line.
    out += defines;
    out += body;
    return out;
}

// vShadow drops w without dividing, which holds only while uShadowMatrix is affine, as for a
// parallel sun projection. The cofactor normal is not unit length: with a scale of 2 along x, the
// normal (1, 1, 0) becomes (1, 2, 0), the right direction but longer, so the fragment stage has to
// normalize it.
const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
// Per instance: the model matrix's columns.
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;  // world to shadow-map texture space and depth
uniform vec4 uUvTransform;  // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vShadow;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vShadow = (uShadowMatrix * world).xyz;
    // The cofactor matrix carries normals through any scale, like the inverse transpose up to
    // a factor, for three cross products instead of an inverse.
    // A mirroring model (negative determinant) would flip them: undo that.
    vec3 c0 = aModel0.xyz, c1 = aModel1.xyz, c2 = aModel2.xyz;
    vec3 c12 = cross(c1, c2);
    float mirror = dot(c0, c12) < 0.0 ? -1.0 : 1.0;
    vNormal = mirror * (mat3(c12, cross(c2, c0), cross(c0, c1)) * aNormal);
    vColor = aColor;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProjection * world;
}
)";

// Light is summed first, then emission, and fog covers the result while alpha stays that of the
// base colour. Kind 1 skips the lighting; kind 2 is lit and adds its emission on top. A shadow
// reduces only the diffuse sun term: at strength 0.65 a fully shadowed face keeps 35% of it and
// all its ambient. The factor 12 brings shadows to full strength a twelfth of the map in from its
// edge, and the step drops them beyond depth 1. Linear fog from 60 to 400 is half way at 230; the
// 0.001 floor avoids dividing by zero when start and end meet.
const std::string_view kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vShadow;
uniform int uKind;            // 0 lit, 1 unlit, 2 emissive
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;  // 0: no shadows
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform sampler2D uEmissionMap;
uniform vec3 uEmission;
uniform vec3 uSunDirection;   // direction the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform float uGloss;         // 0 matt .. 1 lacquer
uniform vec3 uSkyColor;       // what glossy faces reflect
uniform int uFogMode;         // 0 off, 1 linear, 2 exponential
uniform vec3 uFogColor;
uniform vec3 uFogParams;      // start, end, density
out vec4 fragColor;
// A program made for one kind of material and one fog has them as constants, and the compiler
// drops the branches they rule out; the general program reads them per draw.
#ifdef KIND
#define KIND_IS(k) (KIND == k)
#else
#define KIND_IS(k) (uKind == k)
#endif
#ifdef FOG
#define FOG_IS(m) (FOG == m)
#else
#define FOG_IS(m) (uFogMode == m)
#endif
void main() {
#ifdef TEXTURED
    vec4 base = uColor * vColor * texture(uMainTex, vUv);
#else
    vec4 base = uColor * vColor;
#endif
    vec3 color = base.rgb;
    if (!KIND_IS(1)) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, -uSunDirection), 0.0);
#ifdef SHADOWED
        {
            // One filtered comparison; the shadow fades out towards the map's edges.
            vec2 edge = min(vShadow.xy, 1.0 - vShadow.xy);
            float reach = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0) * step(vShadow.z, 1.0);
            float lit = texture(uShadowMap, vShadow);
            diffuse *= 1.0 - uShadowStrength * reach * (1.0 - lit);
        }
#endif
        // Ambient from a sky/ground hemisphere keeps faces turned from the sun readable.
        vec3 ambient = uAmbient * mix(0.55, 1.0, n.y * 0.5 + 0.5);
        color = base.rgb * (ambient + uSunColor * diffuse);
#ifdef GLOSSY
        {
            // A sun highlight, and the sky mirrored at grazing angles (Schlick's curve).
            vec3 toEye = normalize(uCamera - vWorld);
            float highlight = pow(max(dot(n, normalize(toEye - uSunDirection)), 0.0), mix(24.0, 160.0, uGloss));
            float grazing = pow(1.0 - max(dot(n, toEye), 0.0), 4.0);
            color += uSunColor * highlight * uGloss * 1.4 + uSkyColor * (0.04 + 0.6 * grazing) * uGloss;
        }
#endif
    }
    if (KIND_IS(2)) color += uEmission * texture(uEmissionMap, vUv).rgb;
    if (!FOG_IS(0)) {
        float distance = length(vWorld - uCamera);
        float fog = FOG_IS(1) ? clamp((distance - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0)
                              : 1.0 - exp(-uFogParams.z * distance);
        color = mix(color, uFogColor, fog);
    }
    fragColor = vec4(color, base.a);
}
)";

// A full-screen triangle; the view ray is rebuilt from the inverse view-projection.
const std::string_view kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vRay = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// SKY_KIND has to come in through the defines, as the body has no fallback for it. uSunDirection
// points towards the sun here, the opposite of the mesh shader's uniform of the same name. Below
// the horizon the ground colour is complete at d.y = -0.25. A sun size of 0.0015 starts the disc
// at a cosine of 0.9985 and makes it solid from 0.99895. Fog is strongest at the horizon, 85%, and
// gone once d.y is 0.25 away from it.
const std::string_view kSkyFragment = R"(
in vec3 vRay;
// SKY_KIND: 0 gradient, 1 night, 2 textured; a program of its own each, so none pays for the
// others' branches.
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uExponent;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform float uSunSize;
uniform float uStarDensity;
uniform float uStarBrightness;
uniform sampler2D uTexture;
uniform vec3 uTint;
uniform int uFogMode;
uniform vec3 uFogColor;
out vec4 fragColor;
float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
    vec3 d = normalize(vRay);
    vec3 color;
    if (SKY_KIND == 2) {
        float u = atan(d.x, d.z) / 6.2831853 + 0.5;
        float v = acos(clamp(d.y, -1.0, 1.0)) / 3.1415927;
        color = texture(uTexture, vec2(u, v)).rgb * uTint;
    } else {
        if (d.y >= 0.0) color = mix(uHorizon, uZenith, pow(d.y, 1.0 / max(uExponent, 0.01)));
        else color = mix(uHorizon, uGround, min(1.0, -d.y * 4.0));
        float sun = dot(d, normalize(uSunDirection));
        float disc = smoothstep(1.0 - uSunSize, 1.0 - uSunSize * 0.7, sun);
        color += uSunColor * (disc + 0.25 * pow(max(sun, 0.0), 64.0));
        if (SKY_KIND == 1 && d.y > 0.0) {
            vec3 cell = floor(d * 180.0);
            float h = hash(cell);
            if (h < uStarDensity) {
                vec3 centre = (cell + 0.5) / 180.0;
                float twinkle = smoothstep(0.006, 0.0, length(d - normalize(centre)));
                color += vec3(twinkle * uStarBrightness * (0.5 + 0.5 * hash(cell + 7.0)));
            }
        }
    }
    // Fogged scenes fade the horizon into the fog colour so distant geometry meets the sky.
    if (uFogMode != 0) color = mix(color, uFogColor, (1.0 - smoothstep(0.0, 0.25, abs(d.y))) * 0.85);
    fragColor = vec4(color, 1.0);
}
)";

// Depth only, for the sun's shadow map: the mesh vertex layout, instanced.
const std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// Depth comes from gl_Position without any shader output, but an ES program still needs a fragment
// stage to link.
const std::string_view kShadowFragment = R"(
void main() {}
)";

// There is no model matrix, so aPosition must already be the quad corner in world space; aCorner
// only tells the fragment stage where in the quad it is.
const std::string_view kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The shape goes into alpha alone and the colour is not multiplied by it, so the blend has to do
// that.
const std::string_view kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = smoothstep(1.0, 0.6, r);
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Vertices 0, 1 and 2 give (0, 0), (2, 0) and (0, 2), which reach from -1 to 3 in clip space. One
// triangle thus covers the screen, and the part left after clipping has vUv from 0 to 1.
const std::string_view kPostVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The lookup blends two blue slices by hand, since the strip is a 2D texture: blue 0.5 becomes
// 7.5, half of slice 7 and half of slice 8. The 0.5 offsets aim at texel centres, so linear
// filtering cannot reach into the neighbouring slice, and the min keeps blue 1.0 on slice 15. The
// vignette comes after the grading, so its colour is not graded; a power of 0.5 mixes in 40% of it
// at the corners.
const std::string_view kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uLookup;     // 256x16 strip: 16 blue slices of 16x16 red/green
uniform float uLookupIntensity;
uniform float uVignettePower;
uniform vec3 uVignetteColor;
out vec4 fragColor;
vec3 lookup(vec3 c) {
    float blue = c.b * 15.0;
    float slice0 = floor(blue);
    float slice1 = min(slice0 + 1.0, 15.0);
    vec2 rg = vec2(c.r * 15.0 + 0.5, c.g * 15.0 + 0.5);
    vec3 a = texture(uLookup, vec2((slice0 * 16.0 + rg.x) / 256.0, rg.y / 16.0)).rgb;
    vec3 b = texture(uLookup, vec2((slice1 * 16.0 + rg.x) / 256.0, rg.y / 16.0)).rgb;
    return mix(a, b, blue - slice0);
}
void main() {
    vec3 color = texture(uScene, vUv).rgb;
    if (uLookupIntensity > 0.0) color = mix(color, lookup(clamp(color, 0.0, 1.0)), uLookupIntensity);
    if (uVignettePower > 0.0) {
        vec2 d = (vUv - 0.5) * 2.0;
        float r2 = dot(d, d) * 0.5;  // 0 at the centre, 1 in the corners
        float v = clamp(uVignettePower * pow(r2, 1.6) * 0.8, 0.0, 1.0);
        color = mix(color, uVignetteColor, v);
    }
    fragColor = vec4(color, 1.0);
}
)";

// Positions are in pixels with y downwards, hence the flipped y: on a 1280 x 720 screen (0, 0)
// goes to (-1, 1) and (640, 180) to (0, 0.5).
const std::string_view kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// In distance-field mode only the texture's alpha is used, as a distance, and the colour comes
// from the vertex. fwidth() measures how much that distance changes per screen pixel, so the edge
// stays about equally soft at any text size: a change of 0.04 gives a band of 0.03 either side of
// uEdge. The 0.002 floor keeps the two smoothstep edges apart where the distance is flat.
const std::string_view kCanvasFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uDistanceField;
uniform float uEdge;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uDistanceField == 1) {
        float d = t.a;
        float w = max(fwidth(d) * 0.75, 0.002);
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(uEdge - w, uEdge + w, d));
    } else {
        fragColor = vColor * t;
    }
}
)";

}  // namespace stuntway::shaders
