/*
 * Builds a car's visible body and wheels out of simple profiles, boxes and cylinders. A body name
 * selects an outer size and a row of proportions, from which a Frame and then a Cabin are worked
 * out in the car's own space, with x across, y up and z forward. AddBody sorts the pieces into one
 * Parts list per material, and AddPart merges each list into a single child mesh. Wheels are
 * separate objects whose meshes are cached by size and shared between cars.
 */
#include "scenes/CarModel.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace stuntway::game {
namespace {

/// Height of the underside of every body above the car's origin.
constexpr float kBodyBase = 0.45f;

// Cage and Canopy take the place of the closed cabin in AddBody; the other values are added on top
// of it by AddExtras.
enum class Extra { None, Spoiler, Bed, Cage, Canopy, LightBar };

/// What makes a body style read as itself from the side.
struct BodyStyle {
    const char* name;
    float bonnetDrop;  ///< how far the bonnet falls from the windscreen to the nose, share of the body height
    float cabinRear;   ///< foot of the cabin along the length, 0 rear .. 1 front
    float cabinFront;
    float cabinHeight;  ///< metres above the waist
    float rake;         ///< share of the cabin's length the screens lean in by
    float noseWidth;    ///< share of the half width left at the nose
    Extra extra;
};

// The sedan has to stay first, because StyleOf falls back to the first row. Names must match those
// tested in CarBodySize, or a style gets the default size.
constexpr std::array<BodyStyle, 9> kStyles{{
    {"sedan", 0.25f, 0.28f, 0.70f, 0.55f, 0.22f, 0.93f, Extra::None},
    {"hatch", 0.30f, 0.06f, 0.66f, 0.60f, 0.14f, 0.93f, Extra::None},
    {"coupe", 0.32f, 0.30f, 0.66f, 0.45f, 0.32f, 0.90f, Extra::Spoiler},
    {"pickup", 0.18f, 0.44f, 0.70f, 0.60f, 0.12f, 0.95f, Extra::Bed},
    {"truck", 0.10f, 0.40f, 0.74f, 0.70f, 0.08f, 0.97f, Extra::LightBar},
    {"buggy", 0.30f, 0.22f, 0.64f, 0.62f, 0.16f, 0.80f, Extra::Cage},
    {"wedge", 0.55f, 0.30f, 0.62f, 0.40f, 0.36f, 0.85f, Extra::Spoiler},
    {"arrow", 0.65f, 0.34f, 0.60f, 0.34f, 0.42f, 0.60f, Extra::Spoiler},
    {"tuktuk", 0.05f, 0.04f, 0.68f, 0.85f, 0.04f, 0.35f, Extra::Canopy},
}};

// The match is exact, including case; an unknown or empty name gives the sedan, just as
// CarBodySize gives it the sedan's size.
const BodyStyle& StyleOf(const std::string& body) {
    for (const BodyStyle& style : kStyles) {
        if (body == style.name) return style;
    }
    return kStyles.front();
}

/// Meshes of one material merged into one, each with its own tint.
struct Parts {
    std::vector<MeshPart> list;
    void Add(std::shared_ptr<Mesh> mesh, glm::vec3 at = glm::vec3(0.0f), glm::vec4 tint = glm::vec4(1.0f)) {
        // The tint is written into the mesh itself, so a mesh used in several places changes in
        // all of them. White skips the call and keeps the colours the mesh already has.
        if (tint != glm::vec4(1.0f)) mesh->SetColor(tint);
        list.push_back({std::move(mesh), glm::translate(glm::mat4(1.0f), at)});
    }
    void Box(glm::vec3 size, glm::vec3 at, glm::vec4 tint = glm::vec4(1.0f)) { Add(MeshBuilder::Box(size), at, tint); }
    void Profile(std::vector<glm::vec3> outline) { Add(MeshBuilder::SideProfile(outline)); }
};

void AddPart(SceneObject& car, const char* name, const Parts& parts, const std::shared_ptr<Material>& material) {
    // A style may have nothing of some material: the buggy has a cage and no glass, so it gets no
    // "Cabin" child at all.
    if (parts.list.empty()) return;
    SceneObject& object = SceneObject::Create(name, &car);
    object.AddComponent<MeshRenderer>(MeshBuilder::Merge(parts.list), material);
}

// Makes a new material on each call. Callers that want sharing have to keep the result, as the
// static ones below do.
std::shared_ptr<Material> Shared(ShaderKind kind, glm::vec3 color, float gloss, glm::vec3 emission, const char* name) {
    auto material = Material::Make(kind, glm::vec4(color, 1.0f), name);
    material->SetGloss(gloss);
    material->SetEmissionColor(emission);
    return material;
}

// Made once: every car's windows, lamps and rims are the same materials, so the renderer draws
// a kind of part for all cars in one go.
const std::shared_ptr<Material>& Glass() {
    static const auto m = Shared(ShaderKind::Lit, {0.07f, 0.1f, 0.15f}, 1.0f, {}, "car glass");
    return m;
}
const std::shared_ptr<Material>& Headlamp() {
    static const auto m = Shared(ShaderKind::Emissive, {1.0f, 0.97f, 0.85f}, 0.5f, {1.1f, 1.0f, 0.8f}, "headlamp");
    return m;
}
const std::shared_ptr<Material>& TailLamp() {
    static const auto m = Shared(ShaderKind::Emissive, {0.8f, 0.05f, 0.05f}, 0.5f, {1.2f, 0.08f, 0.03f}, "tail lamp");
    return m;
}
const std::shared_ptr<Material>& Rim() {
    static const auto m = Shared(ShaderKind::Lit, {0.85f, 0.86f, 0.9f}, 0.8f, {}, "rim");
    return m;
}

struct Frame {
    float y0, height, rear, front, half;  // waist base, lower body height, rear and front ends, half width
    // Share 0 is the rear end and 1 the front. On the 4.3 m sedan, running from -2.15 to 2.15, a
    // share of 0.70 lands at z = 0.86.
    float Along(float share) const { return rear + (front - rear) * share; }
};

void AddLowerBody(const Frame& f, const BodyStyle& style, Parts& paint) {
    const float waist = f.y0 + f.height;
    const float bonnetFront = f.y0 + f.height * (1.0f - style.bonnetDrop);
    // The nose tip sits at 60 % of the bonnet's front height: 0.765 for the sedan, whose bonnet
    // front is at 0.975 and waist at 1.15. AddBody repeats this formula to place the grille and
    // lamps, so the two must change together.
    const float nose = f.y0 + f.height * (1.0f - style.bonnetDrop) * 0.6f;
    const float narrow = f.half * style.noseWidth;
    // Each point is position along the car, height and half width there. The outline goes forward
    // along the underside, up the nose, back over the bonnet and waist, and down the tail.
    paint.Profile({
        {f.rear, f.y0 + 0.08f, f.half - 0.06f},
        {f.front - 0.12f, f.y0 + 0.04f, narrow - 0.08f},
        {f.front, nose, narrow - 0.1f},
        {f.front - 0.3f, bonnetFront, narrow - 0.02f},
        {f.Along(style.cabinFront), waist, f.half},
        {f.rear + 0.15f, waist, f.half},
        {f.rear, f.y0 + f.height * 0.8f, f.half - 0.05f},
    });
}

// A trapezium seen from the side: the foot runs from rear to front at height base, the roof from
// rearTop to frontTop at height top. The half widths let it narrow towards the roof.
struct Cabin {
    float base, top, rear, front, rearTop, frontTop, baseHalf, topHalf;
};

Cabin CabinOf(const Frame& f, const BodyStyle& style) {
    Cabin c;
    // Sunk 3 cm into the lower body so that no gap shows at the waist.
    c.base = f.y0 + f.height - 0.03f;
    c.top = c.base + style.cabinHeight;
    c.rear = f.Along(style.cabinRear);
    c.front = f.Along(style.cabinFront);
    const float run = c.front - c.rear;
    c.rearTop = c.rear + run * style.rake * 0.7f;
    // The windscreen leans in almost twice as far as the rear screen (1.3 against 0.7 of the
    // rake). The lower limit keeps the roof at least 0.3 m long: the arrow's 1.144 m cabin with
    // rake 0.42 would otherwise leave only 0.18 m.
    c.frontTop = std::max(c.rearTop + 0.3f, c.front - run * style.rake * 1.3f);
    // A narrow nose also narrows the cabin, but only when noseWidth is below 0.7. The sedan keeps
    // its full half width and gets 0.8 m, the tuktuk gets 0.75 * 0.65 - 0.1 = 0.39 m.
    c.baseHalf = f.half * std::min(1.0f, style.noseWidth + 0.3f) - 0.1f;
    c.topHalf = c.baseHalf - 0.2f;
    return c;
}

void AddCabin(const Cabin& c, Parts& glass, Parts& paint) {
    glass.Profile({{c.rear, c.base, c.baseHalf},
                   {c.front, c.base, c.baseHalf},
                   {c.frontTop, c.top, c.topHalf},
                   {c.rearTop, c.top, c.topHalf}});
    // The roof and the pillar between the side windows, in the body's paint.
    paint.Profile({{c.rearTop - 0.04f, c.top - 0.03f, c.topHalf + 0.03f},
                   {c.frontTop + 0.04f, c.top - 0.03f, c.topHalf + 0.03f},
                   {c.frontTop, c.top + 0.05f, c.topHalf},
                   {c.rearTop, c.top + 0.05f, c.topHalf}});
    // The mean of the four cabin ends puts the pillar near the middle of the side windows whatever
    // the rake. It stands 1.5 cm proud of the glass, since faces in the same plane would flicker.
    const float pillar = (c.rear + c.front + c.rearTop + c.frontTop) * 0.25f;
    paint.Profile({{pillar - 0.08f, c.base, c.baseHalf + 0.015f},
                   {pillar + 0.08f, c.base, c.baseHalf + 0.015f},
                   {pillar + 0.08f, c.top, c.topHalf + 0.015f},
                   {pillar - 0.08f, c.top, c.topHalf + 0.015f}});
}

/// Tubes along the cabin's edges in place of glass: an open buggy.
void AddCage(const Cabin& c, Parts& trim) {
    const float t = 0.07f;
    for (float side : {-1.0f, 1.0f}) {
        // One leaning tube per corner, from the cabin's foot to its roof. The pairs match rear
        // with rearTop and front with frontTop.
        for (auto [foot, head] : {std::pair{c.rear, c.rearTop}, std::pair{c.front, c.frontTop}}) {
            const glm::vec3 a(side * c.baseHalf, c.base, foot), b(side * c.topHalf, c.top, head);
            const glm::vec3 d = b - a;
            // The box is built upright along y, turned so that y points from foot to head, then
            // moved to the midpoint. The two ends must differ, as normalize has no direction for a
            // zero vector.
            const glm::mat4 m = glm::translate(glm::mat4(1.0f), (a + b) * 0.5f) *
                                glm::mat4_cast(glm::quat(glm::vec3(0, 1, 0), glm::normalize(d)));
            trim.list.push_back({MeshBuilder::Box({t, glm::length(d), t}), m});
        }
        // One tube thickness longer than the roof, so the rail covers the corners where the
        // leaning tubes end.
        trim.Box({t, t, c.frontTop - c.rearTop + t}, {side * c.topHalf, c.top, (c.rearTop + c.frontTop) * 0.5f});
    }
    for (float z : {c.rearTop, c.frontTop}) trim.Box({c.topHalf * 2.0f, t, t}, {0.0f, c.top, z});
}

/// A three-wheeler's canopy: a roof on four posts over an open cab, a screen in front.
void AddCanopy(const Cabin& c, Parts& trim, Parts& glass) {
    // The posts stand upright at the cabin's foot, so the rake and the roof's narrower width
    // aren't used here. The roof overhangs the foot by 0.1 m on each side and 0.15 m at each end.
    const float post = 0.06f;
    for (float side : {-1.0f, 1.0f}) {
        for (float z : {c.rear + 0.05f, c.front - 0.05f}) {
            trim.Box({post, c.top - c.base, post}, {side * (c.baseHalf - 0.03f), (c.base + c.top) * 0.5f, z});
        }
    }
    trim.Box({c.baseHalf * 2.0f + 0.2f, 0.08f, c.front - c.rear + 0.3f}, {0.0f, c.top + 0.04f, (c.rear + c.front) * 0.5f});
    // The screen is 60 % of the cab's height and centred at 35 %, so it covers from 5 % to 65 %
    // and leaves the upper part open.
    glass.Box({c.baseHalf * 2.0f - 0.1f, (c.top - c.base) * 0.6f, 0.04f},
              {0.0f, c.base + (c.top - c.base) * 0.35f, c.front - 0.08f});
}

void AddExtras(const Frame& f, const BodyStyle& style, const Cabin& c, Parts& paint, Parts& trim, Parts& lamps) {
    const float waist = f.y0 + f.height;
    switch (style.extra) {
        case Extra::None: break;
        case Extra::Spoiler:
            for (float side : {-1.0f, 1.0f}) trim.Box({0.06f, 0.26f, 0.14f}, {side * (f.half - 0.4f), waist + 0.12f, f.rear + 0.3f});
            trim.Box({f.half * 1.9f, 0.05f, 0.34f}, {0.0f, waist + 0.26f, f.rear + 0.26f});
            break;
        case Extra::Bed: {
            // The bed fills the space from the tail to 5 cm short of the cabin. For the pickup
            // that is -0.288 + 2.4 - 0.05 = 2.06 m; a bed style needs its cabinRear far enough
            // forward to keep this positive.
            const float length = c.rear - f.rear - 0.05f;
            for (float side : {-1.0f, 1.0f})
                paint.Box({0.08f, 0.32f, length}, {side * (f.half - 0.04f), waist + 0.14f, f.rear + length * 0.5f});
            paint.Box({f.half * 2.0f, 0.32f, 0.08f}, {0.0f, waist + 0.14f, f.rear + 0.04f});
            trim.Box({f.half * 1.7f, 0.05f, length - 0.1f}, {0.0f, waist + 0.01f, f.rear + length * 0.5f});
            break;
        }
        case Extra::LightBar:
            trim.Box({c.topHalf * 2.0f, 0.08f, 0.14f}, {0.0f, c.top + 0.1f, c.frontTop - 0.05f});
            // These go into the headlamp list, so they share its material and merged mesh. The bar
            // they sit on belongs to the trim.
            for (float x : {-0.45f, -0.15f, 0.15f, 0.45f}) lamps.Box({0.18f, 0.1f, 0.06f}, {x, c.top + 0.1f, c.frontTop + 0.03f});
            // This bar lies just ahead of the front end, so it reaches up to 9 cm beyond the
            // length given by CarBodySize.
            trim.Box({f.half * 1.6f, 0.36f, 0.08f}, {0.0f, f.y0 + 0.3f, f.front + 0.05f});
            break;
        case Extra::Cage: break;
        case Extra::Canopy: break;
    }
}

void AddBody(SceneObject& car, const CarLook& look, const std::shared_ptr<Material>& paintMaterial,
             const std::string& name) {
    const glm::vec3 size = CarBodySize(look.body);
    const BodyStyle& style = StyleOf(look.body);
    // The frame is centred on the car's origin in x and z; only the height starts from kBodyBase.
    const Frame f{kBodyBase, size.y, -size.z * 0.5f, size.z * 0.5f, size.x * 0.5f};
    const Cabin cabin = CabinOf(f, style);
    Parts paint, glass, trim, lamps, tail;
    AddLowerBody(f, style, paint);
    if (style.extra == Extra::Cage) {
        AddCage(cabin, trim);
    } else if (style.extra == Extra::Canopy) {
        AddCanopy(cabin, trim, glass);
    } else {
        AddCabin(cabin, glass, paint);
    }
    AddExtras(f, style, cabin, paint, trim, lamps);
    // Bumpers, the grille and the lamps at the corners.
    const float nose = f.y0 + f.height * (1.0f - style.bonnetDrop) * 0.6f;
    const float narrow = f.half * style.noseWidth;
    trim.Box({narrow * 2.0f - 0.05f, 0.2f, 0.18f}, {0.0f, f.y0 + 0.12f, f.front - 0.06f});
    trim.Box({f.half * 2.0f - 0.05f, 0.2f, 0.18f}, {0.0f, f.y0 + 0.12f, f.rear + 0.05f});
    // Low noses leave no room for a grille, so its height has a minimum: the sedan's 0.315 - 0.3
    // is raised to 0.06 m, while the truck gets 0.186 m.
    trim.Box({narrow * 0.9f, std::max(0.06f, nose - f.y0 - 0.3f), 0.08f},
             {0.0f, (nose + f.y0 + 0.22f) * 0.5f, f.front - 0.05f});
    // On a very narrow nose the lamps would cross over the middle. The tuktuk's 0.75 * 0.35 - 0.3
    // is below zero, so lampX becomes 0 and a single centred lamp replaces the pair.
    const float lampX = std::max(0.0f, narrow - 0.3f);
    for (float side : lampX > 0.0f ? std::vector<float>{-1.0f, 1.0f} : std::vector<float>{0.0f})
        lamps.Box({0.34f, 0.1f, 0.14f}, {side * lampX, nose - 0.07f, f.front - 0.05f});
    for (float side : {-1.0f, 1.0f})
        tail.Box({0.5f, 0.15f, 0.1f}, {side * (f.half - 0.36f), f.y0 + f.height * 0.66f, f.rear + 0.01f});

    AddPart(car, "Body", paint, paintMaterial);
    AddPart(car, "Cabin", glass, Glass());
    const std::string trimName = name + " trim";
    // The trim colour comes from the car's look, so this material is made per car, unlike the
    // glass and lamps.
    auto trimMaterial = Shared(ShaderKind::Lit, look.trim, 0.3f, {}, trimName.c_str());
    AddPart(car, "Trim", trim, trimMaterial);
    AddPart(car, "Headlamps", lamps, Headlamp());
    AddPart(car, "Tail Lamps", tail, TailLamp());
}

/// A wheel's tyre and its rim with spokes and hub, along x and centred, shared by every wheel
/// of the same size so that all of them draw together.
std::pair<std::shared_ptr<Mesh>, std::shared_ptr<Mesh>> WheelMeshes(float radius, float width) {
    // Keyed by the exact float values, so sizes that differ in the last digit get meshes of their
    // own. Entries stay until the program ends.
    static std::map<std::pair<float, float>, std::pair<std::shared_ptr<Mesh>, std::shared_ptr<Mesh>>> made;
    auto& entry = made[{radius, width}];
    // An empty first mesh means that the lookup has just created the entry and both meshes still
    // have to be built.
    if (entry.first) return entry;
    // Cylinders stand along y from y = 0: turn them onto x about their middle.
    auto across = [](float length) {
        // The right-hand matrix applies first: a 0.3 m cylinder is shifted to run from -0.15 to
        // 0.15 along y, and then turned onto x. In the other order it would end up off the axle.
        return glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1)) *
               glm::translate(glm::mat4(1.0f), {0.0f, -length * 0.5f, 0.0f});
    };
    const MeshPart tyre{MeshBuilder::Cylinder(radius, width, 14), across(width)};
    entry.first = MeshBuilder::Merge(std::span(&tyre, 1));
    std::vector<MeshPart> rim;
    // Each layer is wider than the one under it, by 2 cm for the rim, 5 cm for the spokes and 8 cm
    // for the hub, so each shows on both faces of the wheel.
    rim.push_back({MeshBuilder::Cylinder(radius * 0.64f, width + 0.02f, 12), across(width + 0.02f)});
    auto hub = MeshBuilder::Cylinder(radius * 0.2f, width + 0.08f, 6);
    hub->SetColor({0.25f, 0.25f, 0.28f, 1.0f});
    rim.push_back({hub, across(width + 0.08f)});
    auto spoke = MeshBuilder::Box({width + 0.05f, radius * 1.15f, 0.07f});
    spoke->SetColor({0.6f, 0.6f, 0.65f, 1.0f});
    // Each box passes through the axle and makes two opposite arms, so five boxes 72 degrees apart
    // show as ten arms 36 degrees apart. They reach 0.575 of the radius, inside the rim's 0.64.
    for (int i = 0; i < 5; ++i) {
        rim.push_back({spoke, glm::rotate(glm::mat4(1.0f), glm::radians(72.0f * static_cast<float>(i)), glm::vec3(1, 0, 0))});
    }
    entry.second = MeshBuilder::Merge(rim);
    return entry;
}

}  // namespace

