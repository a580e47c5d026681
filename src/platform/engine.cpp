// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/engine.h"

#include <algorithm>
#include <cstdio>

#include "platform/check.h"
#include "platform/scene_reader.h"
#include "platform/translation.h"

namespace dk {

// ---------------------------------------------------------------- loading context
class Engine::Loader : public LoadContext {
public:
    // Keeps both arguments by reference or pointer, so it must not outlive the load that made it.
    // `scene` may be null, and then findTemplate() answers with an empty reference.
    Loader(Engine& e, const SceneDef* scene) : m_engine(e), m_scene(scene) {}
    Engine& engine() override { return m_engine; }
    // References are queued and not looked up at once, because the object an id names may come
    // later in the same tree. resolve() runs the queue.
    void resolveLater(const std::string& id, std::function<void(ObjectId)> apply) override { m_fixups.emplace_back(id, std::move(apply)); }
    TemplateRef findTemplate(const std::string& id) override {
        if (m_scene) {
            auto it = m_scene->templates.find(id);
            if (it != m_scene->templates.end()) return TemplateRef{it->second};
        }
        return {};
    }
    /// Ids of objects created by this load, first; then the scene's.
    std::unordered_map<std::string, ObjectId> local;
    // Looks in `local` first, so a copy of a template points at its own parts: two copies that
    // both hold an object with id "door" each get their own door, even if the scene has one too.
    // An id found in neither map is passed over: its `apply` is not run and the target keeps the
    // value it had.
    void resolve() {
        for (auto& [id, apply] : m_fixups) {
            auto it = local.find(id);
            if (it != local.end()) {
                apply(it->second);
                continue;
            }
            auto s = m_engine.m_sceneIds.find(id);
            if (s != m_engine.m_sceneIds.end()) apply(s->second);
        }
        m_fixups.clear();
    }

private:
    Engine& m_engine;
    const SceneDef* m_scene;
    std::vector<std::pair<std::string, std::function<void(ObjectId)>>> m_fixups;
};

// ---------------------------------------------------------------- construction
Engine::Engine(const ScriptRegistry& registry, const AssetSource& assets, EngineServices services)
    : m_registry(registry),
      m_assets(assets),
      m_services(std::move(services)),
      m_adCalls(*this),
      m_sequences(*this),
      m_tweens(*this),
      m_physics(*this) {}

// The order matters: running sequences are stopped while their scripts still exist, and only then
// does clearing the slots delete the objects. Entries of m_scripts can be null, left by destroy()
// until freeDestroyed() closes the gaps.
Engine::~Engine() {
    // Scripts may look at other objects while they go; drop sequences and tweens first.
    m_tweens.clear();
    for (auto* s : m_scripts)
        if (s) m_sequences.stopAll(*s);
    m_sequences.clearCalls();
    m_slots.clear();
}

// ---------------------------------------------------------------- services
SettingsStore& Engine::settings() { return m_services.settings ? *m_services.settings : m_fallbackSettings; }

int32_t Engine::storedInt(std::string_view key, int32_t fallback) { return settings().getInt(key, fallback); }

void Engine::storeInt(std::string_view key, int32_t value) {
    settings().set(key, value);
    trace("store", std::string(key) + " " + std::to_string(value));
}

std::optional<std::string> Engine::storedList(std::string_view key) { return settings().getList(key); }

// Returns false when the settings store refuses the list; in that case no trace event is written
// either.
bool Engine::storeList(std::string_view key, const std::string& arrayText) {
    if (!settings().setList(key, arrayText)) return false;
    trace("store", std::string(key) + " (list)");
    return true;
}

// Without a link service nothing is opened, traced or called back. An empty address from the
// service also leaves no trace.
void Engine::openLink(LinkTarget target, const std::function<void()>& opened) {
    std::string address = m_services.links ? m_services.links->open(target, opened) : "";
    if (!address.empty()) trace("url", address);
}

void Engine::showHouseCard() {
    if (m_services.links) m_services.links->showHouseCard();
}

void Engine::log(std::string_view text) {
    trace("log", text);
    if (m_services.log) m_services.log->line(text);
}

void Engine::quit() {
    trace("quit", "");
    if (m_services.quit) m_services.quit();
}

void Engine::trace(std::string_view event, std::string_view details) {
    if (m_services.trace) m_services.trace->event(event, details);
}

// Zero stands for an empty name and for an engine without a clip length service, so callers can
// treat "no length" as "nothing to play".
double Engine::clipLength(const std::string& clip) const {
    if (clip.empty() || !m_services.clipLength) return 0;
    return m_services.clipLength(clip);
}

void Engine::onAudioPlay(AudioSource& s, const std::string& clip, bool oneShot) {
    // A clip loaded by resource path ("Sounds/<name>") is traced by its name, like the others.
    trace("sound", clip.rfind("Sounds/", 0) == 0 ? std::string_view(clip).substr(7) : std::string_view(clip));
    // The event carries the full clip name with the source's id; only the trace gets the short
    // one, so "Sounds/click" is traced as "click".
    m_audioEvents.push_back({oneShot ? AudioEvent::OneShot : AudioEvent::Play, s.id(), clip});
}

void Engine::playSound(const std::string& clip) {
    // A clip without a positive length is dropped before the trace, so it leaves neither a trace
    // event nor an audio event.
    if (clipLength(clip) <= 0) return;
    trace("sound", clip);
    // Source id 0 marks a sound that belongs to no AudioSource.
    m_audioEvents.push_back({AudioEvent::OneShot, 0, clip});
}

void Engine::onAudioStop(AudioSource& s) { m_audioEvents.push_back({AudioEvent::Stop, s.id(), ""}); }

// ---------------------------------------------------------------- objects
namespace {
// Loops over every object touch a few lines of each, and objects lie all over the heap.
void prefetchWhole(const SceneObject* o) {
    if (!o) return;
    const char* p = reinterpret_cast<const char*>(o);
    // One prefetch for every 64 bytes of the object. It is only a hint to the processor and
    // changes no result.
    for (size_t at = 0; at < sizeof(SceneObject); at += 64) __builtin_prefetch(p + at);
}
}  // namespace

// Takes the most recently freed slot, or grows the list when none is free. Growing may move the
// slots but not the objects, which are held by pointer, so a SceneObject& stays good while new
// objects are made.
SceneObject& Engine::allocate(std::string name, SceneObject* parent) {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.push_back({});
    }
    Slot& slot = m_slots[index];
    // The id pairs the slot index with the slot's current generation. If slot 4 was freed at
    // generation g, its next object is {4, g + 1}, and an id {4, g} kept from before no longer
    // matches. The creation number keeps rising across reuse, which is what collectRoots() sorts
    // by.
    slot.object = std::make_unique<SceneObject>(*this, ObjectId{index, slot.generation}, std::move(name), ++m_created);
    SceneObject& o = *slot.object;
    m_byName[o.name()].push_back(&o);
    if (parent) o.setParentRaw(parent);
    return o;
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) { return allocate(std::move(name), parent); }

