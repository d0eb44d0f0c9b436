#include "scenes/GameplayEnvironment.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <random>

#include <glm/gtc/matrix_transform.hpp>
#include <spdlog/fmt/fmt.h>

#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderQuality.h"
#include "scenes/GameplayArt.h"
#include "scenes/LevelAtmosphere.h"
#include "track/CarCatalog.h"

namespace stuntway::game {
namespace {

constexpr float kCell = 40.0f;
/// A level's density is the share of places that hold a prop, times this: scenery cleared only
/// around the one track shown would otherwise draw far more props than the frame can afford.
constexpr float kDensityScale = 0.6f;
/// Side of the square of scenery merged into one mesh per material.
constexpr float kTile = 8.0f * kCell;
constexpr float kMargin = 260.0f;
/// Scenery keeps this far (horizontally, beyond its own footprint) from everywhere the car and
/// the cameras that film it pass: the far chase view trails the car by 12 m, and a tower's wall
/// inside that corridor would fill the picture.
constexpr float kCameraCorridor = 14.0f;

/// How far each kind of prop reaches from its centre across the ground (its largest size).
float FootprintReach(PropKind kind) {
    switch (kind) {
        case PropKind::Building:
            return 17.0f;
        case PropKind::Tower:
            return 16.5f;
        case PropKind::House:
            return 9.0f;
        case PropKind::Warehouse:
            return 20.5f;
        case PropKind::Tree:
            return 3.0f;
        case PropKind::Boulder:
            return 7.2f;
        case PropKind::Mesa:
            return 16.0f;
        case PropKind::RustTower:
            return 7.1f;
        case PropKind::Wreck:
            return 5.0f;
        case PropKind::NeonTower:
            return 11.8f;
        case PropKind::Pylon:
            return 2.0f;
    }
    return 20.5f;
}

/// Meshes of one material, merged into one draw at the end.
struct Batch {
    std::vector<MeshPart> parts;
    // The yaw is in radians. A vertex is scaled first, then turned, then moved, so the scale
    // follows the mesh's own axes and never shifts its place.
    void Add(const std::shared_ptr<Mesh>& mesh, glm::vec3 at, float yaw = 0.0f,
             glm::vec3 scale = glm::vec3(1.0f)) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
        m = glm::rotate(m, yaw, glm::vec3(0, 1, 0));
        parts.push_back({mesh, glm::scale(m, scale)});
    }
};

struct Batches {
    Batch props;
    Batch boulders;
    Batch accent;
    Batch dark;
    /// The box each prop fills, as a sight-only collider: cameras must not look through it.
    std::vector<Box> blockers;
};

class PropMaker {
public:
    PropMaker(std::mt19937& random, Batches& out) : random_(random), out_(out) {}