// The height excludes the cabin. The sedan's roof ends at 0.45 + 0.7 - 0.03 + 0.55 + 0.05 = 1.72 m
// above the car's origin.
glm::vec3 CarBodySize(const std::string& body) {
    if (body == "truck" || body == "pickup") return {2.0f, 0.9f, 4.8f};
    if (body == "buggy") return {1.8f, 0.6f, 3.6f};
    if (body == "hatch") return {1.75f, 0.7f, 3.8f};
    if (body == "wedge" || body == "arrow") return {1.9f, 0.55f, 4.4f};
    if (body == "tuktuk") return {1.5f, 0.55f, 3.0f};
    return {1.8f, 0.7f, 4.3f};
}

// Each call gives a separate material; to paint several cars alike, call it once and pass the
// result to the second AddCarBodyMeshes.
std::shared_ptr<Material> MakeCarPaint(const CarLook& look, const std::string& name) {
    return Shared(ShaderKind::Lit, look.color, 0.75f, {}, (name + " paint").c_str());
}

void AddCarBodyMeshes(SceneObject& car, const CarSpec& model) {
    AddBody(car, model.look, MakeCarPaint(model.look, model.name), model.name);
}

void AddCarBodyMeshes(SceneObject& car, const CarLook& look, const std::string& name,
                      const std::shared_ptr<Material>& paint) {
    AddBody(car, look, paint, name);
}

