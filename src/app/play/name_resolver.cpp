// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/play/name_resolver.h"

#include "shell/scene_button.h"

namespace dk {

namespace {

// Finds the scene object a parsed play name means. The first step picks candidates from the whole
// scene, and follow() walks the remaining steps down through the children of each until one has
// the complete path. resolveName() starts from active objects and gives a reason when it fails;
// findInScene() makes the same walk with inactive objects included and gives only null.
bool callsHandler(SceneObject& o, const std::string& handler) {
    for (auto& s : o.scripts())
        if (auto* b = dynamic_cast<SceneButton*>(s.get()); b && (b->ActionDown == handler || b->ActionUp == handler)) return true;
    if (const UIButton* ui = o.uiButton())
        for (auto& binding : ui->onClick)
            if (binding.handler == handler) return true;
    return false;
}

bool matches(SceneObject& o, const PlayName::Step& step) {
    switch (step.kind) {
        case PlayName::Step::Name:
            return o.name() == step.text;
        case PlayName::Step::Handler:
            return callsHandler(o, step.text);
        case PlayName::Step::Class:
            return o.scriptByClass(step.text) != nullptr;
        // An index is a place among siblings, which the object alone cannot show. follow() handles
        // it before calling here, so this is reached only for a first step, which then finds no
        // candidates.
        case PlayName::Step::Index:
            return false;
    }
    return false;
}

// Worded to follow "no active object" or "has no active child", as in "no active object named
// Flour".
std::string describe(const PlayName::Step& step) {
    switch (step.kind) {
        case PlayName::Step::Name:
            return "named " + step.text;
        case PlayName::Step::Handler:
            return "with a button calling " + step.text;
        case PlayName::Step::Class:
            return "with a " + step.text + " script";
        case PlayName::Step::Index: {
            std::string s = "#";  // appended, not prepended: GCC 12 warns wrongly on "#" + temporary
            return s += std::to_string(step.index);
        }
    }
    return "";
}

/// Follows steps [from, end) below `o`; null and `why` when a step is missing. Named steps
/// match active children only, unless `anyState`.
SceneObject* follow(SceneObject* o, const PlayName& name, size_t from, std::string& why, bool anyState = false) {
    for (size_t i = from; i < name.steps.size(); ++i) {
        const PlayName::Step& step = name.steps[i];
        SceneObject* next = nullptr;
        // Taken by position with no look at whether the child is active, unlike the other kinds of
        // step.
        if (step.kind == PlayName::Step::Index) {
            next = o->child(static_cast<size_t>(step.index));
            if (!next) {
                why = o->name() + " has no child #" + std::to_string(step.index) + " (it has " + std::to_string(o->children().size()) + ")";
                return nullptr;
            }
        } else {
            // The first matching child is final. For A/B/C, when A has two active children B and
            // only the second holds C, the walk takes the first B and fails.
            for (SceneObject* c : o->children())
                if ((anyState || c->activeInWorld()) && matches(*c, step)) {
                    next = c;
                    break;
                }
            if (!next) {
                why = o->name() + " has no active child " + describe(step);
                return nullptr;
            }
        }
        o = next;
    }
    return o;
}

}  // namespace

Resolved resolveName(Engine& engine, const PlayName& name) {
    Resolved r;
    if (name.steps.empty()) {
        r.why = "an empty name";
        return r;
    }
    const PlayName::Step& first = name.steps.front();
    std::vector<SceneObject*> candidates;
    if (first.kind == PlayName::Step::Name) {
        // The common case stays cheap: the engine's name index.
        if (SceneObject* o = engine.find(first.text)) {
            candidates.push_back(o);
            // With a single step the object found is already the answer, so the scan for others of
            // that name runs only when a path follows. The indexed object stays first in line.
            if (name.steps.size() > 1)
                for (SceneObject* other : engine.allObjects())
                    if (other != o && other->activeInWorld() && other->name() == first.text) candidates.push_back(other);
        }
    } else {
        for (SceneObject* o : engine.allObjects())
            if (o->activeInWorld() && matches(*o, first)) candidates.push_back(o);
    }
    if (candidates.empty()) {
        r.why = "no active object " + describe(first);
        return r;
    }
    for (SceneObject* c : candidates) {
        std::string why;
        // Starts at step 1, since the candidate itself matched step 0.
        if (SceneObject* o = follow(c, name, 1, why)) {
            r.object = o;
            return r;
        }
        // The first candidate's reason is kept. It stays in `why` even if a later candidate
        // succeeds, so success is told by `object`, not by an empty `why`.
        if (r.why.empty()) r.why = why;
    }
    return r;
}

// Takes the first match in the engine's object order, with no preference for active objects. A
// name of one step returns the matching object itself, as follow() then has nothing to walk.
SceneObject* findInScene(Engine& engine, const PlayName& name) {
    if (name.steps.empty()) return nullptr;
    std::string why;
    for (SceneObject* o : engine.allObjects())
        if (matches(*o, name.steps.front()))
            if (SceneObject* found = follow(o, name, 1, why, true)) return found;
    return nullptr;
}

}  // namespace dk