    void Add(PropKind kind, glm::vec3 at, float yaw) {
        switch (kind) {
            case PropKind::Building:
                Block(at, yaw, {12, 24}, {15, 60});
                break;
            case PropKind::Tower:
                Band(Block(at, yaw, {14, 22}, {60, 130}), at, yaw, {0.8f, 1.2f, 1.0f});
                break;
            case PropKind::House: {
                const glm::vec3 size = Block(at, yaw, {8, 12}, {5, 8});
                Blocker(at, yaw, {size.x * 0.75f, size.y + 4.0f, size.z * 0.75f});
                out_.dark.Add(MeshBuilder::Cone(size.x * 0.75f, 0.0f, 4.0f, 4),
                              at + glm::vec3(0.0f, size.y, 0.0f), yaw + 0.785f, {1.0f, 1.0f, size.z / size.x});
                break;
            }
            case PropKind::Warehouse: {
                const glm::vec3 size{20.0f + 16.0f * Unit(), 8.0f + 4.0f * Unit(), 12.0f + 6.0f * Unit()};
                out_.props.Add(MeshBuilder::Box(size), at + glm::vec3(0.0f, size.y / 2.0f, 0.0f), yaw);
                Blocker(at, yaw, size);
                out_.accent.Add(MeshBuilder::Box({size.x + 0.4f, 1.0f, size.z + 0.4f}),
                                at + glm::vec3(0.0f, size.y * 0.6f, 0.0f), yaw);
                break;
            }
            case PropKind::Tree: {
                const float height = 6.0f + 6.0f * Unit();
                out_.dark.Add(MeshBuilder::Cylinder(0.5f, height * 0.4f, 6), at);
                Blocker(at, 0.0f, {4.0f, height, 4.0f});
                out_.accent.Add(MeshBuilder::Cone(3.0f, 0.0f, height * 0.7f, 7),
                                at + glm::vec3(0.0f, height * 0.3f, 0.0f));
                break;
            }
            case PropKind::Boulder: {
                const float size = 2.0f + 4.0f * Unit();
                out_.boulders.Add(MeshBuilder::Sphere(size, 7, 5), at, yaw, {1.0f, 0.6f, 1.2f});
                Blocker(at - glm::vec3(0.0f, 0.6f * size, 0.0f), yaw, {1.4f * size, 1.2f * size, 1.7f * size});
                break;
            }
            case PropKind::Mesa: {
                const float radius = 8.0f + 8.0f * Unit();
                const float height = 18.0f + 30.0f * Unit();
                out_.boulders.Add(MeshBuilder::Cone(radius, radius * 0.7f, height, 7), at, yaw);
                Blocker(at, yaw, {1.6f * radius, height + 0.25f * radius, 1.6f * radius});
                out_.boulders.Add(MeshBuilder::Sphere(radius * 0.72f, 7, 3), at + glm::vec3(0.0f, height, 0.0f), yaw,
                                  {1.0f, 0.25f, 1.0f});
                break;
            }
            case PropKind::RustTower:
                Band(Block(at, yaw + 0.1f * Unit(), {5, 9}, {25, 70}), at, yaw, {1.0f, 1.0f, 0.7f});
                break;
            case PropKind::Wreck:
                out_.dark.Add(MeshBuilder::Box({2.0f, 1.2f, 4.5f}), at + glm::vec3(0.0f, 0.6f, 0.0f), yaw);
                Blocker(at, yaw, {2.6f, 2.1f, 4.5f});
                out_.dark.Add(MeshBuilder::Box({1.8f, 0.9f, 2.2f}), at + glm::vec3(0.0f, 1.6f, -0.3f), yaw + 0.3f);
                break;
            case PropKind::NeonTower:
                Band(Block(at, yaw, {8, 16}, {30, 100}), at, yaw, {0.6f, 0.8f, 1.0f});
                break;
            case PropKind::Pylon: {
                const float height = 15.0f + 20.0f * Unit();
                out_.dark.Add(MeshBuilder::Cylinder(1.0f, height, 8), at);
                Blocker(at, 0.0f, {2.0f, height + 2.0f, 2.0f});
                out_.accent.Add(MeshBuilder::Sphere(2.0f, 8, 6), at + glm::vec3(0.0f, height, 0.0f));
                break;
            }
        }
    }

private:
    float Unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

    // A block of the props material, `width` and `height` ranges in metres; returns its size.
    glm::vec3 Block(glm::vec3 at, float yaw, glm::vec2 width, glm::vec2 height) {
        const glm::vec3 size{width.x + (width.y - width.x) * Unit(), height.x + (height.y - height.x) * Unit(),
                             width.x + (width.y - width.x) * Unit()};
        out_.props.Add(MeshBuilder::Box(size), at + glm::vec3(0.0f, size.y / 2.0f, 0.0f), yaw);
        Blocker(at, yaw, size);
        return size;
    }

    // A box of `size` standing on the ground at `at`, turned by `yaw`.
    void Blocker(glm::vec3 at, float yaw, glm::vec3 size) {
        out_.blockers.push_back({at + glm::vec3(0.0f, size.y / 2.0f, 0.0f),
                                 glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)), size / 2.0f});
    }

    /// A band of the accent around a block of `size` standing at `at`: `band` is how much wider
    /// than the block it is, how thick, and at what share of the block's height.
    void Band(glm::vec3 size, glm::vec3 at, float yaw, glm::vec3 band) {
        out_.accent.Add(MeshBuilder::Box({size.x + band.x, band.y, size.z + band.x}),
                        at + glm::vec3(0.0f, size.y * band.z, 0.0f), yaw);
    }

    std::mt19937& random_;
    Batches& out_;
};