// The index is keyed by name, so the object must leave the list of its old name before it joins
// the new one. A renamed object goes to the end of that list, behind those that had the name
// already. A destroyed object is taken out but not listed again.
void Engine::onNameChanged(SceneObject& o, const std::string& oldName) {
    auto& v = m_byName[oldName];
    v.erase(std::remove(v.begin(), v.end(), &o), v.end());
    if (v.empty()) m_byName.erase(oldName);
    if (!o.destroyed()) m_byName[o.name()].push_back(&o);
}

void Engine::onTagChanged(SceneObject& o, const std::string& oldTag) {
    if (!oldTag.empty()) {
        auto& v = m_byTag[oldTag];
        v.erase(std::remove(v.begin(), v.end(), &o), v.end());
        if (v.empty()) m_byTag.erase(oldTag);
    }
    // Objects without a tag are not indexed, so looking up an empty tag finds nothing.
    if (!o.tag().empty() && !o.destroyed()) m_byTag[o.tag()].push_back(&o);
}

// Among objects that share a name, the first one listed that is active in the world wins; inactive
// ones are skipped, so null can also mean that the name exists but is switched off.
SceneObject* Engine::find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    if (it == m_byName.end()) return nullptr;
    for (auto* o : it->second)
        if (o->activeInWorld()) return o;
    return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    auto it = m_byTag.find(std::string(tag));
    if (it == m_byTag.end()) return out;
    for (auto* o : it->second)
        if (o->activeInWorld()) out.push_back(o);
    return out;
}

