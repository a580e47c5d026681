// SPDX-License-Identifier: GPL-3.0-or-later
// The frame as a list of commands, without any drawer: what is drawn, in which order, where
// and how tinted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene_draw_list.h"
#include "platform/testing/test_world.h"

namespace dk {
namespace {

// Builds the draw list for small scenes and compares its commands with expected positions, sizes,
// colours, flags and order. The fixture writes scene text around the objects of each case, loads
// it and runs one frame; then the list is built for a chosen output size. Helpers pick out the
// image commands by picture name from the list built last. Most tests walk a table of cases and
// reload the scene for each, while the frame, particle and text tests rebuild the list from one
// scene. The script here only makes objects pressable, which the held-object test needs.
struct Grab : Script {
    bool wantsPointer() const override { return true; }
};
}  // namespace
}  // namespace dk
DK_SCRIPT_NAME(dk::Grab);

namespace dk {
namespace {

// The view is 10 units high, and 720 / 10 = 72.
constexpr float kPpu = 72;  // pixels a world unit on a 1280x720 output

class SceneDrawListTest : public ::testing::Test {
protected:
    void SetUp() override { world.registry.add(ClassBuilder<Grab>("Grab").build()); }

    /// Each case its own scene name: a name once read is not read again.
    void load(const std::string& objects) {
        // The counter is raised before use, so the first scene is "List1" and no name comes up
        // twice within a fixture.
        std::string name = "List" + std::to_string(++m_scenes);
        world.loadSceneText(name, R"({"scene": ")" + name + R"(", "background": "#008000", "objects": [)" + objects + "]}");
        // One frame runs before anything is built, so the list shows a scene that has already
        // started.
        world.step();
    }
    // The same list object is filled again on each call, so commands from an earlier build must
    // not be kept across it.
    const DrawList& build(int w = 1280, int h = 720) {
        buildSceneDrawList(world.engine(), w, h, list);
        return list;
    }
    /// The picture names of the Image commands, in drawing order.
    std::vector<std::string> images() {
        std::vector<std::string> names;
        for (const DrawCmd& c : list.cmds)
            if (c.kind == DrawKind::Image) names.push_back(list.str(c));
        return names;
    }
    // The pointers lead into list.cmds and hold only until the next build. Their order is the
    // drawing order, so front() is drawn before back().
    std::vector<const DrawCmd*> commandsOf(const std::string& image) {
        std::vector<const DrawCmd*> out;
        for (const DrawCmd& c : list.cmds)
            if (c.kind == DrawKind::Image && list.str(c) == image) out.push_back(&c);
        return out;
    }

    TestWorld world;
    DrawList list;

private:
    int m_scenes = 0;
};

// Without a size or tint in the text, the sprite gets the defaults. Objects always lie at y = 0;
// x, z and the order are what the ordering cases vary.
std::string sprite(const char* name, const char* image, float x, float z, int order = 0) {
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "sprite": {"image": ")" + image + R"(", "order": )" + std::to_string(order) + "}}";
}

TEST_F(SceneDrawListTest, FrameIsBarsThenTheGameAreaClippedThenUnclipped) {
    load(sprite("A", "a.svg", 0, 0));
    // The expected areas keep 16:9 in whole pixels, with the size rounded and the offset cut down.
    // For 1600x600 the width is 1066.67, so 1067, and the left bar is 266.67, so 266. For 844x390
    // the same steps give 693 and 75.
    struct Case {
        int w, h;
        Rect game;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {1000, 1000, {0, 218, 1000, 563}},  // 562.5 tall: whole pixels, rounded
        {1600, 600, {266, 0, 1067, 600}},
        {844, 390, {75, 0, 693, 390}},
    };
    for (const Case& c : cases) {
        build(c.w, c.h);
        // Two fills, the clip, the sprite and the end of the clip make five, and the fixed indices
        // below rely on them.
        ASSERT_GE(list.cmds.size(), 5u);
        EXPECT_EQ(list.outW, c.w);
        EXPECT_EQ(list.outH, c.h);
        // The first fill covers the whole output in black; whatever the game area leaves uncovered
        // remains as bars.
        const DrawCmd& bars = list.cmds[0];
        EXPECT_EQ(bars.kind, DrawKind::Fill);
        EXPECT_EQ(bars.x, 0);
        EXPECT_EQ(bars.y, 0);
        EXPECT_EQ(bars.w, c.w);
        EXPECT_EQ(bars.h, c.h);
        EXPECT_EQ(bars.color, (Color{0, 0, 0, 1}));
        const DrawCmd& bg = list.cmds[1];
        const DrawCmd& clip = list.cmds[2];
        EXPECT_EQ(bg.kind, DrawKind::Fill);
        EXPECT_EQ(clip.kind, DrawKind::Clip);
        // Background and clip must agree to the pixel, or a sprite could spill into the bars or a
        // strip could stay black.
        for (const DrawCmd* r : {&bg, &clip}) {
            EXPECT_EQ(r->x, c.game.x) << c.w << "x" << c.h;
            EXPECT_EQ(r->y, c.game.y) << c.w << "x" << c.h;
            EXPECT_EQ(r->w, c.game.w) << c.w << "x" << c.h;
            EXPECT_EQ(r->h, c.game.h) << c.w << "x" << c.h;
        }
        // The scene's background is #008000, and hex 80 is 128.
        EXPECT_NEAR(bg.color.g, 128 / 255.0f, 1e-3f);
        EXPECT_EQ(bg.color.a, 1);
        EXPECT_EQ(list.cmds.back().kind, DrawKind::ClipOff);
        // The sprite sits at the centre of the game area whatever the output.
        auto a = commandsOf("a.svg");
        ASSERT_EQ(a.size(), 1u);
        EXPECT_FLOAT_EQ(a[0]->x, c.game.x + c.game.w / 2);
        EXPECT_FLOAT_EQ(a[0]->y, c.game.y + c.game.h / 2);
        // The picture is one unit wide and the view ten units high, so the width follows the
        // rounded height: 72 at 720, but 56.3 at 563.
        EXPECT_FLOAT_EQ(a[0]->w, c.game.h / 10);
    }
}

TEST_F(SceneDrawListTest, DrawingOrder) {
    // Many ties among other depths: a sort that does not keep ties in order shows it here.
    std::string crowd, sep;
    // This picture is expected first although its object is written in the middle of the crowd,
    // because its z of 3 is further back than their 0.
    std::vector<std::string> crowdOrder = {"back.svg"};
    for (int i = 0; i < 24; ++i) {
        std::string image = "crowd" + std::to_string(i) + ".svg";
        crowd += sep + sprite(("C" + std::to_string(i)).c_str(), image.c_str(), 0, 0);
        crowdOrder.push_back(image);
        sep = ",";
        // Placing the odd one out after the twelfth entry forces the sort to move it past equal
        // neighbours, which must not change places.
        if (i == 11) crowd += "," + sprite("Back", "back.svg", 0, 3);
    }
    struct Case {
        std::string objects;
        std::vector<std::string> order;
    } cases[] = {
        {crowd, crowdOrder},
        // Within an order, larger z is further back and draws first, whatever the file order.
        {sprite("A", "near.svg", 0, 1) + "," + sprite("B", "far.svg", 0, 2), {"far.svg", "near.svg"}},
        {sprite("B", "far.svg", 0, 2) + "," + sprite("A", "near.svg", 0, 1), {"far.svg", "near.svg"}},
        // Sort order wins over depth.
        {sprite("A", "low.svg", 0, -5, 0) + "," + sprite("B", "high.svg", 0, 5, 3), {"low.svg", "high.svg"}},
        // Ties keep the file order.
        {sprite("A", "first.svg", 0, 0) + "," + sprite("B", "second.svg", 1, 0), {"first.svg", "second.svg"}},
        // Particles take their place by their own sort order.
        {sprite("A", "under.svg", 0, 0, 10) + "," + sprite("B", "over.svg", 0, 0, 60) +
             R"(, {"name": "P", "particles": {"image": "spark.svg", "burst": 1, "rate": 0, "speed": 0, "life": 5,
                   "order": 50}})",
         {"under.svg", "spark.svg", "over.svg"}},
        // UI comes after every sprite, by its own order; a hidden or image-less one draws nothing.
        {sprite("A", "top.svg", 0, 0, 900) + R"(,
            {"name": "U2", "ui": {"size": [2, 2], "order": 5, "image": {"sprite": "ui_b.svg"}}},
            {"name": "U1", "ui": {"size": [2, 2], "order": 1, "image": {"sprite": "ui_a.svg"}}},
            {"name": "U3", "ui": {"size": [2, 2], "order": 0, "image": {"sprite": "off.svg", "enabled": false}}},
            {"name": "U4", "ui": {"size": [2, 2], "order": 0}})",
         {"top.svg", "ui_a.svg", "ui_b.svg"}},
        // Switched-off renderers and objects draw nothing.
        {R"({"name": "A", "sprite": {"image": "off.svg", "enabled": false}},
            {"name": "B", "active": false, "sprite": {"image": "inactive.svg"}},
            {"name": "C", "sprite": {"image": "on.svg"}})",
         {"on.svg"}},
    };
    for (const Case& c : cases) {
        load(c.objects);
        // Only the particle case has an object of this name. Its burst exists after play() and one
        // more frame; with speed 0 and a life of 5 it is still there when the list is built.
        if (SceneObject* p = world.engine().find("P")) {
            p->particles()->play();
            world.step();
        }
        build();
        EXPECT_EQ(images(), c.order) << c.objects;
    }
}

