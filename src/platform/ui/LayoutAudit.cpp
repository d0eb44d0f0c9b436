#include "platform/ui/LayoutAudit.h"

#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeepClear.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace stuntway {

namespace {

constexpr float kMinContrast = 4.5f;
// Overlaps and overhangs smaller than this many pixels are rounding, not faults.
constexpr float kSlack = 2.0f;
// An image at least this opaque hides what it covers.
constexpr float kHidingAlpha = 0.5f;
constexpr float kSolidRim = 0.9f;
constexpr float kRimPerFontSize = 0.04f;

// One thing the audit looks at: a text by its ink or a pressable by its rectangle.
struct Piece {
    const SceneObject* object = nullptr;
    std::size_t order = 0;  // in drawing order
    Rect2D rect;
    const Text* text = nullptr;
    float alpha = 1.0f;
};

std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* up = object.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

bool Related(const SceneObject& a, const SceneObject& b) {
    return &a == &b || a.IsDescendantOf(b) || b.IsDescendantOf(a);
}

// The size of a text as the painter breaks it into lines, in canvas units.
glm::vec2 WrappedSize(const Text& text, float width) {
    const auto font = text.ResolvedFont();
    if (!font) return glm::vec2(0.0f);
    const auto size = static_cast<float>(text.FontSize());
    float widest = 0.0f;
    const auto lines = font->BreakLines(text.text, size, width);
    for (const auto& line : lines) widest = std::max(widest, font->LineWidth(line, size));
    return {widest, font->LineHeight(size) * static_cast<float>(lines.size())};
}

// The ink of a text: its measured lines placed in its box by its alignment.
Rect2D InkOf(const Text& text, const RectTransform& rect) {
    const Rect2D box = rect.ScreenRect();
    const glm::vec2 scale = glm::abs(rect.ScreenScale());
    const glm::vec2 size =
        (text.wrap ? WrappedSize(text, scale.x > 0.0f ? box.width / scale.x : 0.0f) : text.PreferredSize()) * scale;
    // Line height carries leading above and below the glyphs.
    const float inset = 0.12f * static_cast<float>(text.FontSize()) * std::abs(rect.ScreenScale().y);
    const float height = std::max(0.0f, size.y - 2.0f * inset);
    float x = box.x;
    if (text.align == TextAlign::Center) x = box.x + (box.width - size.x) * 0.5f;
    if (text.align == TextAlign::Right) x = box.Right() - size.x;
    float y = box.y + inset;
    if (text.verticalAlign == TextVerticalAlign::Middle) y = box.y + (box.height - height) * 0.5f;
    if (text.verticalAlign == TextVerticalAlign::Bottom) y = box.Bottom() - inset - height;
    return {x, y, size.x, height};
}

Rect2D Visible(const RectTransform& rect, Rect2D area) {
    return rect.IsClipped() ? Rect2D::Intersect(area, rect.ClipRect()) : area;
}

bool Overlap(const Rect2D& a, const Rect2D& b) {
    const Rect2D both = Rect2D::Intersect(a, b);
    return both.width > kSlack && both.height > kSlack;
}

// Whether `object` belongs to something the interface must keep clear of.
bool InKeepClear(const SceneObject& object) {
    for (const SceneObject* up = &object; up; up = up->Parent())
        if (up->GetComponent<KeepClear>()) return true;
    return false;
}

bool Covers(const Rect2D& outer, const Rect2D& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.Right() >= inner.Right() &&
           outer.Bottom() >= inner.Bottom();
}

// Whether a later image that is neither the piece nor inside it nor round it covers it whole.
bool Hidden(const UiLayout& layout, const Piece& piece) {
    const auto& nodes = layout.Nodes();
    for (std::size_t i = piece.order + 1; i < nodes.size(); ++i) {
        const SceneObject* object = nodes[i].object.Get();
        const RectTransform* rect = nodes[i].rect.Get();
        if (!object || !rect || !object->ActiveInHierarchy() || Related(*object, *piece.object)) continue;
        // What an advert covers is reported, not forgiven.
        if (InKeepClear(*object)) continue;
        const auto* image = object->GetComponent<Image>();
        if (!image || !image->IsActiveAndEnabled()) continue;
        if (image->color.a * nodes[i].alpha >= kHidingAlpha && Covers(Visible(*rect, rect->ScreenRect()), piece.rect))
            return true;
    }
    return false;
}

// A rim wide and solid enough to set the letters apart from any background.
bool RimCarriesText(const Text& text) {
    return text.outlineColor.a >= kSolidRim &&
           text.outline >= kRimPerFontSize * static_cast<float>(text.FontSize());
}

// What the interface paints under a text's centre, composited in drawing order; the alpha is
// how much of it the interface covers at all.
glm::vec4 Backdrop(const UiLayout& layout, const Piece& piece) {
    const glm::vec2 centre = piece.rect.Center();
    glm::vec3 colour(0.0f);
    float cover = 0.0f;
    const auto& nodes = layout.Nodes();
    for (std::size_t i = 0; i < piece.order; ++i) {
        const SceneObject* object = nodes[i].object.Get();
        const RectTransform* rect = nodes[i].rect.Get();
        if (!object || !rect || !object->ActiveInHierarchy()) continue;
        const auto* image = object->GetComponent<Image>();
        if (!image || !image->IsActiveAndEnabled() || !Visible(*rect, rect->ScreenRect()).Contains(centre))
            continue;
        const glm::vec4 painted = PaintedColour(*image);
        const float a = std::clamp(painted.a * nodes[i].alpha, 0.0f, 1.0f);
        colour = glm::mix(colour, glm::vec3(painted), a);
        cover = cover + a * (1.0f - cover);
    }
    return {cover > 0.0f ? colour : glm::vec3(0.0f), cover};
}

std::vector<Piece> Collect(const UiLayout& layout) {
    std::vector<Piece> pieces;
    const auto& nodes = layout.Nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const SceneObject* object = nodes[i].object.Get();
        const RectTransform* rect = nodes[i].rect.Get();
        if (!object || !rect || !object->ActiveInHierarchy() || nodes[i].alpha <= 0.0f) continue;
        if (const auto* text = object->GetComponent<Text>();
            text && text->IsActiveAndEnabled() && !text->text.empty() && text->color.a > 0.0f) {
            pieces.push_back({object, i, Visible(*rect, InkOf(*text, *rect)), text, nodes[i].alpha});
        } else if (const auto* widget = object->GetComponent<Pressable>(); widget && widget->IsActiveAndEnabled()) {
            pieces.push_back({object, i, Visible(*rect, rect->ScreenRect()), nullptr, nodes[i].alpha});
        }
    }
    std::erase_if(pieces, [&](const Piece& piece) { return piece.rect.Empty() || Hidden(layout, piece); });
    return pieces;
}

}  // namespace