// Returns a fresh list, so callers may create or destroy objects while they go through it.
// Destroyed subtrees are left out, because collectRoots() skips their roots.
std::vector<SceneObject*> Engine::allObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(m_slots.size());
    collectObjects(out);
    return out;
}

// Depth-first from the roots keeps file order: what a reader of the scene expects. Runs no
// game code, so the shared scratch lists cannot be reentered.
void Engine::collectObjects(std::vector<SceneObject*>& out) const {
    collectRoots(m_rootsScratch);
    m_walkStack.clear();
    // Pushed in reverse because the stack gives back the last entry first. With roots A (children
    // a1, a2) and B, the stack starts as B, A; popping A pushes a2, a1, and the output is A, a1,
    // a2, B.
    for (auto it = m_rootsScratch.rbegin(); it != m_rootsScratch.rend(); ++it) m_walkStack.push_back(*it);
    while (!m_walkStack.empty()) {
        SceneObject* o = m_walkStack.back();
        m_walkStack.pop_back();
        out.push_back(o);
        const auto& kids = o->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) m_walkStack.push_back(*it);
    }
}

std::vector<SceneObject*> Engine::roots() const {
    std::vector<SceneObject*> out;
    collectRoots(out);
    return out;
}

void Engine::collectRoots(std::vector<SceneObject*>& out) const {
    out.clear();
    for (size_t i = 0; i < m_slots.size(); ++i) {
        // Asks for the object eight slots ahead, so that it may be in the cache by the time the
        // loop reads it.
        if (i + 8 < m_slots.size()) prefetchWhole(m_slots[i + 8].object.get());
        const Slot& s = m_slots[i];
        // A destroyed object stays in its slot until freeDestroyed(), so an occupied slot alone
        // does not mean a live object.
        if (s.object && !s.object->destroyed() && !s.object->parent()) out.push_back(s.object.get());
    }
    // Slots are reused in any order: creation order is what keeps file order. Until a slot is
    // reused they are in that order already, and checking is cheaper than sorting.
    auto byCreation = [](SceneObject* a, SceneObject* b) { return a->creationOrder() < b->creationOrder(); };
    if (!std::is_sorted(out.begin(), out.end(), byCreation)) std::sort(out.begin(), out.end(), byCreation);
}

// A new script goes on both lists: m_scripts for updates, m_pendingStart until runStarts() finds
// it enabled on an active object. That can be many frames later.
void Engine::registerScript(Script& s) {
    m_scripts.push_back(&s);
    m_pendingStart.push_back(&s);
}

// Binds the script and hands it to its object before awake(), so the script can already use the
// object there. awake() and onEnable() run inside this call; start() waits for runStarts(). An
// unknown class name is reported and gives null.
Script* Engine::addScript(SceneObject& object, std::string_view className) {
    const ScriptClass* cls = m_registry.find(className);
    DK_CHECK_OR_RETURN(cls, "no script class '" + std::string(className) + "'", nullptr);
    auto script = cls->create();
    Script* raw = script.get();
    raw->bind(&object, cls);
    object.adoptScript(std::move(script));
    registerScript(*raw);
    raw->awake();
    if (object.activeInWorld() && raw->enabled()) raw->onEnable();
    return raw;
}

// Takes the whole subtree out of every index at once but frees no memory: the objects wait in
// m_toFree until freeDestroyed(). That lets a script destroy its own object and still return from
// its method, and keeps pointers held by loops further up the stack readable.
void Engine::destroy(SceneObject& object) {
    if (object.destroyed()) return;
    std::vector<SceneObject*> subtree;
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
        subtree.push_back(o);
        for (auto* c : o->children()) walk(c);
    };
    // The subtree is listed in full before anything in it is changed.
    walk(&object);
    bool anyTicks = false;
    for (auto* o : subtree) {
        for (auto& s : o->scripts()) {
            m_sequences.stopAll(*s);
            m_sequences.cancelCalls(*s);
            // Replaced by null rather than erased, so that runUpdates(), which may be walking
            // m_scripts by index right now, neither skips nor repeats a script.
            std::replace(m_scripts.begin(), m_scripts.end(), s.get(), static_cast<Script*>(nullptr));
            m_pendingStart.erase(std::remove(m_pendingStart.begin(), m_pendingStart.end(), s.get()), m_pendingStart.end());
        }
        auto& v = m_byName[o->name()];
        v.erase(std::remove(v.begin(), v.end(), o), v.end());
        if (!o->tag().empty()) {
            auto& t = m_byTag[o->tag()];
            t.erase(std::remove(t.begin(), t.end(), o), t.end());
        }
        // The stop event is queued by hand here, so a playing sound does not outlast its object.
        if (AudioSource* a = o->audio(); a && a->isPlaying()) onAudioStop(*a);
        o->markDestroyed();
        anyTicks = anyTicks || o->ticks();
        m_toFree.push_back(o->id());
    }
    // Only the top object is cut from its parent; links inside the subtree stay as they are.
    if (object.parent()) object.setParentRaw(nullptr);
    if (anyTicks) m_ticking.dropDestroyed();
}

