/*
 * Builds a themed demo scene and its HUD from generated meshes, textures and sprites. BuildWorld
 * first makes an Era, the materials of the chosen theme, and in doing so also writes sky, fog and
 * ambient light into the current RenderSettings. Road, props and car are then built with that Era.
 * The road, car and camera positions all come from one path function, which is what keeps them
 * lined up. AddHud is independent of the world and needs only a canvas and a theme.
 */
#include "demo/DemoScene.h"

#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Noise.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessSettings.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteArt.h"

namespace stuntway::demo {

namespace {
// Half of the 12 unit wide driving surface. Kerbs, deck and rails are all measured outwards from
// this edge.
constexpr float kRoadHalfWidth = 6.0f;
// Road height at z = 0, and also the length of the pillars.
constexpr float kDeckHeight = 8.0f;

// The product is translate * rotate * scale, so a point is scaled along the mesh's own axes first,
// then turned about y, then moved. Scaling last would skew turned meshes.
glm::mat4 At(glm::vec3 position, float yawDegrees = 0.0f, glm::vec3 scale = glm::vec3(1.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

// Returns a reference so that a caller can go on setting up the object, as BuildWorld does with
// the car; the road and props ignore it.
SceneObject& Place(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                   glm::vec3 position = glm::vec3(0.0f)) {
    SceneObject& object = SceneObject::Create(name);
    object.SetPosition(position);
    object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

// The road's centre line: a gentle S-curve that climbs a little.
std::vector<PathPoint> RoadPath() {
    std::vector<PathPoint> path;
    // Gives 61 points, 5 units apart, from z = -20 to z = 280.
    for (int i = 0; i <= 60; ++i) {
        const float z = -20.0f + static_cast<float>(i) * 5.0f;
        // Sways 14 units either way around x = -2. BuildProps repeats the same sine so the scenery
        // follows the bend.
        const float x = 14.0f * std::sin(z * 0.018f) - 2.0f;
        // The sideways part of the up vector, at most 0.08, which tilts the road by about 4.6
        // degrees.
        const float bank = -0.08f * std::cos(z * 0.018f);
        // The height rises by 0.02 per unit of z, from 7.6 at the start to 13.6 at the end. The up
        // vector is normalised because the sideways part makes it longer than 1.
        path.push_back({{x, kDeckHeight + z * 0.02f, z}, glm::normalize(glm::vec3(bank, 1.0f, 0.0f))});
    }
    return path;
}

// The look of one theme. Materials are shared by pointer, so the deck and the pillars use the same
// one. The car's paint is a plain colour because CarMesh bakes it into the vertices.
struct Era {
    glm::vec4 carPaint;
    std::shared_ptr<Material> road, kerb, deck, rail, propA, propB, ground;
};

// Besides returning materials, this changes the current RenderSettings. Each case must fill every
// member: the switch has no default, so a new theme without a case would come back with null
// materials.
Era MakeEra(ThemeId theme) {
    Era e;
    // Shorthand for a lit material of one colour; textures are added to it afterwards where
    // needed.
    auto lit = [](glm::vec4 c) { return Material::Make(ShaderKind::Lit, c); };
    switch (theme) {
        case ThemeId::Present: {
            e.carPaint = {0.9f, 0.25f, 0.1f, 1.0f};
            e.road = lit(glm::vec4(1.0f));
            e.road->SetMainTexture(ProceduralTextures::Asphalt(2));
            e.kerb = lit(glm::vec4(1.0f));
            e.kerb->SetMainTexture(ProceduralTextures::Stripes({0.85f, 0.1f, 0.1f}, {0.95f, 0.95f, 0.95f}, 1));
            e.kerb->SetTextureScale({1.0f, 0.25f});
            e.deck = lit(glm::vec4(1.0f));
            e.deck->SetMainTexture(ProceduralTextures::Concrete());
            e.deck->SetTextureScale({0.1f, 0.1f});
            e.rail = lit({0.75f, 0.78f, 0.8f, 1.0f});
            e.propA = lit(glm::vec4(1.0f));
            e.propA->SetMainTexture(ProceduralTextures::Facade({0.78f, 0.74f, 0.68f}, {0.25f, 0.4f, 0.55f}));
            e.propA->SetTextureScale({0.125f, 0.125f});
            e.propB = lit({0.25f, 0.6f, 0.25f, 1.0f});
            e.ground = lit({0.36f, 0.55f, 0.3f, 1.0f});
            auto& rs = RenderSettings::Current();
            rs.sky = SkyMaterial::MakeGradient({0.18f, 0.42f, 0.85f}, {0.72f, 0.85f, 0.97f}, {0.4f, 0.45f, 0.4f});
            // The fog colour is close to the gradient's second colour, so far geometry fades
            // towards a tone the sky also has. Change the two together.
            rs.fog = {.mode = FogMode::Linear, .color = {0.72f, 0.84f, 0.95f}, .start = 80.0f, .end = 420.0f};
            rs.ambient = {0.42f, 0.46f, 0.55f};
            break;
        }
        case ThemeId::PostApocalyptic: {
            e.carPaint = {0.42f, 0.48f, 0.26f, 1.0f};
            e.road = lit({0.85f, 0.8f, 0.72f, 1.0f});
            e.road->SetMainTexture(ProceduralTextures::Asphalt(1, {0.8f, 0.7f, 0.35f}, 7));
            e.kerb = lit(glm::vec4(1.0f));
            e.kerb->SetMainTexture(ProceduralTextures::Stripes({0.75f, 0.55f, 0.1f}, {0.15f, 0.13f, 0.1f}, 1));
            e.kerb->SetTextureScale({1.0f, 0.25f});
            e.deck = lit(glm::vec4(1.0f));
            e.deck->SetMainTexture(ProceduralTextures::Rust());
            e.deck->SetTextureScale({0.15f, 0.15f});
            e.rail = lit(glm::vec4(1.0f));
            e.rail->SetMainTexture(ProceduralTextures::Rust(11));
            e.propA = lit(glm::vec4(1.0f));
            e.propA->SetMainTexture(ProceduralTextures::Rust(5));
            e.propA->SetTextureScale({0.1f, 0.1f});
            e.propB = lit({0.42f, 0.45f, 0.25f, 1.0f});
            e.ground = lit({0.6f, 0.5f, 0.36f, 1.0f});
            auto& rs = RenderSettings::Current();
            rs.sky = SkyMaterial::MakeGradient({0.55f, 0.5f, 0.42f}, {0.85f, 0.68f, 0.45f}, {0.45f, 0.38f, 0.3f});
            // These adjust the sky object made just above, so they must follow the assignment.
            // They are separate from the Light that BuildWorld creates, which has its own colour
            // and angles.
            rs.sky->sunColor = {1.0f, 0.7f, 0.4f};
            rs.sky->sunDirection = {-0.4f, 0.25f, 1.0f};
            // Assigning a whole new fog value puts the members not listed here back to their
            // defaults, so no distances from a theme built earlier stay behind.
            rs.fog = {.mode = FogMode::Exponential, .color = {0.78f, 0.64f, 0.46f}, .density = 0.006f};
            rs.ambient = {0.5f, 0.42f, 0.34f};
            break;
        }
        case ThemeId::Future: {
            e.carPaint = {0.78f, 0.82f, 0.92f, 1.0f};
            e.road = Material::Make(ShaderKind::Emissive, {0.3f, 0.3f, 0.4f, 1.0f});
            // One grid texture serves as both main and emission map, so the glowing lines fall
            // exactly on the drawn ones.
            auto grid = ProceduralTextures::NeonGrid({0.1f, 0.85f, 1.0f});
            e.road->SetMainTexture(grid);
            e.road->SetTexture(kEmissionMap, grid);
            e.road->SetEmissionColor({0.8f, 0.8f, 0.8f});
            e.road->SetTextureScale({0.25f, 0.25f});
            e.kerb = Material::Make(ShaderKind::Emissive, {0.2f, 0.05f, 0.2f, 1.0f});
            e.kerb->SetEmissionColor({1.0f, 0.15f, 0.85f});
            e.deck = lit(glm::vec4(1.0f));
            e.deck->SetMainTexture(ProceduralTextures::MetalPanels({0.25f, 0.27f, 0.35f}));
            e.deck->SetTextureScale({0.2f, 0.2f});
            e.rail = Material::Make(ShaderKind::Emissive, {0.1f, 0.1f, 0.15f, 1.0f});
            e.rail->SetEmissionColor({0.1f, 0.9f, 1.0f});
            e.propA = Material::Make(ShaderKind::Emissive, {0.12f, 0.12f, 0.2f, 1.0f});
            e.propA->SetMainTexture(ProceduralTextures::MetalPanels({0.3f, 0.3f, 0.42f}));
            // The emission map differs from the main map here: the block shows metal panels and
            // the grid is added as glow only.
            e.propA->SetTexture(kEmissionMap, ProceduralTextures::NeonGrid({1.0f, 0.2f, 0.8f}, 2));
            e.propA->SetEmissionColor({1.0f, 1.0f, 1.0f});
            e.propA->SetTextureScale({0.1f, 0.1f});
            e.propB = Material::Make(ShaderKind::Emissive, {0.1f, 0.1f, 0.1f, 1.0f});
            e.propB->SetEmissionColor({0.1f, 0.9f, 1.0f});
            e.ground = Material::Make(ShaderKind::Emissive, {0.03f, 0.03f, 0.06f, 1.0f});
            e.ground->SetTexture(kEmissionMap, ProceduralTextures::NeonGrid({0.6f, 0.1f, 0.9f}, 4));
            e.ground->SetEmissionColor({0.6f, 0.6f, 0.6f});
            e.ground->SetTextureScale({0.02f, 0.02f});
            auto& rs = RenderSettings::Current();
            rs.sky = SkyMaterial::MakeTextured(ProceduralTextures::FutureSky());
            rs.fog = {.mode = FogMode::Exponential, .color = {0.2f, 0.05f, 0.25f}, .density = 0.004f};
            rs.ambient = {0.3f, 0.28f, 0.45f};
            break;
        }
    }
    return e;
}

// Sweeps several cross-sections along the same path, so neighbouring pieces meet without gaps as
// long as their profiles share edge points: road and kerbs at w, kerbs and deck at w + 0.6.
// Changing one of these offsets means changing its partner.
void BuildRoad(const Era& era) {
    const std::vector<PathPoint> path = RoadPath();
    const float w = kRoadHalfWidth;
    // Listed from left to right. With only two points the result is a flat strip without
    // thickness.
    const std::array<ProfilePoint, 2> top{{{{-w, 0.0f}}, {{w, 0.0f}}}};
    // Kerbs and deck are traced clockwise around the solid so their faces point outwards.
    const std::array<ProfilePoint, 4> leftKerb{{{{-w - 0.6f, 0.0f}}, {{-w - 0.6f, 0.25f}}, {{-w, 0.12f}}, {{-w, 0.0f}}}};
    // The left kerb mirrored. The points are listed in reverse as well, because mirroring alone
    // would turn the winding round and make the faces point inwards.
    const std::array<ProfilePoint, 4> rightKerb{{{{w, 0.0f}}, {{w, 0.12f}}, {{w + 0.6f, 0.25f}}, {{w + 0.6f, 0.0f}}}};
    // With w = 6 the deck is 13.2 wide at road level and narrows to 12.4 at 1.4 below it.
    const std::array<ProfilePoint, 4> deck{{{{w + 0.6f, 0.0f}}, {{w + 0.2f, -1.4f}}, {{-w - 0.2f, -1.4f}}, {{-w - 0.6f, 0.0f}}}};
    auto road = MeshBuilder::Extrude(top, path);
    // The asphalt tile spans the road's width; lengthwise it repeats every road width too.
    for (glm::vec2& uv : road->uvs) uv /= 2.0f * w;
    // The UVs are rescaled before this; a value of 12, the full road width, has become 1.
    Place("Road", road, era.road);
    // Both sides are merged into one mesh, so the kerbs need a single object and material.
    std::vector<MeshPart> kerbs{{MeshBuilder::Extrude(leftKerb, path)}, {MeshBuilder::Extrude(rightKerb, path)}};
    Place("Kerbs", MeshBuilder::Merge(kerbs), era.kerb);
    // Open at the top: the road surface covers it.
    Place("Deck", MeshBuilder::Extrude(deck, path), era.deck);

    // Rails and pillars every few path points.
    std::vector<MeshPart> rails;
    // One mesh serves for all posts; each part brings its own transform. A post is 0.9 tall and
    // centred 0.7 above the road, so it runs from 0.25, the kerb's outer top edge, to 1.15, the
    // top of the bar.
    auto post = MeshBuilder::Box({0.15f, 0.9f, 0.15f});
    // Every second path point gives 31 pairs of posts, 10 units apart in z.
    for (std::size_t i = 0; i < path.size(); i += 2) {
        for (float side : {-1.0f, 1.0f}) {
            rails.push_back({post, At(path[i].position + glm::vec3(side * (w + 0.45f), 0.7f, 0.0f))});
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        // Only the centre is multiplied by side, not the 0.08 half width. Both bars therefore list
        // their points in the same turning direction: x runs from 6.47 to 6.63 on the right and
        // from -6.63 to -6.47 on the left.
        const std::array<ProfilePoint, 4> bar{{{{side * (w + 0.55f) - 0.08f, 0.95f}},
                                               {{side * (w + 0.55f) - 0.08f, 1.15f}},
                                               {{side * (w + 0.55f) + 0.08f, 1.15f}},
                                               {{side * (w + 0.55f) + 0.08f, 0.95f}}}};
        rails.push_back({MeshBuilder::Extrude(bar, path, true)});
    }
    Place("Rails", MeshBuilder::Merge(rails), era.rail);
    std::vector<MeshPart> pillars;
    auto pillar = MeshBuilder::Cylinder(0.9f, kDeckHeight, 8);
    for (std::size_t i = 4; i < path.size(); i += 8) {
        // A pillar stands on its origin and is 8 long, so its top ends 1.2 below the road. The
        // deck's underside is at 1.4, and the overlap of 0.2 hides the joint.
        pillars.push_back({pillar, At(path[i].position - glm::vec3(0, kDeckHeight + 1.2f, 0))});
    }
    Place("Pillars", MeshBuilder::Merge(pillars), era.deck);
}

// Scatters scenery on both sides of the road and gathers it into two meshes, large blocks and
// small details, so each needs just one object and material.
void BuildProps(ThemeId theme, const Era& era) {
    // The seed depends on the theme alone, so each theme has its own arrangement.
    const Noise noise(static_cast<std::uint32_t>(theme) + 21u);
    Place("Ground", MeshBuilder::Plane({1200.0f, 1200.0f}), era.ground, {0.0f, -0.5f, 150.0f});
    std::vector<MeshPart> blocks;
    std::vector<MeshPart> details;
    for (int i = 0; i < 60; ++i) {
        // Even numbers go left and odd ones right, while i / 2 below gives both the same row. The
        // 30 rows run from z = -10 to z = 309.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float z = static_cast<float>(i / 2) * 11.0f - 10.0f;
        // The second argument of Hash separates the draws, so position, height, width and yaw of
        // one block differ. A hash of 0.5 throughout gives a block 50 units to the side before the
        // bend is added, 27.5 high, 10 wide and not turned.
        const float x = side * (30.0f + 40.0f * noise.Hash(i, 1)) + 14.0f * std::sin(z * 0.018f);
        const float height = 10.0f + 35.0f * noise.Hash(i, 2);
        const float width = 6.0f + 8.0f * noise.Hash(i, 3);
        const float yaw = 30.0f * (noise.Hash(i, 4) - 0.5f);
        // Every third item becomes a tower. As the sides alternate, towers do too: item 0 is on
        // the left, item 3 on the right.
        if (theme == ThemeId::PostApocalyptic && i % 3 == 0) {
            // Rusted lattice towers: a tapering frame of boxes.
            for (int level = 0; level < 5; ++level) {
                const float y = static_cast<float>(level) * height * 0.2f;
                // Widths shrink level by level: 1, 0.85, 0.7, 0.55 and 0.4 of the base.
                const float s = 1.0f - static_cast<float>(level) * 0.15f;
                // The slab caps its level, and the four corner posts below it are centred at half
                // the level's height. For a height of 30, each level is 6 tall.
                blocks.push_back({MeshBuilder::Box({width * s, 0.6f, width * s}), At({x, y + height * 0.2f, z}, yaw)});
                for (float cx : {-0.5f, 0.5f}) {
                    for (float cz : {-0.5f, 0.5f}) {
                        blocks.push_back({MeshBuilder::Box({0.5f, height * 0.2f, 0.5f}),
                                          At({x + cx * width * s, y + height * 0.1f, z + cz * width * s}, yaw)});
                    }
                }
            }
            // A tower takes the place of both the plain block and the wreck beside it.
            continue;
        }
        // Boxes are centred on their origin, so lifting by half the height puts the base at y = 0.
        blocks.push_back({MeshBuilder::Box({width, height, width}), At({x, height * 0.5f, z}, yaw)});
        if (theme == ThemeId::Present) {
            auto trunk = MeshBuilder::Cylinder(0.3f, 2.0f, 6);
            auto crown = MeshBuilder::Cone(2.2f, 0.0f, 5.0f, 7);
            // Subtracting side moves the tree towards the road: a block 10 wide at x = 50 gets its
            // tree at x = 41.
            const float tx = x - side * (width * 0.5f + 4.0f);
            // The crown is raised by 2, the height of the trunk, so it sits on top of it.
            details.push_back({crown, At({tx, 2.0f, z + 3.0f})});
            details.push_back({trunk, At({tx, 0.0f, z + 3.0f})});
        } else if (theme == ThemeId::PostApocalyptic) {
            // Wrecks reuse the car mesh in a rusty colour, 9 units nearer the road. Tripling the
            // yaw makes them lie more unevenly than the blocks.
            details.push_back({CarMesh({0.5f, 0.3f, 0.2f, 1.0f}), At({x - side * 9.0f, 0.0f, z}, yaw * 3.0f + 70.0f)});
        } else {
            // Bands at the roof and at half height are 5 percent wider than the block, so on a
            // width of 10 they stand out 0.25 on each side. At equal width the middle one would be
            // hidden in the walls.
            details.push_back({MeshBuilder::Box({width * 1.05f, 0.4f, width * 1.05f}), At({x, height + 0.2f, z}, yaw)});
            details.push_back({MeshBuilder::Box({width * 1.05f, 0.3f, width * 1.05f}), At({x, height * 0.5f, z}, yaw)});
        }
    }
    Place("Blocks", MeshBuilder::Merge(blocks), era.propA);
    Place("Details", MeshBuilder::Merge(details), era.propB);
}
}  // namespace

// Colours the parts by vertex and merges them, so the whole car is one mesh that works with one
// plain material. The front faces +z, the wheels touch y = 0, and the origin lies on the ground
// under the middle of the body.
std::shared_ptr<Mesh> CarMesh(glm::vec4 paint) {
    auto body = MeshBuilder::Box({1.9f, 0.55f, 4.2f});
    auto cabin = MeshBuilder::Box({1.6f, 0.5f, 2.0f});
    auto hood = MeshBuilder::Wedge({1.88f, 0.2f, 1.2f});
    // Scaled below to 1.62 wide against the cabin's 1.6, so the glass shows 0.01 outside each side
    // wall. It is lower than the cabin, which leaves painted strips above and below the windows.
    auto glass = MeshBuilder::Box({1.5f, 0.42f, 1.9f});
    auto wheel = MeshBuilder::Cylinder(0.38f, 0.3f, 10);
    auto spoiler = MeshBuilder::Box({1.8f, 0.08f, 0.35f});
    auto light = MeshBuilder::Box({0.4f, 0.12f, 0.05f});
    // Spans 0.84 to 1.16 in height, from just inside the body, whose top is at 0.895, to the
    // underside of the spoiler.
    auto strut = MeshBuilder::Box({0.08f, 0.32f, 0.12f});
    strut->SetColor({0.1f, 0.1f, 0.12f, 1.0f});
    body->SetColor(paint);
    // Slightly darker than the body so the two can be told apart; alpha is kept.
    cabin->SetColor(paint * glm::vec4(0.9f, 0.9f, 0.9f, 1.0f));
    hood->SetColor(paint);
    glass->SetColor({0.12f, 0.16f, 0.22f, 1.0f});
    wheel->SetColor({0.08f, 0.08f, 0.09f, 1.0f});
    spoiler->SetColor({0.1f, 0.1f, 0.12f, 1.0f});
    std::vector<MeshPart> parts{
        {body, At({0.0f, 0.62f, 0.0f})},
        {hood, glm::rotate(At({0.0f, 0.9f, 1.35f}), glm::radians(180.0f), glm::vec3(0, 1, 0))},
        {cabin, At({0.0f, 1.12f, -0.35f})},
        {glass, At({0.0f, 1.14f, -0.3f}, 0.0f, {1.08f, 0.9f, 1.04f})},
        {spoiler, At({0.0f, 1.2f, -1.95f})},
        {strut, At({-0.6f, 1.0f, -1.95f})},
        {strut, At({0.6f, 1.0f, -1.95f})},
    };
    // Wheel centres are at the wheel's radius, 0.38, above the ground. With a width of 0.3 they
    // reach x = 1.0, which is 0.05 outside the body.
    for (float x : {-0.85f, 0.85f}) {
        for (float z : {-1.35f, 1.35f}) {
            // The cylinder stands on y = 0: centre it, then lay its axis along x.
            parts.push_back({wheel, glm::rotate(At({x, 0.38f, z}), glm::radians(90.0f), glm::vec3(0, 0, 1)) *
                                        glm::translate(glm::mat4(1.0f), {0.0f, -0.15f, 0.0f})});
        }
    }
    // A real copy is needed for the front lights, while tail only renames the light mesh. Merge
    // reads the colours at the end, so with one shared mesh the second SetColor would paint all
    // four lights alike.
    auto front = std::make_shared<Mesh>(*light);
    auto tail = light;
    tail->SetColor({1.0f, 0.1f, 0.1f, 1.0f});
    front->SetColor({1.0f, 1.0f, 0.85f, 1.0f});
    for (float x : {-0.65f, 0.65f}) {
        // The body ends at z = 2.1 either way, so lights centred at 2.11 stick out a little and
        // are not swallowed by it.
        parts.push_back({tail, At({x, 0.75f, -2.11f})});
        parts.push_back({front, At({x, 0.75f, 2.11f})});
    }
    return MeshBuilder::Merge(parts);
}

// Builds the whole scene and returns the camera's object. MakeEra has to run first, since the
// road, the props and the car's paint come from it.
SceneObject& BuildWorld(ThemeId theme) {
    const Era era = MakeEra(theme);
    BuildRoad(era);
    BuildProps(theme, era);

    SceneObject& sun = SceneObject::Create("Sun");
    sun.SetLocalEuler({50.0f, theme == ThemeId::PostApocalyptic ? 200.0f : 150.0f, 0.0f});
    Light& light = sun.AddComponent<Light>();
    // Present has no line here and keeps the Light's default colour.
    if (theme == ThemeId::PostApocalyptic) light.SetColor({1.0f, 0.8f, 0.6f});
    if (theme == ThemeId::Future) light.SetColor({0.6f, 0.6f, 0.9f});

    // RoadPath has no state, so this second call gives the very points the road was built from.
    const std::vector<PathPoint> path = RoadPath();
    // Point 6 lies at z = 10 and height 8.2. The car is set 1.8 to the side of the centre line,
    // well within the half width of 6.
    const glm::vec3 carAt = path[6].position + glm::vec3(1.8f, 0.0f, 0.0f);
    const glm::vec3 ahead = path[8].position + glm::vec3(1.8f, 0.0f, 0.0f);
    SceneObject& car = Place("Car", CarMesh(era.carPaint), Material::Make(ShaderKind::Lit), carAt);
    // The target takes the car's own height, so the car turns to follow the road but stays level
    // although the road climbs.
    car.LookAt(glm::vec3(ahead.x, carAt.y, ahead.z));
    // A child of the car, so the offset below is in the car's space: 0.1 behind the rear of the
    // body, and turned round to face backwards.
    SceneObject& exhaust = SceneObject::Create("Exhaust", &car);
    exhaust.SetLocalPosition({0.5f, 0.45f, -2.2f});
    exhaust.SetLocalEuler({0.0f, 180.0f, 0.0f});
    auto& smoke = exhaust.AddComponent<ParticleSystem>(ParticlePreset::Exhaust);
    smoke.Play();

    SceneObject& cameraObject = SceneObject::Create("MainCamera");
    cameraObject.SetTag("MainCamera");
    // The offsets are along world axes, not the car's: 8.5 back, 3.2 up and 1 to the side. The
    // view is aimed at a point 6 ahead of the car, which leaves the car in the near part of the
    // picture.
    cameraObject.SetPosition(carAt + glm::vec3(-1.0f, 3.2f, -8.5f));
    cameraObject.LookAt(carAt + glm::vec3(0.0f, 1.0f, 6.0f));
    cameraObject.AddComponent<Camera>().SetFieldOfView(62.0f);

    auto& post = SceneObject::Create("PostProcess").AddComponent<PostProcessSettings>();
    post.SetVignettePower(0.6f);
    // The wasteland is graded strongly warm, the future cool, and the present just slightly warm.
    const float warmth = theme == ThemeId::PostApocalyptic ? 0.8f : theme == ThemeId::Future ? -0.4f : 0.15f;
    post.SetColorLookup(PostProcessSettings::MakeColorLookup(warmth, theme == ThemeId::PostApocalyptic ? 0.75f : 1.15f, 1.08f));
    post.SetColorLookupIntensity(1.0f);
    return cameraObject;
}

// Builds the atlas once and registers a painter that lays out the HUD on each call. The level,
// time, coins and speed are fixed sample values.
Subscription AddHud(Canvas2D& canvas, ThemeId themeId) {
    const ColorTheme& theme = ColorTheme::Get(themeId);
    auto atlas = std::make_shared<SpriteAtlas>(SpriteArt::BuildAtlas(theme));
    // The atlas is captured by shared pointer and lives as long as the painter. The theme is
    // captured by reference, so it must outlive the painter.
    return canvas.AddPainter(0, [atlas, &theme](DrawList2D& list) {
        const Screen& screen = Screen::Main();
        // Size is read on every paint, and all positions are measured from an edge or the centre,
        // so the layout follows a resized window.
        const float w = static_cast<float>(screen.Width());
        const float h = static_cast<float>(screen.Height());
        namespace names = sprite_names;
        const auto bold = Font::Bold();
        // Top bar: level, timer and coins.
        list.AddImage({.sprite = atlas->Find(names::kPanel), .rect = {w * 0.5f - 230.0f, 16.0f, 460.0f, 84.0f}});
        list.AddText({.text = "LEVEL 3", .font = bold, .size = 22.0f, .color = theme.textDim, .align = TextAlign::Center,
                      .rect = {w * 0.5f - 230.0f, 24.0f, 460.0f, 26.0f}});
        list.AddText({.text = "00:42.3", .font = bold, .size = 40.0f, .color = theme.text, .align = TextAlign::Center,
                      .rect = {w * 0.5f - 230.0f, 48.0f, 460.0f, 44.0f}});
        // The right-hand group is placed from the right edge: the panel ends at w - 86, leaving 10
        // before the pause button, which ends 16 from the edge.
        list.AddImage({.sprite = atlas->Find(names::kPanel), .rect = {w - 236.0f, 16.0f, 150.0f, 60.0f}});
        list.AddImage({.sprite = atlas->Find(names::kCoin), .rect = {w - 228.0f, 22.0f, 48.0f, 48.0f}});
        list.AddText({.text = "1 250", .font = bold, .size = 28.0f, .color = theme.text, .align = TextAlign::Right,
                      .verticalAlign = TextVerticalAlign::Middle, .rect = {w - 180.0f, 16.0f, 84.0f, 60.0f}});
        list.AddImage({.sprite = atlas->Find(names::kButton), .rect = {w - 76.0f, 16.0f, 60.0f, 60.0f}});
        // A 48 px icon in a 60 px button is inset by 6 on each side. Each button is added before
        // its icon so that the icon ends up on top.
        list.AddImage({.sprite = atlas->Find(names::kPause), .rect = {w - 70.0f, 22.0f, 48.0f, 48.0f}});
        list.AddImage({.sprite = atlas->Find(names::kButton), .rect = {16.0f, 16.0f, 60.0f, 60.0f}});
        list.AddImage({.sprite = atlas->Find(names::kCamera), .rect = {22.0f, 22.0f, 48.0f, 48.0f}});
        list.AddImage({.sprite = atlas->Find(names::kButton), .rect = {84.0f, 16.0f, 60.0f, 60.0f}});
        list.AddImage({.sprite = atlas->Find(names::kReset), .rect = {90.0f, 22.0f, 48.0f, 48.0f}});
        // Driving controls.
        list.AddImage({.sprite = atlas->Find(names::kSteeringWheel), .rect = {40.0f, h - 230.0f, 190.0f, 190.0f},
                       .rotationDegrees = -18.0f});
        list.AddImage({.sprite = atlas->Find(names::kPedalBrake), .rect = {w - 330.0f, h - 170.0f, 130.0f, 130.0f}});
        list.AddImage({.sprite = atlas->Find(names::kPedalGas), .rect = {w - 180.0f, h - 200.0f, 160.0f, 160.0f}});
        // Nitro gauge: flame icon, a bar with a horizontal fill, and a radial ring.
        const Rect2D bar{w * 0.5f - 160.0f, h - 60.0f, 320.0f, 30.0f};
        // The bar sprite is white, so tinting makes it a half transparent black track. The same
        // rectangle is then filled to 0.65, covering 208 of its 320 px, and must come second to
        // lie over the track.
        list.AddImage({.sprite = atlas->Find(names::kBar), .rect = bar, .color = {0.0f, 0.0f, 0.0f, 0.5f}});
        list.AddImage({.sprite = atlas->Find(names::kBar), .rect = bar, .color = theme.accent,
                       .fill = {.method = FillMethod::Horizontal, .amount = 0.65f}});
        // Ends exactly at the bar's left edge, since the icon is as wide as its offset.
        list.AddImage({.sprite = atlas->Find(names::kNitro), .rect = {bar.x - 70.0f, bar.y - 30.0f, 70.0f, 70.0f}});
        list.AddImage({.sprite = atlas->Find(names::kRing), .rect = {bar.Right() + 10.0f, bar.y - 20.0f, 64.0f, 64.0f},
                       .color = theme.primary, .fill = {.method = FillMethod::Radial, .amount = 0.7f}});
        // Uses the ring's rectangle, so the text is centred inside the ring; move both together.
        list.AddText({.text = "x2", .font = bold, .size = 24.0f, .color = theme.text, .align = TextAlign::Center,
                      .verticalAlign = TextVerticalAlign::Middle, .rect = {bar.Right() + 10.0f, bar.y - 20.0f, 64.0f, 64.0f}});
        // Its box ends at h - 66, which leaves 6 px above the nitro bar.
        list.AddText({.text = "128 km/h", .font = bold, .size = 54.0f, .color = theme.text, .align = TextAlign::Center,
                      .rect = {w * 0.5f - 200.0f, h - 130.0f, 400.0f, 64.0f}});
    });
}

}  // namespace stuntway::demo