PropKind PickKind(const DressingMix& mix, float roll) {
    for (int kind = 0; kind < kPropKinds; ++kind) {
        roll -= mix[static_cast<std::size_t>(kind)];
        if (roll < 0.0f) return static_cast<PropKind>(kind);
    }
    for (int kind = kPropKinds - 1; kind > 0; --kind) {
        if (mix[static_cast<std::size_t>(kind)] > 0.0f) return static_cast<PropKind>(kind);
    }
    return PropKind::Building;
}

/// A place's rank, 0..1, against the quality level's scenery density, from its cell alone: a
/// lower level keeps the same props on every run, and the main random stream (which places
/// them) runs as it does at the full density.
float PlaceRank(float x, float z) {
    std::uint32_t h = static_cast<std::uint32_t>(static_cast<int>(std::floor(x / kCell))) * 73856093u ^
                      static_cast<std::uint32_t>(static_cast<int>(std::floor(z / kCell))) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65536.0f;
}

bool NearTrack(glm::vec2 at, float reach, const std::vector<glm::vec2>& line) {
    for (const glm::vec2 point : line) {
        if (glm::distance(point, at) < kCameraCorridor + reach) return true;
    }
    return false;
}

// Sight-only boxes where the props stand: the chase camera pulls in before a prop comes
// between it and the car, and a check of every frame can tell that nothing ever did.
void AddBlockers(SceneObject& root, const std::vector<Box>& blockers) {
    if (blockers.empty()) return;
    SceneObject& group = SceneObject::Create("Scenery Solids", &root);
    for (const Box& box : blockers) {
        SceneObject& solid = SceneObject::Create("Scenery Solid", &group);
        solid.SetPositionAndRotation(box.center, box.rotation);
        auto& collider = solid.AddComponent<BoxCollider>();
        collider.SetSize(box.halfExtents * 2.0f);
        collider.SetSightOnly(true);
    }
}

void AddBatch(SceneObject& root, const char* name, Batch& batch, const std::shared_ptr<Material>& material) {
    if (batch.parts.empty()) return;
    SceneObject& object = SceneObject::Create(name, &root);
    // Scenery spans a whole tile in one mesh: drawing it into the shadow map as well would
    // double its vertex work for shadows that mostly fall outside the shadowed square. It
    // stands clear of the track, where the car's and the road's shadows do not reach, so it
    // does not look them up either (on every pixel of every facade, the dearest part of it).
    auto& renderer = object.AddComponent<MeshRenderer>(MeshBuilder::Merge(batch.parts), material);
    renderer.SetCastsShadows(false);
    renderer.SetReceivesShadows(false);
}

// The future mode's ground is a glowing grid in the palette's colour, made once per palette.
std::shared_ptr<Texture> GridTexture(Palette palette) {
    static std::map<Palette, std::shared_ptr<Texture>> grids;
    auto& grid = grids[palette];
    if (!grid) grid = ProceduralTextures::NeonGrid(PaletteOf(palette).ground, 8);
    return grid;
}

std::shared_ptr<Material> GroundMaterial(GameSetting mode, Palette palette) {
    auto ground = Material::Make(ShaderKind::Lit, glm::vec4(PaletteOf(palette).ground, 1.0f), "ground");
    if (mode == GameSetting::future) {
        ground->SetColor(glm::vec4(1.0f));
        ground->SetMainTexture(GridTexture(palette));
        ground->SetTextureScale({0.01f, 0.01f});
    }
    return ground;
}

// The scenery's bright accent: lit paint by day, glowing neon in the future mode.
std::shared_ptr<Material> AccentMaterial(GameSetting mode, Palette palette) {
    const glm::vec3 color = PaletteOf(palette).accent;
    if (mode != GameSetting::future) return Material::Make(ShaderKind::Lit, glm::vec4(color, 1.0f), "scenery accent");
    auto glow = Material::Make(ShaderKind::Emissive, glm::vec4(color, 1.0f), "scenery neon");
    glow->SetEmissionColor(color);
    return glow;
}

void AddSun(SceneObject& root, const DaylightStyle& light) {
    SceneObject& sun = SceneObject::Create("Sun", &root);
    sun.SetLocalEuler({light.sunPitch, light.sunYaw, 0.0f});
    auto& component = sun.AddComponent<Light>();
    component.SetColor(light.sunColor);
    component.SetIntensity(light.sunIntensity);
}

}  // namespace