// Remembers the id and not the pointer, so an object that goes earlier by another way is simply
// not found when its time comes.
void Engine::destroyAfter(SceneObject& object, float seconds) { m_delayedDestroy.push_back({object.id(), m_time + seconds}); }

void Engine::freeDestroyed() {
    for (ObjectId id : m_toFree) {
        Slot& s = m_slots[id.index];
        // Skips an id whose slot has already been emptied, so an object listed twice is freed once
        // and its slot does not enter m_free twice.
        if (s.generation != id.generation || !s.object) continue;
        s.object.reset();
        // Raising the generation is what makes old ids of this slot stale; it has to happen before
        // the slot is handed out again.
        ++s.generation;
        m_free.push_back(id.index);
    }
    m_toFree.clear();
    // Closes the gaps destroy() left. This must not run while runUpdates() is walking the list, as
    // the indices shift.
    m_scripts.erase(std::remove(m_scripts.begin(), m_scripts.end(), nullptr), m_scripts.end());
}

// Stops at an object whose own flag is off: it was inactive before the change and stays so, and
// everything below it too.
void Engine::collectActiveSelf(SceneObject& o) {
    if (!o.activeSelf()) return;
    m_activeScratch.push_back(&o);
    for (auto* c : o.children()) collectActiveSelf(*c);
}

void Engine::onActiveChanged(SceneObject& root, bool nowActive) {
    // Every object of the subtree whose own flag is on follows its root's change. They are
    // listed at the end of a scratch list that the changes their scripts make in turn share
    // (each takes the part after its caller's and gives it back), so a change allocates nothing.
    const size_t first = m_activeScratch.size();
    if (nowActive) collectActiveSelf(root);
    else {
        // When switching off, the root's own flag is no longer on and collectActiveSelf() would
        // return at once, so the root is added directly and only its children go through the test.
        m_activeScratch.push_back(&root);
        for (auto* c : root.children()) collectActiveSelf(*c);
    }
    const size_t last = m_activeScratch.size();
    for (size_t k = first; k < last; ++k) {
        // Read by index on each turn, because a nested change may grow the shared list and move
        // its storage.
        SceneObject* o = m_activeScratch[k];
        if (nowActive) {
            if (Animator* a = o->animator(); a && !a->defaultClip.empty()) a->play(a->defaultClip);
            if (o->spriteAnimation()) o->spriteAnimation()->time = 0;
            if (AudioSource* a = o->audio(); a && a->playOnAwake) a->play();
        } else if (AudioSource* a = o->audio()) {
            a->stop();  // a switched-off object falls silent
        }
        // The size is read again on each turn, since a script may add another one to this object
        // from its callback.
        for (size_t i = 0; i < o->scripts().size(); ++i) {
            Script& s = *o->scripts()[i];
            if (nowActive) {
                if (s.enabled()) s.onEnable();
            } else {
                // Sequences stop even for a disabled script; only the onDisable() call depends on
                // the enabled flag.
                m_sequences.stopAll(s);
                if (s.enabled()) s.onDisable();
            }
        }
    }
    m_activeScratch.resize(first);
}