TEST_F(SceneDrawListTest, TintsAreClampedAndButtonsShowTheirState) {
    // A case with `drawn` false expects no command at all, so its colour is not compared. In the
    // greyed case the tint (1, 0.5, 0) turns into the single grey 0.595, which times 0.75 gives
    // about 0.446 in all three channels.
    struct Case {
        std::string object;
        bool pressed;
        bool drawn;
        Color color;
        float sizeFactor;
    } cases[] = {
        {R"({"name": "S", "sprite": {"image": "s.svg", "size": [2, 2], "tint": [1, 1, 1, 0]}})", false, false, {}, 1},
        {R"({"name": "S", "sprite": {"image": "s.svg", "size": [2, 2], "tint": [1, 1, 1, -3]}})", false, false, {}, 1},
        {R"({"name": "S", "sprite": {"image": "s.svg", "size": [2, 2], "tint": [2, -1, 0.5, 7]}})", false, true, {1, 0, 0.5f, 1}, 1},
        {R"({"name": "S", "sprite": {"image": "s.svg", "size": [2, 2], "tint": [1, 1, 1, 0.4]}})", false, true, {1, 1, 1, 0.4f}, 1},
        {R"({"name": "S", "ui": {"size": [2, 2], "image": {"sprite": "s.svg", "color": [1, 0.5, 0, 1.5]}}})",
         false,
         true,
         {1, 0.5f, 0, 1},
         1},
        // Greyed out: the grey of the tint, darker and see-through.
        {R"({"name": "S", "ui": {"size": [2, 2], "image": {"sprite": "s.svg", "color": [1, 0.5, 0, 1]}, "button": {"interactable": false}}})",
         false,
         true,
         {0.595f * 0.75f, 0.595f * 0.75f, 0.595f * 0.75f, 0.55f},
         1},
        // Pressed: darker and a little smaller; a greyed button does not look pressed.
        {R"({"name": "S", "ui": {"size": [2, 2], "image": {"sprite": "s.svg"}, "button": {}}})",
         true,
         true,
         {0.78f, 0.78f, 0.78f, 1},
         0.93f},
        {R"({"name": "S", "ui": {"size": [2, 2], "image": {"sprite": "s.svg"}, "button": {"interactable": false}}})",
         true,
         true,
         {0.75f, 0.75f, 0.75f, 0.55f},
         1},
    };
    for (const Case& c : cases) {
        load(c.object);
        // The flag is set directly without a pointer press, so only the button's state decides how
        // it looks.
        if (c.pressed) world.obj("S").uiButton()->pressed = true;
        build();
        auto s = commandsOf("s.svg");
        ASSERT_EQ(s.size(), c.drawn ? 1u : 0u) << c.object;
        // No command exists for an undrawn case, so reading s[0] below would be out of range.
        if (!c.drawn) continue;
        EXPECT_NEAR(s[0]->color.r, c.color.r, 1e-4f) << c.object;
        EXPECT_NEAR(s[0]->color.g, c.color.g, 1e-4f) << c.object;
        EXPECT_NEAR(s[0]->color.b, c.color.b, 1e-4f) << c.object;
        EXPECT_NEAR(s[0]->color.a, c.color.a, 1e-4f) << c.object;
        // Two units are 144 pixels; a pressed button shrinks to 144 * 0.93 = 133.92.
        EXPECT_NEAR(s[0]->w, 2 * kPpu * c.sizeFactor, 1e-3f) << c.object;
        EXPECT_NEAR(s[0]->h, 2 * kPpu * c.sizeFactor, 1e-3f) << c.object;
        EXPECT_FLOAT_EQ(s[0]->x, 640) << "shrinks about its centre: " << c.object;
        EXPECT_FLOAT_EQ(s[0]->y, 360) << c.object;
        // The raster has whole pixels, so 133.92 becomes 134. Buttons use the nearest pixel here,
        // not the coarser steps of rasterSize.
        EXPECT_EQ(s[0]->rasterW, std::lround(s[0]->w)) << c.object;
    }
}