void AddCarWheels(SceneObject& car, const CarSettings& settings, const std::shared_ptr<Material>& tyre) {
    for (const WheelSettings& wheel : settings.wheels) {
        SceneObject& object = SceneObject::Create(wheel.visualName, &car);
        // The wheel hangs below its mounting point by the full rest length: a mount at y = 0.6
        // with a rest length of 0.3 puts its centre at 0.3.
        object.SetLocalPosition(wheel.position - glm::vec3(0.0f, settings.suspensionRestLength, 0.0f));
        // A wheel counts as central when its offset is less than its radius: with radius 0.3, an
        // offset of 0.15 gives a 0.2 m tyre and one of 0.8 a 0.3 m tyre.
        const float width = std::abs(wheel.position.x) < wheel.radius ? 0.2f : 0.3f;
        const auto [tyreMesh, rimMesh] = WheelMeshes(wheel.radius, width);
        // Tyre and rim hang under the wheel's object, so moving or turning that object carries
        // both.
        SceneObject& tyreObject = SceneObject::Create("Tyre", &object);
        tyreObject.AddComponent<MeshRenderer>(tyreMesh, tyre);
        SceneObject& rim = SceneObject::Create("Rim", &object);
        rim.AddComponent<MeshRenderer>(rimMesh, Rim());
    }
}

}  // namespace stuntway::game