// Calls the handler on each script of the target that has one and returns how many were called.
// The id is taken beforehand so that, after each call, the loop can tell whether the handler
// destroyed the target and stop there. A message with no taker adds one to m_unanswered.
size_t Engine::sendToScripts(SceneObject& target, std::string_view name, const HandlerArg& arg) {
    size_t answered = 0;
    ObjectId id = target.id();
    for (size_t i = 0; i < target.scripts().size(); ++i) {
        Script& s = *target.scripts()[i];
        const HandlerInfo* h = s.scriptClass().findHandler(name);
        if (!h) continue;
        ++answered;
        h->call(s, arg);
        if (!get(id)) break;
    }
    if (!answered) ++m_unanswered;
    return answered;
}

// ---------------------------------------------------------------- instantiation
namespace {
// A definition's part onto a new object's: a plain copy, but for what belongs to the object.
template <class P> void copyPart(SceneObject&, P& part, const P& def) { part = def; }

// The plain assignment overwrites the id and the link to the owner, so both are put back
// afterwards; audio events name their source by this id.
void copyPart(SceneObject& o, AudioSource& a, const AudioSource& def) {
    uint32_t id = a.id();  // the object's own source id, not the definition's
    a = def;
    a.attach(&o, id);
}

void copyPart(SceneObject&, UIText& t, const UIText& def) {
    // The scene is written in English; the player reads it in the chosen language.
    t = def;
    t.text = tr(t.text);
}
}  // namespace

// Builds one object from its definition, without children or scripts: createTree() adds the
// children and finishTree() the scripts.
SceneObject* Engine::instantiateDef(const ObjectDef& def, SceneObject* parent) {
    SceneObject& o = allocate(def.name, parent);
    if (!def.tag.empty()) o.setTag(def.tag);
    o.setLocalPosition(def.position);
    o.setLocalRotation(def.rotation);
    o.setLocalScale(def.scale);
// Expands to one test per part type: a part is added only if the definition has it. Overload
// resolution then picks the special copyPart() for AudioSource and UIText and the template for the
// others.
#define DK_COPY_PART(Type, getter, adder) \
    if (def.getter) copyPart(o, o.adder(), *def.getter);
    DK_OBJECT_PARTS(DK_COPY_PART)
#undef DK_COPY_PART
    for (auto& c : def.colliders) {
        Collider& added = o.addCollider(c.shape);
        // The id given by addCollider() is saved because the copy on the next line replaces every
        // field, the id and owner included. Without restoring them, all copies of a template would
        // share the definition's values.
        uint32_t id = added.id;
        added = c;
        added.id = id;
        added.owner = &o;
    }
    o.setActive(def.active);  // no scripts yet: nothing to notify
    return &o;
}

// Lists each parent before its children, so the first entry of `out` is the root of the tree. The
// entries point into the definitions, which must stay alive until finishTree() is done.
void Engine::createTree(const ObjectDef& def, SceneObject* parent, std::vector<Created>& out) {
    SceneObject* o = instantiateDef(def, parent);
    out.push_back({o, &def});
    for (auto& c : def.children) createTree(*c, o, out);
}

SceneObject* Engine::instantiate(const TemplateRef& tpl, SceneObject* parent) { return copyTemplate(tpl, parent, nullptr, 0); }

SceneObject* Engine::instantiate(const TemplateRef& tpl, Vec3 worldPosition, float worldRotation) {
    return copyTemplate(tpl, nullptr, &worldPosition, worldRotation);
}

SceneObject* Engine::copyTemplate(const TemplateRef& tpl, SceneObject* parent, const Vec3* worldPosition, float worldRotation) {
    DK_CHECK_OR_RETURN(tpl.def, "copy of an empty template", nullptr);
    // The current scene is passed along so that template names in the copy's script fields can be
    // found. It is null before the first scene is loaded.
    Loader loader(*this, m_sceneDef.get());
    std::vector<Created> made;
    createTree(*tpl.def, parent, made);
    // The copy stands where it was asked for before its creation steps run.
    if (worldPosition) {
        made.front().object->setWorldPosition(*worldPosition);
        made.front().object->setWorldRotation(worldRotation);
    }
    finishTree(made, loader);
    // A creation step may have destroyed the copy, so it is looked up again by id and null is
    // returned if it is gone. Reading the id through the old pointer works because destroy()
    // leaves the memory in place.
    return get(made.front().object->id()) ? made.front().object : nullptr;
}