TEST_F(SceneDrawListTest, PlacementFlipsAndTurns) {
    // The picture is 2 by 1 units, or 144 by 72 pixels. Position (3, 1) lands at x = 640 + 216 =
    // 856 and y = 360 - 72 = 288. Sizes stay positive even when mirrored; only the flags tell. In
    // the last row the two mirrors in x cancel and just kDrawFlipY remains.
    struct Case {
        const char* transform;
        bool flipX;
        Vec2 centre, size;
        float angle;
        uint32_t flags;
    } cases[] = {
        {R"("position": [3, 1])", false, {640 + 3 * kPpu, 360 - kPpu}, {2 * kPpu, kPpu}, 0, 0},  // y up in the world
        // Counter-clockwise in the world is clockwise on screen.
        {R"("rotation": 30, "scale": [1, 2, 1])", false, {640, 360}, {2 * kPpu, 2 * kPpu}, -30, 0},
        // A negative scale mirrors; flipX mirrors, and undoes a mirroring scale.
        {R"("scale": [-1, 1, 1])", false, {640, 360}, {2 * kPpu, kPpu}, 0, kDrawFlipX},
        {R"("scale": [1, 1, 1])", true, {640, 360}, {2 * kPpu, kPpu}, 0, kDrawFlipX},
        {R"("scale": [-1, -1, 1])", true, {640, 360}, {2 * kPpu, kPpu}, 0, kDrawFlipY},
    };
    for (const Case& c : cases) {
        load(std::string(R"({"name": "A", )") + c.transform + R"(, "sprite": {"image": "a.svg", "size": [2, 1], "flipX": )" +
             (c.flipX ? "true" : "false") + "}}");
        build();
        auto a = commandsOf("a.svg");
        ASSERT_EQ(a.size(), 1u) << c.transform;
        EXPECT_FLOAT_EQ(a[0]->x, c.centre.x) << c.transform;
        EXPECT_FLOAT_EQ(a[0]->y, c.centre.y) << c.transform;
        EXPECT_FLOAT_EQ(a[0]->w, c.size.x) << c.transform;
        EXPECT_FLOAT_EQ(a[0]->h, c.size.y) << c.transform;
        EXPECT_FLOAT_EQ(a[0]->angle, c.angle) << c.transform;
        EXPECT_EQ(a[0]->flags, c.flags) << c.transform;
        // The raster follows the drawn width alone, so turning or mirroring a picture does not ask
        // for another one.
        EXPECT_EQ(a[0]->rasterW, rasterSize(c.size.x, 1)) << c.transform;
    }
}