SceneObject& BuildModeEnvironment(GameSetting mode, const LoadedLevel* level, int levelIndex,
                                  const GameplayArt& art) {
    SceneObject& root = SceneObject::Create(fmt::format("Environment {}", ModeKey(mode)));
    root.SetActive(false);
    const ResolvedLook look = ResolveLook(level ? level->definition.look : LevelLook{}, mode, levelIndex);
    const TrackLayout* track = level ? &level->layout : nullptr;
    const DaylightStyle& light = DaylightOf(look.time);
    AddSun(root, light);
    root.AddComponent<LevelAtmosphere>().Set(mode, look, art);

    glm::vec2 low(-200.0f);
    glm::vec2 high(200.0f);
    std::vector<glm::vec2> line;
    if (track) {
        low = glm::min(low, glm::vec2(track->boundsMin.x, track->boundsMin.z));
        high = glm::max(high, glm::vec2(track->boundsMax.x, track->boundsMax.z));
        for (std::size_t i = 0; i < track->racingLine.size(); i += 3) {
            line.emplace_back(track->racingLine[i].position.x, track->racingLine[i].position.z);
        }
        // Cameras film the track from beside it: no building may stand where one does, nor on
        // the way of a ride that leaves the road.
        for (const glm::vec3& viewpoint : track->viewpoints) line.emplace_back(viewpoint.x, viewpoint.z);
        for (const JumpSection& jump : track->jumps) {
            for (const glm::vec3& point : jump.arc) line.emplace_back(point.x, point.z);
        }
        for (const CoasterSection& coaster : track->coasters) {
            for (const glm::vec3& point : coaster.waypoints) line.emplace_back(point.x, point.z);
        }
    }
    low -= glm::vec2(kMargin);
    high += glm::vec2(kMargin);
    SceneObject& ground = SceneObject::Create("Ground", &root);
    ground.SetLocalPosition({(low.x + high.x) / 2.0f, 0.0f, (low.y + high.y) / 2.0f});
    ground.AddComponent<MeshRenderer>(MeshBuilder::Plane(high - low + glm::vec2(800.0f)),
                                      GroundMaterial(mode, look.palette))
        .SetCastsShadows(false);

    std::mt19937 random(level ? level->definition.seed : 1000u + static_cast<unsigned>(mode));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Scenery is merged per tile and material: the camera sees a few tiles, the rest is culled.
    std::map<std::pair<int, int>, Batches> tiles;
    const DressingMix& mix = MixOf(look.dressing);
    const float density = RenderQuality::Current().sceneryDensity;
    for (float x = low.x; x < high.x; x += kCell) {
        for (float z = low.y; z < high.y; z += kCell) {
            const glm::vec2 at{x + kCell * (0.2f + 0.6f * unit(random)),
                               z + kCell * (0.2f + 0.6f * unit(random))};
            const float yaw = unit(random) * 6.283f;
            const float roll = unit(random);
            const PropKind kind = PickKind(mix, roll);
            if (unit(random) >= look.density * kDensityScale || NearTrack(at, FootprintReach(kind), line)) continue;
            const std::pair<int, int> tile{static_cast<int>(std::floor((x - low.x) / kTile)),
                                           static_cast<int>(std::floor((z - low.y) / kTile))};
            Batches shed;  // a prop the level leaves out, made only to keep the stream in step
            Batches& into = PlaceRank(x, z) < density ? tiles[tile] : shed;
            PropMaker(random, into).Add(kind, {at.x, 0.0f, at.y}, yaw);
        }
    }
    const auto accent = AccentMaterial(mode, look.palette);
    const auto frames =
        Material::Make(ShaderKind::Lit, glm::vec4(PaletteOf(look.palette).dark, 1.0f), "scenery frames");
    for (auto& [tile, batches] : tiles) {
        SceneObject& part = SceneObject::Create(fmt::format("Scenery {},{}", tile.first, tile.second), &root);
        AddBatch(part, "Side Props", batches.props, art.sidePropsMaterial);
        AddBatch(part, "Boulders", batches.boulders, art.boulderMaterial);
        AddBatch(part, "Scenery Accents", batches.accent, accent);
        AddBatch(part, "Scenery Frames", batches.dark, frames);
        AddBlockers(part, batches.blockers);
    }
    return root;
}

}  // namespace stuntway::game
