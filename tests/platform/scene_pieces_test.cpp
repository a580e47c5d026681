// SPDX-License-Identifier: GPL-3.0-or-later
// Scene pieces: an include entry reads as the piece's object written in its place, changed by
// the entry's overrides; a broken include or override is one message naming the scene, the
// path of the includes down to it and the piece.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/scene_pieces.h"
#include "platform/testing/scene_canon.h"
#include "platform/testing/test_world.h"

namespace dk {
namespace {

// Reads scenes that include pieces and compares them with the same scenes written out by hand, or
// compares the error with the expected one. The helper world registers the Pointer script and
// stores every piece; read puts one scene beside them, reads it and turns the result into plain
// strings. Good scenes are compared by those strings, broken ones by the start of their message.
// Each call of read has a world of its own, so the tests share only the constant pieces.
struct Pointer : Script {
    ObjRef target;
    std::vector<ObjRef> watch;
    float delay = 0;
    TemplateRef stars;
};
}  // namespace
}  // namespace dk
DK_SCRIPT_NAME(dk::Pointer);

namespace dk {
namespace {

// The keys are file names without folder and ending. In the badge, the object and its child "dot"
// refer to each other, so giving a copy new ids has to change references in both directions. The
// frame holds an include as a child, while wrap is itself an include. The loop, self, broken, list
// and garbled pieces are faulty, but do no harm to a scene that does not include them, so all can
// be stored in every world.
const std::map<std::string, std::string> kPieces = {
    {"badge",
     R"({"id": "badge", "name": "Badge", "position": [1, 1],
         "scripts": [{"class": "Pointer", "fields": {"target": {"ref": "dot"}, "delay": 0.5}}],
         "children": [{"id": "dot", "name": "Dot", "scripts": [{"class": "Pointer", "fields": {"target": {"ref": "badge"}}}]},
                      {"name": "Ring", "sprite": {"image": "ring.svg", "size": [2, 2]},
                       "animator": {"clips": [{"name": "spin", "length": 1, "tracks": {"rotation": [[0, 0], [1, 90]]}}]}}]})"},
    {"frame", R"({"name": "Frame", "children": [{"include": "pieces/badge.json", "id": "inner", "name": "InnerBadge"}]})"},
    {"wrap", R"({"include": "pieces/badge.json", "name": "Wrapped", "fields": {"Pointer": {"delay": 3}}})"},
    {"loop_a", R"({"name": "A", "children": [{"include": "pieces/loop_b.json"}]})"},
    {"loop_b", R"({"include": "pieces/loop_a.json"})"},
    {"self", R"({"name": "S", "children": [{"name": "T", "children": [{"include": "pieces/self.json"}]}]})"},
    {"broken", R"({"name": "Broken", "children": [{"name": "Inner", "sprite": {"imag": "x.svg"}}]})"},
    {"list", R"([1, 2])"},
    {"garbled", R"({"name": )"},
};

/// The badge piece written out, as a scene would write it without the piece.
std::string badge(const std::string& id, const std::string& name, const std::string& position, const std::string& delay,
                  const std::string& dotTarget) {
    // Has to say the same as the "badge" entry of kPieces, so a change to one needs the same
    // change in the other. With the piece's own id the child stays "dot"; any other id stands for
    // one given by the include entry, so "left" makes it "left.dot". The child's reference back
    // always follows `id`, while the target is passed in, because an override may point it
    // elsewhere. Some rows below also search this text for exact snippets.
    return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "position": )" + position +
           R"(, "scripts": [{"class": "Pointer", "fields": {"target": {"ref": ")" + dotTarget + R"("}, "delay": )" + delay +
           R"(}}],
         "children": [{"id": ")" +
           (id == "badge" ? std::string("dot") : id + ".dot") +
           R"(", "name": "Dot", "scripts": [{"class": "Pointer", "fields": {"target": {"ref": ")" + id + R"("}}}]},
                      {"name": "Ring", "sprite": {"image": "ring.svg", "size": [2, 2]},
                       "animator": {"clips": [{"name": "spin", "length": 1, "tracks": {"rotation": [[0, 0], [1, 90]]}}]}}]})";
}
// All of the piece's own values, with only the id open. The target moves with the id, since a
// copy's references must stay inside that copy: "left" refers to "left.dot".
std::string plainBadge(const std::string& id = "badge") { return badge(id, "Badge", "[1, 1]", "0.5", id == "badge" ? "dot" : id + ".dot"); }