TEST_F(SceneDrawListTest, HeldObjectIsLiftedOverASoftShadow) {
    // Cup and table both have a collider and the pressable script; the cup lies at z = -1, the
    // table at z = 1. The cup's tint is half transparent so that its shadow can be seen to take
    // over the alpha.
    const char* scene = R"({"name": "Cup", "position": [0, 0, -1], "sprite": {"image": "cup.svg", "size": [2, 2], "tint": [1, 1, 1, 0.5]},
         "colliders": [{"type": "box", "size": [2, 2]}], "scripts": [{"class": "Grab"}],
         "children": [{"name": "Straw", "position": [0, 1, 0], "sprite": {"image": "straw.svg"}}]},
        {"name": "Table", "position": [4, 0, 1], "sprite": {"image": "table.svg", "size": [2, 2]},
         "colliders": [{"type": "box", "size": [2, 2]}], "scripts": [{"class": "Grab"}]})";
    struct Case {
        const char* what;
        Vec2 pressAt;
        bool ownShadow;
        const char* lifted;  // "" = nothing lifted
        bool shadow;
    } cases[] = {
        {"nothing held", {-6, -4}, false, "", false},
        {"the cup, held above the table", {0, 0}, false, "cup.svg", true},
        {"the cup, whose scene gives it a shadow of its own", {0, 0}, true, "cup.svg", false},
        {"the table: pressed but not lifted off the table", {4, 0}, false, "", false},
    };
    for (const Case& c : cases) {
        world.pointerUp();  // let go of the last case's press
        load(scene);
        // Switching heldShadow off stands for a scene that draws its own shadow: the cup is still
        // lifted, but the list adds nothing beneath it.
        world.obj("Cup").sprite()->heldShadow = !c.ownShadow;
        // The press is not released before the build, so the object counts as held while the list
        // is made.
        world.pointerDownAt(c.pressAt);
        build();
        auto cup = commandsOf("cup.svg"), straw = commandsOf("straw.svg"), table = commandsOf("table.svg");
        ASSERT_EQ(table.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(table[0]->w, 2 * kPpu) << c.what;
        bool lifted = std::string(c.lifted) == "cup.svg";
        ASSERT_EQ(cup.size(), c.shadow ? 2u : 1u) << c.what;
        // The shadow, if there is one, comes first, so the last command is the cup itself in every
        // case.
        const DrawCmd& body = *cup.back();
        float k = lifted ? 1.05f : 1.0f;
        EXPECT_FLOAT_EQ(body.w, 2 * kPpu * k) << c.what;
        // The lifted cup is drawn 144 * 1.05 = 151.2 pixels wide, while its raster goes up to the
        // next step, 171.
        EXPECT_EQ(body.rasterW, rasterSize(2 * kPpu, k)) << c.what;
        // Screen y grows downwards, so lifting subtracts: 0.1 units are 7.2 pixels, and 360
        // becomes 352.8.
        EXPECT_FLOAT_EQ(body.y, 360 - (lifted ? 0.1f * kPpu : 0)) << c.what;
        EXPECT_FLOAT_EQ(body.color.a, 0.5f) << c.what;
        // Its children rise with it, without a shadow of their own.
        ASSERT_EQ(straw.size(), 1u) << c.what;
        // The straw rests at 288 and rises to 280.8 with the cup. Its distance from the cup stays
        // 72 pixels; the factor 1.05 does not stretch it.
        EXPECT_FLOAT_EQ(straw[0]->y, 360 - kPpu - (lifted ? 0.1f * kPpu : 0)) << c.what;
        if (!c.shadow) continue;
        // The shadow: drawn first, down and to the right of where the cup rests, dark and faint.
        const DrawCmd& shadow = *cup.front();
        // Both pointers lead into the same vector, so the lower address is the command drawn
        // earlier.
        EXPECT_LT(&shadow, &body);
        // The offset counts from the resting place, not from the lifted one: 5.76 pixels right and
        // 10.08 down give (645.76, 370.08).
        EXPECT_FLOAT_EQ(shadow.x, 640 + 0.08f * kPpu) << c.what;
        EXPECT_FLOAT_EQ(shadow.y, 360 + 0.14f * kPpu) << c.what;
        EXPECT_FLOAT_EQ(shadow.w, body.w) << c.what;
        EXPECT_EQ(shadow.rasterW, body.rasterW) << "one raster for both";
        EXPECT_LT(shadow.color.r + shadow.color.g + shadow.color.b, 0.5f) << c.what;
        // The shadow's strength is multiplied by the cup's own alpha, 0.5 * 0.28 = 0.14, so a
        // fainter object casts a fainter shadow.
        EXPECT_NEAR(shadow.color.a, 0.5f * 0.28f, 1e-5f) << c.what;
        EXPECT_TRUE(shadow.flags & kDrawBlended) << c.what;
    }
}

