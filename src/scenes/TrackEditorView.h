#pragma once
// The editor's 3D view: the track as the game builds it, in its era's scenery and light, seen
// from a camera that orbits it freely or looks straight down on it, with a marker over the
// selected segment. Rebuilt when the document changes; a revision that does not lay out keeps
// the last one that did on screen. The camera answers a drag (mouse or finger) over the view,
// the Q/E/R/F keys and minus/plus (1, 2) to zoom, and the gamepad's right stick and triggers.
#include <cstdint>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "track/TrackLayout.h"

namespace stuntway::game {

class TrackEditorSession;

class TrackEditorView final : public Component {
public:
    /// The part of the screen the view answers drags in, as fractions of its size.
    glm::vec2 dragMin{0.22f, 0.12f};
    glm::vec2 dragMax{0.76f, 0.80f};

    void OnFirstFrame() override;
    void OnFrame() override;

    /// Frames the camera on the current layout at once (after a view switch, say).
    void Frame();

private:
    void Rebuild(TrackEditorSession& session);
    void ReadCameraInput(TrackEditorSession& session);
    void PlaceCamera(const TrackEditorSession& session);
    void PlaceMarker(const TrackEditorSession& session);

    std::optional<std::uint64_t> builtRevision_;
    std::optional<TrackLayout> layout_;
    Ref<SceneObject> track_;
    Ref<SceneObject> environment_;
    Ref<SceneObject> camera_;
    Ref<SceneObject> marker_;
    std::optional<glm::vec2> dragFrom_;
};

}  // namespace stuntway::game