// Finishes a tree made by createTree(): scripts with their fields, then references, then
// the creation steps in file order.
void Engine::finishTree(std::vector<Created>& made, Loader& loader) {
    LoadContext& ctx = loader;
    auto& localIds = loader.local;
    for (auto& c : made)
        if (!c.def->id.empty()) localIds[c.def->id] = c.object->id();
    std::vector<Script*> scripts;
    for (auto& c : made) {
        for (auto& sd : c.def->scripts) {
            auto s = sd.cls->create();
            Script* raw = s.get();
            raw->bind(c.object, sd.cls);
            raw->setEnabledRaw(sd.enabled);
            // Fields are set before any awake() runs. Those that refer to objects may go through
            // resolveLater() and get their value in loader.resolve() below.
            for (auto& [k, v] : sd.fields.items()) sd.cls->findField(k)->set(*raw, v, ctx);
            c.object->adoptScript(std::move(s));
            registerScript(*raw);
            scripts.push_back(raw);
        }
        if (UIButton* b = c.object->uiButton()) {
            // The bindings are rebuilt from the definition, since their targets are written there
            // as text ids and must become ids of live objects.
            b->onClick.clear();
            for (auto& bd : c.def->uiBindings) {
                b->onClick.push_back(UIBinding{ObjectId{}, bd.handler, bd.arg});
                size_t index = b->onClick.size() - 1;
                ObjectId owner = c.object->id();
                // Captures the button's object id and an index, not a pointer to the binding:
                // later push_back() calls may move the vector. Until it is resolved the target is
                // an empty ObjectId.
                ctx.resolveLater(bd.target, [this, owner, index](ObjectId id) {
                    if (SceneObject* o = get(owner)) o->uiButton()->onClick[index].target = id;
                });
            }
        }
    }
    // Must come after all scripts and bindings are made and before the first awake(), so that
    // creation steps see their references filled in.
    loader.resolve();
    // Each object is completed, from awake() to onEnable(), before the next one begins. A script
    // that reaches for a later object in its awake() finds that object's scripts with their fields
    // set but not yet awake.
    for (auto& c : made) {
        if (!get(c.object->id())) continue;
        for (size_t i = 0; i < c.object->scripts().size(); ++i) {
            Script& s = *c.object->scripts()[i];
            // Scripts that an awake() added through addScript() have had their awake() and
            // onEnable() there; only those made by this call are handled here.
            if (std::find(scripts.begin(), scripts.end(), &s) == scripts.end()) continue;
            s.awake();
            if (!get(c.object->id())) break;
        }
        if (!get(c.object->id())) continue;
        // Only an object without a parent can be kept: unloadScene() tests the flag on roots, and
        // children share their root's fate.
        if (c.def->keep && !c.object->parent()) c.object->keepAcrossLoads();
        if (c.object->activeInWorld()) {
            if (Animator* a = c.object->animator(); a && !a->defaultClip.empty()) a->play(a->defaultClip);
            if (AudioSource* a = c.object->audio(); a && a->playOnAwake) a->play();
            for (size_t i = 0; i < c.object->scripts().size(); ++i) {
                Script& s = *c.object->scripts()[i];
                if (s.enabled() && std::find(scripts.begin(), scripts.end(), &s) != scripts.end()) s.onEnable();
            }
        }
    }
}

// ---------------------------------------------------------------- scenes
bool Engine::loadBuildList(std::string* error) {
    auto text = m_assets.read("scenes/build.json");
    if (!text) {
        if (error) *error = "scenes/build.json: cannot be read";
        return false;
    }
    try {
        auto j = nlohmann::json::parse(*text);
        std::vector<std::string> names;
        if (!j.is_array()) throw std::runtime_error("expected a list of scene names");
        for (auto& n : j) names.push_back(n.get<std::string>());
        // Replaced only after the whole file has been read, so a malformed file leaves the earlier
        // list in place. An entry that is not a string throws and ends up in the handler below.
        m_buildList = std::move(names);
    } catch (const std::exception& e) {
        if (error) *error = std::string("scenes/build.json: ") + e.what();
        return false;
    }
    return true;
}

// Gives the first match, or -1 when the current scene is not in the build list.
int Engine::activeBuildIndex() const {
    for (size_t i = 0; i < m_buildList.size(); ++i)
        if (m_buildList[i] == m_sceneName) return static_cast<int>(i);
    return -1;
}