TEST_F(SceneDrawListTest, EachParticleIsOnePictureSizedAndFadedByItsAge) {
    load(R"({"name": "P", "particles": {"image": "spark.svg", "burst": 4, "rate": 0, "speed": 0, "spread": 0, "gravity": [0, 0],
             "life": 2, "size": [1, 0.5], "alpha": [1, 0], "color": [1, 0.5, 0.25, 0.8]}})");
    world.obj("P").particles()->play();
    // The four particles of the burst are counted only after this frame; play() alone is not
    // relied on to create them.
    world.step();
    const ParticleEmitter& p = *world.obj("P").particles();
    struct Case {
        // Size runs from 1 to 0.5 and alpha from 1 to 0, times the colour's 0.8. At 0.75 of its
        // life a particle has size 1 - 0.5 * 0.75 = 0.625 and alpha 0.8 * 0.25 = 0.2.
        float age;          // a share of each particle's life
        float size, alpha;  // half-way through its life is half-way between the ends
    } cases[] = {{0, 1, 0.8f}, {0.5f, 0.75f, 0.4f}, {0.75f, 0.625f, 0.2f}, {1, 0, 0}, {1.5f, 0, 0}};
    ASSERT_EQ(p.particles.size(), 4u);
    for (const Case& c : cases) {
        // Ages are written directly, as a share of each particle's own life, and no frame runs
        // afterwards. Particles at or past their end are therefore still in the emitter, and the
        // list has to leave them out.
        for (Particle& q : world.obj("P").particles()->particles) q.age = c.age * q.life;
        build();
        auto sparks = commandsOf("spark.svg");
        ASSERT_EQ(sparks.size(), c.alpha > 0 ? p.particles.size() : 0u) << "age " << c.age;
        for (const DrawCmd* s : sparks) {
            EXPECT_NEAR(s->w, c.size * kPpu, 1e-3f) << "age " << c.age;
            EXPECT_EQ(s->w, s->h);
            EXPECT_NEAR(s->color.a, c.alpha, 1e-5f) << "age " << c.age;
            EXPECT_EQ(s->color.g, 0.5f);
            // One raster for the whole emitter, at its largest particle; drawn where it is.
            EXPECT_EQ(s->rasterW, 72);
            EXPECT_EQ(s->rasterH, 72);
            EXPECT_EQ(s->flags, kDrawUnsnapped | kDrawBlended);
        }
    }
}

