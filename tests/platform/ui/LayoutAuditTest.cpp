// The layout check on small hand-made screens: each fault it looks for, and the look-alikes it
// must let pass (a label inside its button, widgets under a dialogue's dim, text on no panel).
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/KeepClear.h"
#include "platform/ui/LayoutAudit.h"
#include "platform/ui/Text.h"

namespace stuntway::testing {
namespace {

// Lays out small screens by hand, runs the audit over them and compares the kinds of fault it
// returns. The constructor puts an opaque dark backdrop behind everything, so text has a known
// colour to be judged against unless a test hides it. Most tests alter one thing on a screen and
// audit again, which ties the changed answer to that one edit. The last test checks the contrast
// arithmetic directly, without a screen.
class LayoutAuditTest : public UiFixture {
protected:
    LayoutAuditTest() : canvas_(MakeCanvas().Object()) {
        MakePanel("Backdrop", canvas_, {0, 0}, {1920, 1080}).color = glm::vec4(0.1f, 0.1f, 0.15f, 1.0f);
    }

    // The position is relative to the parent's top left corner. White is the default ink, which
    // reads well on the dark backdrop.
    Text& MakeLabel(std::string name, SceneObject& parent, glm::vec2 topLeft, glm::vec2 size, std::string words,
                    glm::vec4 color = glm::vec4(1.0f)) {
        Text& text = MakeBox(std::move(name), parent, topLeft, size).Object().AddComponent<Text>();
        text.text = std::move(words);
        text.SetFontSize(40);
        text.color = color;
        return text;
    }

    // Lays the screen out afresh on each call, so edits made since the last one count. Kinds come
    // back in the audit's order with one entry per fault, so two faults of a kind appear twice.
    std::vector<LayoutFault::Kind> Kinds() {
        RunFrames(1);
        Ui().UpdateLayout();
        std::vector<LayoutFault::Kind> kinds;
        for (const LayoutFault& fault : AuditLayout(Ui().Layout(), {1920.0f, 1080.0f})) kinds.push_back(fault.kind);
        return kinds;
    }

    SceneObject& canvas_;
};

using Kind = LayoutFault::Kind;

TEST_F(LayoutAuditTest, AWellLaidScreenPasses) {
    Button& play = MakeButton("Play", canvas_, {800, 500}, {300, 100});
    play.Object().GetComponent<Image>()->color = glm::vec4(0.1f, 0.3f, 0.6f, 1.0f);
    // Spans 820 to 1080 across and 520 to 580 down, wholly inside the button, which makes it the
    // button's own label and not an overlap.
    MakeLabel("Label", play.Object(), {20, 20}, {260, 60}, "PLAY");
    MakeLabel("Title", canvas_, {700, 200}, {520, 100}, "STUNTWAY");
    EXPECT_TRUE(Kinds().empty());
}

TEST_F(LayoutAuditTest, AButtonPastTheRightEdgeIsOffScreen) {
    // Reaches from 1800 to 2100, 180 units past the right edge.
    MakeButton("Far", canvas_, {1800, 500}, {300, 100});
    EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::OffScreen});
}

TEST_F(LayoutAuditTest, TextIsJudgedByItsInkNotItsBox) {
    // Two overlapping boxes whose short words sit apart pass; a caption that runs on into the
    // other's word does not.
    MakeLabel("Left", canvas_, {100, 100}, {900, 60}, "Hi");
    // The boxes share the stretch from 500 to 1000, yet the two short words come nowhere near each
    // other.
    MakeLabel("Right", canvas_, {500, 100}, {900, 60}, "Ho");
    EXPECT_TRUE(Kinds().empty());
    // Only the words change; both boxes stay where they were.
    SceneObject::Find("Left")->GetComponent<Text>()->text = "A caption long enough to run under the other one";
    EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::Overlap});
}

TEST_F(LayoutAuditTest, TwoButtonsOnEachOtherOverlapButWidgetsUnderADimAreOutOfSight) {
    MakeButton("A", canvas_, {100, 100});
    MakeButton("B", canvas_, {200, 150});
    EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::Overlap});
    // Made last, so it is drawn over both buttons. At 0.6 alpha they still show through, but the
    // audit no longer counts them.
    MakePanel("Dim", canvas_, {0, 0}, {1920, 1080}).color = glm::vec4(0.0f, 0.0f, 0.0f, 0.6f);
    EXPECT_TRUE(Kinds().empty());
}