// Fills the caller's world and hands back the same one, so that read can go on from the call in a
// single expression.
TestWorld& world(TestWorld& w) {
    w.registry.add(ClassBuilder<Pointer>("Pointer")
                       .field(DK_MEMBER(&Pointer::target))
                       .field(DK_MEMBER(&Pointer::watch))
                       .field(DK_MEMBER(&Pointer::delay))
                       .field(DK_MEMBER(&Pointer::stars))
                       .build());
    for (auto& [name, text] : kPieces) w.memory.files["scenes/pieces/" + name + ".json"] = text;
    return w;
}

/// What a scene reads into, taken while its script classes exist.
struct Read {
    std::string error;  ///< the reader's message, "" when it read
    std::string dump;   ///< its objects' canonical forms
    // Parents come before their children, in file order. Objects without an id leave no entry, and
    // templates are not walked.
    std::vector<std::string> ids;
};

// When reading fails, only the error is filled in, and the dump and ids stay empty.
Read read(const std::string& scene) {
    TestWorld w;
    world(w).memory.files["scenes/S.json"] = scene;
    // Declared after the world and therefore destroyed before it, while the registered classes are
    // still there. Only strings leave this function.
    SceneDef def;
    Read r;
    if (!w.engine().readScene("S", def, &r.error)) return r;
    // The path goes in with the text, so an object that ends up under the wrong parent shows as a
    // difference too.
    for (auto& o : canonicalObjects(def)) r.dump += o.path + " " + o.text + "\n";
    // A std::function because the walk calls itself, which a lambda held in an auto variable
    // cannot do by its own name.
    std::function<void(const ObjectDef&)> walk = [&](const ObjectDef& o) {
        if (!o.id.empty()) r.ids.push_back(o.id);
        for (auto& c : o.children) walk(*c);
    };
    for (auto& o : def.objects) walk(*o);
    return r;
}

struct SameCase {
    const char* what;
    std::string withPieces;
    std::string written;  ///< the same scene without pieces
};