TEST_F(SceneDrawListTest, UITextIsSizedOnTheReferenceCanvas) {
    load(
        R"({"name": "T", "position": [0, 2], "ui": {"size": [6, 1], "text": {"text": "HELLO", "size": 40, "color": [1, 2, 1, 1], "bold": false}}},
            {"name": "E", "ui": {"size": [6, 1], "text": {"text": ""}}})");
    // Text scales with the height of the game area: 40 * 1080 / 720 = 60, and at 563 it is 31.28,
    // so 31. The wrap width is the box's 6 units in pixels, cut to whole ones: 6 * 56.3 = 337.8
    // gives 337. The box lies 2 units above the centre, which puts y at 360 - 144 = 216 on the
    // first output.
    struct Case {
        int w, h;
        int fontPx, wrap;
        float y;
    } cases[] = {{1280, 720, 40, 432, 216}, {1920, 1080, 60, 648, 324}, {1000, 1000, 31, 337, 218 + 563 / 2.0f - 2 * 56.3f}};
    for (const Case& c : cases) {
        build(c.w, c.h);
        std::vector<const DrawCmd*> texts;
        for (const DrawCmd& cmd : list.cmds)
            if (cmd.kind == DrawKind::Text) texts.push_back(&cmd);
        ASSERT_EQ(texts.size(), 1u) << "empty text draws nothing";
        EXPECT_EQ(list.str(*texts[0]), "HELLO");
        EXPECT_EQ(texts[0]->fontPx, c.fontPx) << c.w;
        EXPECT_EQ(texts[0]->wrapWidth, c.wrap) << c.w;
        EXPECT_FLOAT_EQ(texts[0]->x, static_cast<float>(c.w) / 2.0f) << c.w;
        EXPECT_NEAR(texts[0]->y, c.y, 1e-3f) << c.w;
        EXPECT_EQ(texts[0]->flags & kDrawBold, 0u);
        EXPECT_EQ(texts[0]->color, (Color{1, 1, 1, 1})) << "clamped";
    }
}