void Engine::loadScene(std::string_view name) {
    // Always deferred: the caller is usually a script of the scene about to go.
    m_pendingScene = std::string(name);
}

void Engine::loadScene(int buildIndex) {
    // With three scenes in the list, 0 to 2 are accepted; any other index is reported and the game
    // stays where it is.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size())) {
        std::fprintf(stderr, "no scene at build index %d; staying in %s\n", buildIndex, m_sceneName.c_str());
        return;
    }
    loadScene(m_buildList[static_cast<size_t>(buildIndex)]);
}

// readSceneDef() answers with an error text, empty on success. On failure `out` may be partly
// filled and should be dropped, as cachedScene() does. A scene that gives no name takes that of
// its file.
bool Engine::readScene(const std::string& name, SceneDef& out, std::string* error) const {
    std::string file = "scenes/" + name + ".json";
    auto text = m_assets.read(file);
    if (!text) {
        if (error) *error = file + ": no such scene file";
        return false;
    }
    std::string msg = readSceneDef(file, *text, m_registry, m_assets, out);
    if (!msg.empty()) {
        if (error) *error = msg;
        return false;
    }
    if (out.name.empty()) out.name = name;
    return true;
}

void Engine::unloadScene() {
    // roots() returns a copy of the list, so destroying objects does not disturb the loop.
    for (auto* r : roots())
        if (!r->keptAcrossLoads()) destroy(*r);
    m_sequences.clearCalls();
    // Timed destruction of kept objects stays in force; entries whose object went with the scene
    // are dropped.
    m_delayedDestroy.erase(
        std::remove_if(m_delayedDestroy.begin(), m_delayedDestroy.end(), [&](const DelayedDestroy& d) { return !get(d.id); }),
        m_delayedDestroy.end());
    m_physics.reset();
    // The reset also forgets the kept objects, so the survivors are handed to physics again. This
    // has to follow the destruction above, or objects on their way out would be tracked too.
    for (auto* o : allObjects()) m_physics.track(*o);
    m_pointer.reset();
    freeDestroyed();
    // Ids of the old scene end here, also for kept objects: references in the next scene cannot
    // find them by id.
    m_sceneIds.clear();
}

// Scene files do not change while the game runs: each is read once.
std::shared_ptr<SceneDef> Engine::cachedScene(const std::string& name, std::string* error) {
    if (auto it = m_sceneCache.find(name); it != m_sceneCache.end()) return it->second;
    auto def = std::make_shared<SceneDef>();
    if (!readScene(name, *def, error)) return nullptr;
    // Only a successful read is stored, so a scene that failed is read again at the next request.
    m_sceneCache[name] = def;
    return def;
}

bool Engine::canLoadScene(const std::string& name, std::string* error) { return cachedScene(name, error) != nullptr; }

// The cache owns the definition; the caller gets a plain pointer, null on failure.
const SceneDef* Engine::sceneFile(const std::string& name, std::string* error) { return cachedScene(name, error).get(); }

bool Engine::loadSceneNow(const std::string& name, std::string* error) {
    // Read before anything is unloaded, so a missing or broken file leaves the running scene
    // untouched.
    std::shared_ptr<SceneDef> def = cachedScene(name, error);
    if (!def) return false;
    unloadScene();
    m_sceneDef = def;
    // Loading the same scene again keeps the previous name, so it still tells which other scene
    // came before.
    if (name != m_sceneName) m_previousSceneName = m_sceneName;
    m_sceneName = name;
    trace("scene", name);
    Loader loader(*this, def.get());
    std::vector<Created> made;
    // All trees are made before finishTree(), so references between different roots can be
    // resolved whatever their order in the file.
    for (auto& root : def->objects) createTree(*root, nullptr, made);
    // Filled before the creation steps run, because an awake() may copy a template whose fields
    // refer to objects of this scene.
    for (auto& c : made)
        if (!c.def->id.empty()) m_sceneIds[c.def->id] = c.object->id();
    finishTree(made, loader);
    return true;
}

void Engine::applyPendingLoad() {
    if (m_pendingScene.empty()) return;
    // The request is cleared before loading, so a loadScene() call from a creation step of the new
    // scene is kept and carried out at the end of the next frame.
    std::string name = std::exchange(m_pendingScene, {});
    std::string error;
    if (!loadSceneNow(name, &error)) { reportCheckFailure(__FILE__, __LINE__, "scene load failed: " + error); }
}