TEST_F(LayoutAuditTest, GreyOnGreyFailsTheContrastAndTextOverNoPanelIsNotJudged) {
    Image& panel = MakePanel("Panel", canvas_, {100, 100}, {600, 200});
    panel.color = glm::vec4(0.55f, 0.55f, 0.55f, 1.0f);
    // Light grey on mid grey comes to a ratio of about 1.6 to 1.
    MakeLabel("Grey", panel.Object(), {20, 20}, {560, 60}, "hard to read", glm::vec4(0.7f, 0.7f, 0.7f, 1.0f));
    EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::Contrast});
    // Both steps are needed: with the backdrop still there, or the panel still opaque, the text
    // would have a known colour behind it.
    SceneObject::Find("Backdrop")->SetActive(false);
    panel.color.a = 0.2f;
    EXPECT_TRUE(Kinds().empty()) << "over the 3D view the screenshots judge";
}

TEST_F(LayoutAuditTest, AnOutlinedTextIsReadAgainstItsRimWhenTheRimIsSolidAndWide) {
    Image& panel = MakePanel("Panel", canvas_, {100, 100}, {600, 200});
    // White on this grey reaches only about 1.25 to 1, so the title depends on its rim.
    panel.color = glm::vec4(0.9f, 0.9f, 0.9f, 1.0f);
    Text& title = MakeLabel("Title", panel.Object(), {20, 20}, {560, 60}, "STUNTWAY");
    title.outlineColor = glm::vec4(0.05f, 0.05f, 0.1f, 1.0f);
    title.outline = 1.0f;
    EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::Contrast})
        << "a hairline rim does not carry white on light grey";
    title.outline = 4.0f;
    EXPECT_TRUE(Kinds().empty());
    title.outlineColor.a = 0.5f;
    EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::Contrast}) << "nor does a faint one";
    // Opaque again and still 4 wide, so the rim does count now; white against it is about 1.6 to 1
    // and fails on colour alone.
    title.outlineColor = glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
    EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::Contrast}) << "a light rim is judged as the background";
}

TEST_F(LayoutAuditTest, WhatLiesUnderAnAdvertIsAFaultWhereAnOpaquePanelOnlyHidesIt) {
    MakeButton("Home", canvas_, {100, 900}, {300, 100});
    MakeLabel("Timer", canvas_, {800, 20}, {300, 80}, "00:42");
    // The advert's own canvas, drawn above the game's, with a label of its own.
    SceneObject& ads = MakeCanvas("Adverts", 100).Object();
    // Covers the top 90 units, and the timer's box starts at 20, so most of the timer lies
    // beneath.
    Image& banner = MakePanel("Banner", ads, {0, 0}, {1920, 90});
    banner.color = glm::vec4(0.2f, 0.2f, 0.3f, 1.0f);
    MakeLabel("Tag", banner.Object(), {10, 10}, {300, 60}, "Advertisement");
    EXPECT_TRUE(Kinds().empty()) << "an opaque strip alone hides the timer from the audit";
    // The marker alone turns the hidden timer into a fault; colour and place stay the same.
    banner.Object().AddComponent<KeepClear>();
    EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::UnderAdvert}) << "the timer under the banner";
    // Runs from 0 to 600 across and 580 to 1080 down, over the whole of HOME.
    Image& box = MakePanel("Box", ads, {0, 580}, {600, 500});
    box.color = banner.color;
    box.Object().AddComponent<KeepClear>();
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::UnderAdvert, Kind::UnderAdvert})) << "and HOME under the box";
    banner.Object().SetActive(false);
    // HOME ends at 400, which leaves a gap of 20.
    box.Object().GetComponent<RectTransform>()->anchoredPosition.x = 420.0f;
    EXPECT_TRUE(Kinds().empty()) << "a hidden banner and a box clear of HOME";
}

struct RatioCase {
    glm::vec3 a;
    glm::vec3 b;
    float ratio;
};

TEST(ContrastTest, RatiosFollowRelativeLuminanceAndReadableOnPicksTheBetterInk) {
    // Black and white give (1 + 0.05) / (0 + 0.05) = 21, and the swapped pair shows that the order
    // of the colours does not matter.
    const RatioCase cases[] = {{glm::vec3(1.0f), glm::vec3(0.0f), 21.0f},
                               {glm::vec3(0.0f), glm::vec3(1.0f), 21.0f},
                               {glm::vec3(0.5f), glm::vec3(0.5f), 1.0f},
                               {glm::vec3(1.0f), glm::vec3(0.4666f), 4.5f}};
    for (const RatioCase& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.05f);
    const glm::vec4 white(1.0f);
    // The preferred ink comes back unchanged where it reads well; on yellow, white is given up for
    // a dark one.
    EXPECT_EQ(ReadableOn(glm::vec3(0.1f), white), white);
    EXPECT_LT(ReadableOn(glm::vec3(1.0f, 0.85f, 0.2f), white).r, 0.2f) << "dark ink on yellow";
}

}  // namespace
}  // namespace stuntway::testing