std::vector<LayoutFault> AuditLayout(const UiLayout& layout, glm::vec2 screenSize) {
    std::vector<LayoutFault> faults;
    const std::vector<Piece> pieces = Collect(layout);
    const Rect2D screen{-kSlack, -kSlack, screenSize.x + 2 * kSlack, screenSize.y + 2 * kSlack};
    for (const Piece& piece : pieces) {
        const Rect2D& r = piece.rect;
        if (r.x < screen.x || r.y < screen.y || r.Right() > screen.Right() || r.Bottom() > screen.Bottom()) {
            faults.push_back({LayoutFault::Kind::OffScreen,
                              fmt::format("{} at ({:.0f}, {:.0f}) {:.0f}x{:.0f} reaches past the {:.0f}x{:.0f} screen",
                                          PathOf(*piece.object), piece.rect.x, piece.rect.y, piece.rect.width,
                                          piece.rect.height, screenSize.x, screenSize.y)});
        }
    }
    for (const UiNode& node : layout.Nodes()) {
        const SceneObject* cover = node.object.Get();
        const RectTransform* rect = node.rect.Get();
        if (!cover || !rect || !cover->ActiveInHierarchy() || !cover->GetComponent<KeepClear>()) continue;
        const Rect2D area = Visible(*rect, rect->ScreenRect());
        for (const Piece& piece : pieces) {
            if (InKeepClear(*piece.object) || !Overlap(area, piece.rect)) continue;
            const Rect2D both = Rect2D::Intersect(area, piece.rect);
            faults.push_back({LayoutFault::Kind::UnderAdvert,
                              fmt::format("{} lies under {} at ({:.0f}, {:.0f}) {:.0f}x{:.0f}", PathOf(*piece.object),
                                          PathOf(*cover), both.x, both.y, both.width, both.height)});
        }
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece& a = pieces[i];
            const Piece& b = pieces[j];
            if (Related(*a.object, *b.object) || !Overlap(a.rect, b.rect)) continue;
            // Pieces under an advert are reported once, against the whole advert.
            if (InKeepClear(*a.object) || InKeepClear(*b.object)) continue;
            // A caption laid on a widget it does not belong to, or two widgets or texts on each other.
            faults.push_back({LayoutFault::Kind::Overlap,
                              fmt::format("{} overlaps {} at ({:.0f}, {:.0f}) {:.0f}x{:.0f}", PathOf(*a.object),
                                          PathOf(*b.object), Rect2D::Intersect(a.rect, b.rect).x,
                                          Rect2D::Intersect(a.rect, b.rect).y, Rect2D::Intersect(a.rect, b.rect).width,
                                          Rect2D::Intersect(a.rect, b.rect).height)});
        }
    }
    for (const Piece& piece : pieces) {
        if (!piece.text) continue;
        glm::vec4 under = Backdrop(layout, piece);
        // An outlined text is read against its own rim, whatever lies beyond it.
        if (const glm::vec4 rim = piece.text->outlineColor; RimCarriesText(*piece.text)) {
            under = glm::vec4(glm::mix(glm::vec3(under) * under.a, glm::vec3(rim), rim.a), 1.0f);
        }
        // Text over the 3D view with no panel under it is judged in the screenshots instead.
        if (under.a < kHidingAlpha) continue;
        const glm::vec4 ink = piece.text->color;
        const glm::vec3 shown = glm::mix(glm::vec3(under), glm::vec3(ink), std::clamp(ink.a * piece.alpha, 0.0f, 1.0f));
        const float ratio = ContrastRatio(shown, glm::vec3(under));
        if (ratio < kMinContrast) {
            faults.push_back({LayoutFault::Kind::Contrast,
                              fmt::format("{} \"{}\": contrast {:.2f}:1 against its background", PathOf(*piece.object),
                                          piece.text->text, ratio)});
        }
    }
    return faults;
}

}  // namespace stuntway