// ---------------------------------------------------------------- pointer
SceneObject* Engine::hitTest(Vec2 screen) const { return m_pointer.hitTest(screen); }
bool Engine::contains(SceneObject& object, Vec2 screen) const { return m_pointer.contains(object, screen); }
Vec2 Engine::screenPointOf(SceneObject& object) const { return m_pointer.screenPointOf(object); }

// ---------------------------------------------------------------- the frame
void Engine::runStarts() {
    std::vector<Script*> ready;
    for (auto* s : m_pendingStart)
        if (s->enabled() && s->object().activeInWorld()) ready.push_back(s);
    if (ready.empty()) return;
    m_pendingStart.erase(std::remove_if(m_pendingStart.begin(), m_pendingStart.end(),
                                        [&](Script* s) { return std::find(ready.begin(), ready.end(), s) != ready.end(); }),
                         m_pendingStart.end());
    for (auto* s : ready) s->markStarted();
    for (size_t i = 0; i < ready.size(); ++i) {
        // A start step may destroy objects: skip scripts that went with them.
        Script* s = ready[i];
        // The pointer is only compared, not followed. Memory of destroyed scripts is not released
        // before freeDestroyed(), so a new script cannot turn up at the same address meanwhile.
        if (std::find(m_scripts.begin(), m_scripts.end(), s) == m_scripts.end()) continue;
        s->start();
    }
}

void Engine::runUpdates() {
    // The count is fixed up front: scripts added during the updates are not visited in this pass.
    size_t n = m_scripts.size();
    for (size_t i = 0; i < n; ++i) {
        Script* s = m_scripts[i];
        if (!s || !s->started() || !s->enabled() || !s->object().activeInWorld()) continue;
        s->update();
    }
}

void Engine::tickParts(float dt) {
    if (m_ticking.stale()) {
        // Something that ticks moved in the hierarchy: find the order again from the scene.
        collectObjects(m_partsWalk);
        m_ticking.rebuild(m_partsWalk);
        m_partsWalk.clear();
    }
    m_ticking.walk(m_created, [&](SceneObject& o) {
        // Audio advances before the activity test, so it also moves on for an inactive object;
        // animations and particles pause there.
        if (AudioSource* a = o.audio()) a->advance(dt);
        if (!o.activeInWorld()) return;
        if (SpriteAnimation* s = o.spriteAnimation(); s && s->enabled) s->time += dt;
        if (ParticleEmitter* p = o.particles()) p->advance(m_fxRandom, o.worldPosition().xy(), dt);
        if (Animator* a = o.animator()) a->advance(*this, o, dt);
    });
}

void Engine::frame(const InputState& input) {
    // Computed from the frame number instead of adding up steps, so rounding errors do not pile
    // up: frame 0 is at 0, frame 3 at 3 * kFrameTime.
    m_time = static_cast<double>(m_frame) * kFrameTime;
    m_input.beginFrame(input);
    // Pointer input is routed before physics and the scripts, so its effects are visible to this
    // frame's updates. New scripts start before updates run, and so get their first update in the
    // same frame.
    m_pointer.route();
    m_physics.advance(kFrameTime);
    runStarts();
    runUpdates();
    m_sequences.tick(m_time);
    m_tweens.tick(kFrameTime);
    tickParts(kFrameTime);
    for (size_t i = 0; i < m_delayedDestroy.size();) {
        // The small allowance absorbs rounding between the due time, a sum, and the frame time, a
        // product; otherwise an object could last a frame too long.
        if (m_delayedDestroy[i].due <= m_time + 1e-6) {
            ObjectId id = m_delayedDestroy[i].id;
            // The index stays put after an erase, because the next entry has moved into this
            // place.
            m_delayedDestroy.erase(m_delayedDestroy.begin() + static_cast<long>(i));
            if (SceneObject* o = get(id)) destroy(*o);
        } else {
            ++i;
        }
    }
    freeDestroyed();
    ++m_frame;
    // Comes last, when no script or part loop is running any more. The new scene's creation steps
    // still see the time of the frame just finished, and its start() calls come in the next frame.
    applyPendingLoad();
}

}  // namespace dk