TEST(ScenePieces, AnIncludeReadsAsThePieceWrittenInItsPlace) {
    const std::string outside = R"({"id": "outside", "name": "Outside"})";
    // An override's references belong to the scene, and the piece's own belong to the copy. In the
    // row with id "b", the piece's child becomes "b.dot", so the override's "dot" still means
    // SceneDot. Where an include has an include below it, the outer entry wins: wrap renames the
    // badge and sets delay 3, and the scene then moves it to [0, 2]. The insert at 1 puts "active"
    // right behind the opening brace.
    const SameCase cases[] = {
        {"the piece as it is", R"({"objects": [{"include": "pieces/badge.json"}]})", R"({"objects": [)" + plainBadge() + "]}"},
        {"name, position and active of its object",
         R"({"objects": [{"include": "pieces/badge.json", "name": "Medal", "position": [3, 4, 1], "active": false}]})",
         R"({"objects": [)" + badge("badge", "Medal", "[3, 4, 1]", "0.5", "dot").insert(1, R"("active": false, )") + "]}"},
        {"a field of its script, a reference naming the scene's id",
         R"({"objects": [)" + outside +
             R"(, {"include": "pieces/badge.json", "fields": {"Pointer": {"delay": 2, "target": {"ref": "outside"}}}}]})",
         R"({"objects": [)" + outside + ", " + badge("badge", "Badge", "[1, 1]", "2", "outside") + "]}"},
        {"an override's reference names the scene's id even where the piece has one of that name",
         R"({"objects": [{"id": "dot", "name": "SceneDot"}, {"include": "pieces/badge.json", "id": "b", "fields": {"Pointer": {"target": {"ref": "dot"}}}}]})",
         R"({"objects": [{"id": "dot", "name": "SceneDot"}, )" + badge("b", "Badge", "[1, 1]", "0.5", "dot") + "]}"},
        {"a child's script, by its path",
         R"({"objects": [)" + outside +
             R"(, {"include": "pieces/badge.json", "fields": {"Dot:Pointer": {"target": {"ref": "outside"}}}}]})",
         R"({"objects": [)" + outside + ", " +
             [] {
                 std::string b = plainBadge();
                 // 16 is the length of the text searched for and must change with it. The first
                 // match is the child's reference back to the badge, as the badge's own target is
                 // "dot".
                 return b.replace(b.find(R"({"ref": "badge"})"), 16, R"({"ref": "outside"})");
             }() +
             "]}"},
        {"used twice, each copy's references inside it",
         R"({"objects": [{"include": "pieces/badge.json", "id": "left"}, {"include": "pieces/badge.json", "id": "right", "position": [5, 1]}]})",
         R"({"objects": [)" + plainBadge("left") + ", " + badge("right", "Badge", "[5, 1]", "0.5", "right.dot") + "]}"},
        {"any value it has, by its key path",
         R"({"objects": [{"include": "pieces/badge.json", "set": {"Ring:sprite.image": "star.svg", "Ring:animator.clips[0].tracks.rotation[1]": [2, 180]}}]})",
         [] {
             // clips[0] is the first clip and rotation[1] its second key, [1, 90], so those 7
             // characters are what the override replaces.
             std::string b = plainBadge();
             b.replace(b.find("ring.svg"), 8, "star.svg");
             return R"({"objects": [)" + b.replace(b.find("[1, 90]"), 7, "[2, 180]") + "]}";
         }()},
        {"a new name and another value of the same child, found by the piece's own name",
         R"({"objects": [{"include": "pieces/badge.json", "set": {"Ring:sprite.image": "star.svg", "Ring:name": "Halo"}}]})",
         [] {
             // Both changes are expected on one child: "Ring:" has to go on finding it although
             // the other override names it "Halo".
             std::string b = plainBadge();
             b.replace(b.find("ring.svg"), 8, "star.svg");
             return R"({"objects": [)" + b.replace(b.find(R"("Ring")"), 6, R"("Halo")") + "]}";
         }()},
        {"a piece inside a piece, the outer id prefixing the inner ones",
         R"({"objects": [{"include": "pieces/frame.json", "id": "f", "fields": {"InnerBadge:Pointer": {"delay": 7}}}]})",
         R"({"objects": [{"id": "f", "name": "Frame", "children": [)" + badge("f.inner", "InnerBadge", "[1, 1]", "7", "f.inner.dot") +
             "]}]}"},
        {"a piece that is an include itself, its overrides under the scene's",
         R"({"objects": [{"include": "pieces/wrap.json", "position": [0, 2]}]})",
         R"({"objects": [)" + badge("badge", "Wrapped", "[0, 2]", "3", "dot") + "]}"},
        {"a template",
         R"({"objects": [{"name": "User", "scripts": [{"class": "Pointer", "fields": {"stars": {"template": "t"}}}]}],
             "templates": [{"include": "pieces/badge.json", "id": "t"}]})",
         R"({"objects": [{"name": "User", "scripts": [{"class": "Pointer", "fields": {"stars": {"template": "t"}}}]}], "templates": [)" +
             plainBadge("t") + "]}"},
    };
    for (auto& c : cases) {
        Read included = read(c.withPieces), written = read(c.written);
        // Two failed reads would both give an empty dump and compare as equal, so the errors are
        // checked first. ASSERT ends the whole test, and the rows after a failing one are not run.
        ASSERT_EQ(included.error, "") << c.what;
        ASSERT_EQ(written.error, "") << c.what;
        EXPECT_EQ(included.dump, written.dump) << c.what;
    }
}

TEST(ScenePieces, AnIdOnTheEntryPrefixesTheIdsInsideThePiece) {
    Read r = read(R"({"objects": [{"include": "pieces/frame.json", "id": "f"}, {"include": "pieces/badge.json", "id": "g"}]})");
    ASSERT_EQ(r.error, "");
    // The entry's id becomes the id of the piece's object, whether that had none, as the frame, or
    // one of its own, as the badge. Ids further in get it as a prefix at each level: "dot" is
    // "inner.dot" within the frame and "f.inner.dot" in the scene.
    EXPECT_EQ(r.ids, (std::vector<std::string>{"f", "f.inner", "f.inner.dot", "g", "g.dot"}));
}

// `message` is only the start of the expected error, which lets the garbled piece's row stop
// before the JSON parser's own words.
struct BadCase {
    std::string scene;
    std::string message;
};

