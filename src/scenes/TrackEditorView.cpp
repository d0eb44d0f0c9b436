/*
 * Shows the edited track in 3D and lets the player look round it. Each frame compares the
 * document's revision with the one last built and rebuilds the scenery and track objects when they
 * differ; then it turns keys, gamepad and pointer into orbit values and places the camera and
 * marker from them. The orbit values and the selection live in the session, so they outlast this
 * component. The camera and marker read a stored copy of the layout, which can belong to an
 * earlier revision than the document when the newest one could not be laid out.
 */
#include "scenes/TrackEditorView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/GameplayArt.h"
#include "scenes/GameplayEnvironment.h"
#include "scenes/GameplayTrackObjects.h"
#include "scenes/TrackEditorSession.h"
#include "track/TrackLayoutBuilder.h"

namespace stuntway::game {
namespace {

// Speed with one key held: a full circle takes a little over 5 s.
constexpr float kOrbitDegreesPerSecond = 70.0f;
constexpr float kDragDegreesPerPixel = 0.25f;
constexpr float kMinPitch = 8.0f;
// Kept under 90 degrees, where cos(pitch) would be zero and every yaw would put the camera on the
// same spot.
constexpr float kMaxPitch = 85.0f;
constexpr float kMinZoom = 0.15f;
constexpr float kMaxZoom = 2.5f;

// The era's road and scenery textures, which the game manager swaps in during a race.
void ApplyEraTextures(const GameplayArt& art, GameSetting era) {
    // An era other than the two named falls through to the present textures, here and for the
    // props below.
    const auto& track = era == GameSetting::future            ? art.futureTrack
                        : era == GameSetting::PostApocalyptic ? art.postApocalypticTrack
                                                              : art.presentTrack;
    const auto& props = era == GameSetting::future            ? art.futurePropTexture
                        : era == GameSetting::PostApocalyptic ? art.postPropTexture
                                                              : art.presentPropTexture;
    for (const auto& [material, texture] : {std::pair{art.trackMaterial, track}, std::pair{art.sidePropsMaterial, props}}) {
        if (!material) continue;
        material->SetTexture(kMainTexture, texture);
        // The same picture feeds the emission map, so both slots have to change together or the
        // former era's image would go on glowing through the new one.
        material->SetTexture(kEmissionMap, texture);
    }
}

// Gives -1, 0 or 1; holding both keys cancels out to 0.
float Axis(const Input& input, Key minus, Key plus) {
    return (input.Held(plus) ? 1.0f : 0.0f) - (input.Held(minus) ? 1.0f : 0.0f);
}

}  // namespace

// Creates the two objects that survive a rebuild: the camera and marker are only moved, while the
// track and environment are destroyed and made anew.
void TrackEditorView::OnFirstFrame() {
    SceneObject& camera = SceneObject::Create("Editor Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>().SetClipPlanes(0.5f, 4000.0f);
    camera_ = &camera;
    SceneObject& marker = SceneObject::Create("Selected Segment Marker");
    auto material = Material::Make(ShaderKind::Emissive, glm::vec4(1.0f, 0.85f, 0.1f, 1.0f), "editor marker");
    material->SetEmissionColor(glm::vec3(1.0f, 0.7f, 0.0f));
    marker.AddComponent<MeshRenderer>(MeshBuilder::Cone(2.2f, 0.0f, 4.0f, 16), material);
    marker_ = &marker;
}

// The rebuild comes first so that the camera and marker use the new layout in the same frame, and
// input is read before the camera is placed so that a turn shows without a frame's delay.
void TrackEditorView::OnFrame() {
    TrackEditorSession& session = TrackEditorSession::Of(Engine::Current());
    if (builtRevision_ != session.Document().Revision()) Rebuild(session);
    ReadCameraInput(session);
    PlaceCamera(session);
    PlaceMarker(session);
}

void TrackEditorView::Frame() {
    // Only a fresh press sets the drag start, so a pointer still held down no longer turns the
    // camera until it is pressed again.
    dragFrom_.reset();
}

void TrackEditorView::Rebuild(TrackEditorSession& session) {
    // Recorded before the layout is attempted, so a revision that fails is tried once and not
    // again on every frame.
    builtRevision_ = session.Document().Revision();
    const TrackCheck& check = session.Check();
    // A track with faults may still lay out: draw what the builder makes of it when it can.
    std::optional<LoadedLevel> level = check.level;
    if (!level) {
        const LevelDefinition& definition = session.Document().Level();
        TrackBuildResult built = BuildTrackLayout(definition, "editor");
        // The selection indexes segmentStarts directly, so a layout is used only if it has one
        // start for each segment. Returning here leaves the previous objects and layout_
        // untouched.
        if (built.layout.segmentStarts.size() != definition.segments.size()) return;
        level = LoadedLevel{{definition.era.value_or(GameSetting::present), 0}, "editor", definition,
                            std::move(built.layout), session.FileName()};
    }
    // The old objects go only now that a usable layout is in hand; destroying them earlier would
    // empty the view whenever a revision fails.
    if (track_) Component::Destroy(*track_);
    if (environment_) Component::Destroy(*environment_);
    const GameplayArt& art = SharedGameplayArt();
    const GameSetting era = level->id.mode;
    ApplyEraTextures(art, era);
    SceneObject& environment = BuildModeEnvironment(era, &*level, 0, art);
    environment.SetActive(true);
    environment_ = &environment;
    SceneObject& root = SceneObject::Create("Edited Track");
    GameplayLevelObjects objects = BuildLevelObjects(*level, art.TrackIn(era), root, false);
    objects.root->SetActive(true);
    track_ = &root;
    // A copy, because `level` ends with this call while the camera and marker need the layout on
    // every later frame.
    layout_ = level->layout;
}

void TrackEditorView::ReadCameraInput(TrackEditorSession& session) {
    const Input& input = Input::Main();
    // Unscaled time keeps the camera turning at the same speed whatever the game's time scale is.
    const float dt = Time::UnscaledDelta();
    session.orbitYaw += kOrbitDegreesPerSecond * dt * (Axis(input, Key::Q, Key::E) + input.Axis(GamepadAxis::RightX));
    session.orbitPitch += kOrbitDegreesPerSecond * dt * (Axis(input, Key::F, Key::R) - input.Axis(GamepadAxis::RightY));
    const float zoom = Axis(input, Key::Num1, Key::Num2) + input.Axis(GamepadAxis::LeftTrigger) -
                       input.Axis(GamepadAxis::RightTrigger);
    // The exponential makes zooming a steady ratio whatever the frame rate: one second of key 2
    // multiplies the zoom by about 2.72, and one second of key 1 divides it by the same.
    session.orbitZoom *= std::exp(zoom * dt);
    if (input.Pressed(Key::T) || input.Pressed(GamepadButton::North)) session.topView = !session.topView;

    // One pointer dragged over the view turns the camera round the track.
    const Screen& screen = Screen::Main();
    const glm::vec2 size(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    const Pointer* held = nullptr;
    for (const Pointer& pointer : input.Pointers()) {
        if (pointer.down) held = &pointer;
    }
    if (!held) {
        dragFrom_.reset();
    } else if (held->pressedThisFrame) {
        // The press position becomes a fraction of the screen to compare with dragMin and dragMax;
        // the floor of 1 avoids dividing by zero on an empty screen. Without a drag under way, a
        // press outside the area starts none, even if the pointer later slides in.
        const glm::vec2 at = held->position / glm::max(size, glm::vec2(1.0f));
        if (glm::all(glm::greaterThanEqual(at, dragMin)) && glm::all(glm::lessThanEqual(at, dragMax)))
            dragFrom_ = held->position;
    } else if (dragFrom_) {
        const glm::vec2 moved = held->position - *dragFrom_;
        session.orbitYaw += moved.x * kDragDegreesPerPixel;
        session.orbitPitch += moved.y * kDragDegreesPerPixel;
        // Moving the start along each frame means only the latest movement is added; 100 pixels
        // turn the view by 25 degrees in all.
        dragFrom_ = held->position;
    }
    session.orbitPitch = std::clamp(session.orbitPitch, kMinPitch, kMaxPitch);
    session.orbitZoom = std::clamp(session.orbitZoom, kMinZoom, kMaxZoom);
    // Wraps the yaw into -180 to 180, so 190 becomes -170: the same direction, without the number
    // growing as the player keeps turning.
    session.orbitYaw = std::remainder(session.orbitYaw, 360.0f);
}

void TrackEditorView::PlaceCamera(const TrackEditorSession& session) {
    if (!camera_ || !layout_) return;
    const glm::vec3 centre = (layout_->boundsMin + layout_->boundsMax) * 0.5f;
    const glm::vec3 extent = layout_->boundsMax - layout_->boundsMin;
    // At least 60, so a very short track is not viewed from too close.
    const float span = std::max({extent.x, extent.z, 60.0f});
    // Zoomed in, the camera closes on the selected segment; zoomed out, it takes in the track.
    glm::vec3 target = centre;
    if (session.selected < layout_->segmentStarts.size() && session.orbitZoom < 1.0f) {
        const float toSelected = 1.0f - session.orbitZoom;
        // At zoom 1 the target is the centre of the track; at 0.15, the closest, it lies 85% of
        // the way to the selected segment.
        target = glm::mix(centre, layout_->segmentStarts[session.selected].position, toSelected);
    }
    // A span of 200 gives 165 at zoom 1 and 46 at zoom 0.15; the constant 25 keeps the camera off
    // the target however small the zoom.
    const float distance = span * 0.7f * session.orbitZoom + 25.0f;
    if (session.topView) {
        // Higher than the orbit: the panels at the sides cover part of the straight-down view.
        camera_->SetPosition(target + glm::vec3(0.0f, distance * 1.6f, 0.0f));
        // Looking straight down, a vertical up vector would be parallel to the line of sight, so
        // +Z is given as the up direction instead.
        camera_->LookAt(target, {0.0f, 0.0f, 1.0f});
        return;
    }
    const float yaw = glm::radians(session.orbitYaw);
    const float pitch = glm::radians(session.orbitPitch);
    // A vector of length 1, so `distance` alone sets how far away the camera stands.
    const glm::vec3 offset(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    camera_->SetPosition(target + offset * distance);
    camera_->LookAt(target);
}

void TrackEditorView::PlaceMarker(const TrackEditorSession& session) {
    // The selection can lie beyond a layout kept from an earlier revision; the marker then stays
    // where it was.
    if (!marker_ || !layout_ || session.selected >= layout_->segmentStarts.size()) return;
    const SegmentStart& start = layout_->segmentStarts[session.selected];
    // The cone stands point down over the start of the selected segment and bobs to catch the eye.
    const float bob = 1.0f + 0.6f * std::sin(static_cast<float>(Time::RealNow()) * 4.0f);
    // The bob runs from 0.4 to 1.6, so the marker moves between 6.4 and 7.6 above the start. Half
    // a turn about X points the cone down.
    marker_->SetPositionAndRotation(start.position + glm::vec3(0.0f, 6.0f + bob, 0.0f),
                                    glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace stuntway::game
