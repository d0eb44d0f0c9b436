/*
 * Keeps paint callbacks in a list sorted at insertion, so Paint() only has to walk it and let each
 * one add to the shared draw list. The returned reference shows the latest pass, because the next
 * Paint() refills the same list.
 */
#include "platform/render/Canvas2D.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

namespace stuntway {

Subscription Canvas2D::AddPainter(int sortOrder, Painter paint) {
    auto entry = std::make_shared<Entry>(Entry{sortOrder, nextSequence_++, std::move(paint)});
    auto& list = *painters_;
    const auto at = std::upper_bound(list.begin(), list.end(), entry, [](const auto& a, const auto& b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->sequence < b->sequence;
    });
    list.insert(at, entry);
    // Held weakly, so a subscription that outlives the canvas does nothing on release.
    std::weak_ptr<std::vector<std::shared_ptr<Entry>>> weak = painters_;
    return Subscription([weak, entry] {
        if (auto painters = weak.lock()) std::erase(*painters, entry);
    });
}

const DrawList2D& Canvas2D::Paint() {
    list_.Clear();
    // A painter may register or release others while painting; walk a snapshot.
    const auto snapshot = *painters_;
    for (const auto& entry : snapshot) {
        // A painter released earlier in this pass is skipped; one added during it waits for the
        // next Paint().
        if (std::find(painters_->begin(), painters_->end(), entry) != painters_->end()) entry->paint(list_);
    }
    return list_;
}

Canvas2D* Canvas2D::Current() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    auto* render = engine->GetSystem<RenderSystem>();
    return render ? &render->Canvas() : nullptr;
}

}  // namespace stuntway