TEST(RasterSize, ScalesSnapUpToQuarterOctaves) {
    // Scales go up to the next power of 2^(1/4). So 1.18 uses 1.189 and gives 119, while 1.2 is
    // just past that step and uses 1.414, giving 141. A zero base or scale yields 0 and is not
    // raised to the lower limit of 2.
    struct Case {
        float base, scale;
        int expected;
    } cases[] = {
        {100, 1, 100},     {100, 1.001f, 100},                  // a hair over a step stays on it
        {100, 1.05f, 119},                                      // 2^(1/4)
        {100, 1.18f, 119},                                      // ... up to the next step
        {100, 1.2f, 141},  {100, 0.5f, 50},    {100, -1, 100},  // mirrored: the same size
        {100, 0, 0},                                            // nothing to draw
        {0, 1, 0},         {1, 0.1f, 2},                        // never below 2 pixels
        {4000, 8, 4096},                                        // ... nor above 4096
    };
    for (const Case& c : cases) EXPECT_EQ(rasterSize(c.base, c.scale), c.expected) << c.base << " at " << c.scale;
    // A tween from 1 to 2 asks for four rasters, not one a frame.
    std::vector<int> sizes;
    // Sizes can only grow along this loop, so comparing with the last one is enough to find new
    // ones.
    for (float s = 1; s <= 2; s += 0.01f)
        if (sizes.empty() || sizes.back() != rasterSize(100, s)) sizes.push_back(rasterSize(100, s));
    // The starting size is included: 100, 119, 141, 168 and 200 make five for about a hundred
    // different scales.
    EXPECT_LE(sizes.size(), 5u);
}

}  // namespace
}  // namespace dk