TEST(ScenePieces, ABrokenIncludeNamesTheSceneThePathAndThePiece) {
    // Each " > " in a path steps into a piece, and the path starts again at "$" there. A fault in
    // the piece is named inside it, but a wrong override is named at the entry, even when the
    // value lands deep in the piece. "inner.dot" fails in an override because the scene knows that
    // object only as "f.inner.dot". Including the frame twice without an id makes two objects
    // called "inner"; an id on each entry is what keeps copies apart.
    const BadCase cases[] = {
        {R"({"objects": [{"include": "pieces/nope.json"}]})",
         "scenes/S.json: $.objects[0].include: expected a piece that exists (there is no scenes/pieces/nope.json)"},
        {R"({"objects": [{"name": "Holder", "children": [{"include": "../build.json"}]}]})",
         "scenes/S.json: $.objects[0].children[0].include: expected a file of the pieces folder, \"pieces/<name>.json\" (not "
         "\"../build.json\")"},
        {R"({"objects": [{"include": "pieces/../build.json"}]})",
         "scenes/S.json: $.objects[0].include: expected a file of the pieces folder, \"pieces/<name>.json\" (not "
         "\"pieces/../build.json\")"},
        {R"({"objects": [{"include": "/etc/passwd"}]})",
         "scenes/S.json: $.objects[0].include: expected a file of the pieces folder, \"pieces/<name>.json\" (not \"/etc/passwd\")"},
        {R"({"objects": [{"include": "pieces/sub/badge.json"}]})",
         "scenes/S.json: $.objects[0].include: expected a file of the pieces folder, \"pieces/<name>.json\" (not "
         "\"pieces/sub/badge.json\")"},
        {R"({"objects": [{"include": 3}]})", "scenes/S.json: $.objects[0].include: expected the piece's file, \"pieces/<name>.json\""},
        {R"({"objects": [{"include": "pieces/loop_a.json"}]})",
         "scenes/S.json: $.objects[0] > pieces/loop_a.json: $.children[0] > pieces/loop_b.json: $.include: expected a piece that does not "
         "include itself (pieces/loop_a.json > pieces/loop_b.json > pieces/loop_a.json)"},
        {R"({"objects": [{"include": "pieces/self.json"}]})",
         "scenes/S.json: $.objects[0] > pieces/self.json: $.children[0].children[0].include: expected a piece that does not include itself "
         "(pieces/self.json > pieces/self.json)"},
        {R"({"templates": [{"include": "pieces/nope.json"}], "objects": []})",
         "scenes/S.json: $.templates[0].include: expected a piece that exists (there is no scenes/pieces/nope.json)"},
        // Overrides of what the piece does not have.
        {R"({"objects": [{"include": "pieces/badge.json", "fields": {"Nope": {"delay": 1}}}]})",
         "scenes/S.json: $.objects[0].fields.Nope: expected the class of a script of the piece's object (pieces/badge.json: 'Badge' has no "
         "script of class 'Nope')"},
        {R"({"objects": [{"include": "pieces/badge.json", "fields": {"Pointer": {"dealy": 1}}}]})",
         "scenes/S.json: $.objects[0].fields.Pointer.dealy: expected a field of Pointer (pieces/badge.json: Pointer has no field 'dealy')"},
        {R"({"objects": [{"include": "pieces/badge.json", "fields": {"Dott:Pointer": {"delay": 1}}}]})",
         "scenes/S.json: $.objects[0].fields.Dott:Pointer: expected a path of child names in the piece (pieces/badge.json: 'Badge' has no "
         "child 'Dott')"},
        {R"({"objects": [{"include": "pieces/badge.json", "fields": {"Ring:Pointer": {"delay": 1}}}]})",
         "scenes/S.json: $.objects[0].fields.Ring:Pointer: expected the class of a script of the piece's object (pieces/badge.json: 'Ring' "
         "has no script of class 'Pointer')"},
        {R"({"objects": [{"include": "pieces/badge.json", "set": {"Ring:sprite.imag": "x.svg"}}]})",
         "scenes/S.json: $.objects[0].set.Ring:sprite.imag: expected a value that the piece has (pieces/badge.json: 'Ring' has no "
         "sprite.imag)"},
        {R"({"objects": [{"include": "pieces/badge.json", "set": {"Ring:animator.clips[1]": {}}}]})",
         "scenes/S.json: $.objects[0].set.Ring:animator.clips[1]: expected a value that the piece has (pieces/badge.json: 'Ring' has no "
         "animator.clips[1])"},
        {R"({"objects": [{"include": "pieces/badge.json", "set": {"sprite..image": "x.svg"}}]})",
         "scenes/S.json: $.objects[0].set.sprite..image: expected a key path such as \"sprite.size\" or \"animator.clips[0].tracks.x\""},
        {R"({"objects": [{"include": "pieces/frame.json", "fields": {"InnerBadge/Ring:Pointer": {}}}]})",
         "scenes/S.json: $.objects[0].fields.InnerBadge/Ring:Pointer: expected the class of a script of the piece's object "
         "(pieces/frame.json: 'Ring' has no script of class 'Pointer')"},
        {R"({"objects": [{"include": "pieces/badge.json", "children": []}]})",
         "scenes/S.json: $.objects[0].children: expected one of the keys of an include entry: include, id, name, active, position, fields, "
         "set, comment"},
        // What the reader finds wrong, in the piece or in an override, named where it was written.
        {R"({"objects": [{"name": "A"}, {"include": "pieces/broken.json"}]})",
         "scenes/S.json: $.objects[1] > pieces/broken.json: $.children[0].sprite.imag: expected one of the keys image, size, tint, "
         "enabled, "
         "order, flipX"},
        {R"({"objects": [{"include": "pieces/badge.json", "fields": {"Dot:Pointer": {"delay": "soon"}}}]})",
         "scenes/S.json: $.objects[0].fields.Dot:Pointer.delay: expected a number"},
        {R"({"objects": [{"include": "pieces/wrap.json", "position": "up"}]})",
         "scenes/S.json: $.objects[0].position: expected [x, y] or [x, y, z]"},
        {R"({"objects": [{"include": "pieces/frame.json", "id": "f", "fields": {"InnerBadge:Pointer": {"target": {"ref": "inner.dot"}}}}]})",
         "scenes/S.json: $.objects[0].fields.InnerBadge:Pointer.target: expected the id of an object of this file (no object has id "
         "'inner.dot')"},
        {R"({"objects": [{"include": "pieces/badge.json"}, {"include": "pieces/badge.json"}]})",
         "scenes/S.json: $.objects[1] > pieces/badge.json: $.id: expected an id used once (\"badge\" is used twice)"},
        {R"({"objects": [{"include": "pieces/frame.json"}, {"include": "pieces/frame.json"}]})",
         "scenes/S.json: $.objects[1] > pieces/frame.json: $.children[0].id: expected an id used once (\"inner\" is used twice)"},
        {R"({"objects": [{"include": "pieces/list.json"}]})", "scenes/S.json: $.objects[0] > pieces/list.json: $: expected an object"},
        {R"({"objects": [{"include": "pieces/garbled.json"}]})",
         "scenes/S.json: $.objects[0].include: expected a piece of valid JSON (scenes/pieces/garbled.json: "},
    };
    for (auto& c : cases) {
        std::string error = read(c.scene).error;
        // If the scene reads without an error, or the message is shorter than expected, substr
        // gives what there is and the comparison fails showing both texts.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.scene;
    }
}

TEST(ScenePieces, AThousandIncludesAreTheMostAScenePays) {
    std::string many = R"({"objects": [)";
    // Runs up to and including the limit, which makes one entry too many: indexes 0 to 1000 are
    // 1001 includes, and objects[1000] is the first one refused. Each entry gets its own id, b0,
    // b1 and so on, so that repeated ids cannot be the error found instead.
    for (int i = 0; i <= ScenePieces::kMaxPieces; ++i)
        many += std::string(i ? ", " : "") + R"({"include": "pieces/badge.json", "id": "b)" + std::to_string(i) + R"("})";
    // The whole message is compared here, not just its start. The number 1000 is written into it,
    // so a new kMaxPieces needs a new text.
    EXPECT_EQ(read(many + "]}").error, "scenes/S.json: $.objects[1000].include: expected at most 1000 included pieces in a scene");
}

}  // namespace
}  // namespace dk
