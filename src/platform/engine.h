// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine the game scripts live in: owns every object, runs the frame loop and reaches the
// outside world through services. Headless by design; the desktop front end drives it.
//
// Frame order: input -> fixed physics steps -> start steps -> frame steps -> sequences and
// delayed calls due -> tweens and animations -> (drawing, by the front end) -> a scene load
// asked for during the frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/access_mode.h"
#include "platform/ad_calls.h"
#include "platform/asset_source.h"
#include "platform/camera.h"
#include "platform/focus_driver.h"
#include "platform/handler_arg.h"
#include "platform/input.h"
#include "platform/object_id.h"
#include "platform/physics.h"
#include "platform/pointer_router.h"
#include "platform/random.h"
#include "platform/scene_def.h"
#include "platform/scene_object.h"
#include "platform/script_name.h"
#include "platform/script_registry.h"
#include "platform/sequence_scheduler.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/tick_list.h"
#include "platform/tween_manager.h"

namespace dk {

struct EngineServices {
    SettingsStore* settings = nullptr;
    AdService* ads = nullptr;
    LinkOpener* links = nullptr;
    GameLog* log = nullptr;
    TraceSink* trace = nullptr;
    std::function<void()> quit;  ///< asked to end the process
    /// The front end keeps the player in the game (a classroom, a shared tablet): quitting and
    /// links out are off, so the game shows no buttons for them.
    bool kiosk = false;
    /// The game can be left from its exit button (a browser tab with nowhere to go back to
    /// cannot): without, scripts hide the way out that would do nothing.
    bool canQuit = true;
    /// Seconds a clip lasts; unknown clips (or no function) count as not playable.
    std::function<double(const std::string&)> clipLength;
};

/// A sound the front end should start or stop (drained once a frame). Source 0 is the
/// engine's own effects voice (Engine::playSound).
struct AudioEvent {
    enum Kind { Play, OneShot, Stop } kind;
    uint32_t source;
    std::string clip;
};

class Engine {
public:
    /// Frames a second of game time; every count of frames from seconds uses it.
    static constexpr int kFrameRate = 60;
    static constexpr float kFrameTime = 1.0f / static_cast<float>(kFrameRate);

    Engine(const ScriptRegistry& registry, const AssetSource& assets, EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Scenes.
    /// Reads assets/scenes/build.json; returns false (and says why in `error`) when unreadable.
    bool loadBuildList(std::string* error = nullptr);
    void setBuildList(std::vector<std::string> names) { m_buildList = std::move(names); }
    const std::vector<std::string>& buildList() const { return m_buildList; }
    /// Asks for a scene load; it takes effect at the end of the current frame (outside a
    /// frame: at the end of the next one). Use loadSceneNow() outside any script.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    /// Loads now; on error the current scene stays and `error` says what is wrong.
    bool loadSceneNow(const std::string& name, std::string* error);
    const std::string& activeSceneName() const { return m_sceneName; }
    /// The scene the player came from: the last other scene that was active ("" at the first;
    /// reloading the same scene keeps it).
    const std::string& previousSceneName() const { return m_previousSceneName; }
    /// The scene a load has been asked for, "" when none is pending.
    const std::string& pendingSceneName() const { return m_pendingScene; }
    int activeBuildIndex() const;
    /// Whether the scene file exists and loads cleanly (read once, kept for the later load);
    /// `error` says why not.
    bool canLoadScene(const std::string& name, std::string* error = nullptr);
    /// The scene file as read and checked (read once, kept for the later load), or nullptr with
    /// `error` saying why; what a scene says of itself (its "station" entry) without loading it.
    const SceneDef* sceneFile(const std::string& name, std::string* error = nullptr);
    /// Parses and checks a scene file without creating anything.
    bool readScene(const std::string& name, SceneDef& out, std::string* error) const;
    const SceneDef* currentSceneDef() const { return m_sceneDef.get(); }

    // --- Objects.
    /// The live object with this id, or nullptr (gone, or its slot since reused).
    SceneObject* get(ObjectId id) const {
        if (id.index >= m_slots.size()) return nullptr;
        const Slot& s = m_slots[id.index];
        if (s.generation != id.generation || !s.object || s.object->destroyed()) return nullptr;
        return s.object.get();
    }
    /// Asks the processor to fetch the object's memory ahead of a get() soon after (loops over
    /// many objects); does nothing else.
    void prefetch(ObjectId id) const {
        if (id.index >= m_slots.size()) return;
        // What a frame reads of an object (flags, parent, transform) is its first 64 bytes,
        // which may lie across two cache lines.
        const char* p = reinterpret_cast<const char*>(m_slots[id.index].object.get());
        __builtin_prefetch(p);
        __builtin_prefetch(p + 63);
    }
    /// The first active object with exactly this name, or nullptr.
    SceneObject* find(std::string_view name) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    /// Every live object, roots and children, in creation order.
    std::vector<SceneObject*> allObjects() const;
    std::vector<SceneObject*> roots() const;
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// Copies a template; the copy's creation steps run before this returns.
    SceneObject* instantiate(const TemplateRef& tpl, SceneObject* parent = nullptr);
    SceneObject* instantiate(const TemplateRef& tpl, Vec3 worldPosition, float worldRotation);
    /// Destroys the object and its children now (they vanish from look-ups at once).
    void destroy(SceneObject& object);
    void destroyAfter(SceneObject& object, float seconds);
    /// Adds a script at run time; its creation step runs at once, its start on its first frame.
    Script* addScript(SceneObject& object, std::string_view className);
    template <class T> T* addScript(SceneObject& object) { return dynamic_cast<T*>(addScript(object, classNameOf<T>())); }
    template <class T> static std::string_view classNameOf();

    /// Calls handler `name` on every script of `target` that declares it, switched on or off;
    /// returns how many answered (none answering is counted in unansweredSends()).
    size_t sendToScripts(SceneObject& target, std::string_view name, const HandlerArg& arg = {});
    size_t unansweredSends() const { return m_unanswered; }

    // --- Time, input, camera, random.
    double time() const { return m_time; }
    float deltaTime() const { return kFrameTime; }
    uint64_t frameCount() const { return m_frame; }
    Input& input() { return m_input; }
    Camera& camera() { return m_camera; }
    Random& random() { return m_random; }
    Random& effectsRandom() { return m_fxRandom; }

    // --- Services.
    SettingsStore& settings();
    /// Reads and writes settings, traced.
    int32_t storedInt(std::string_view key, int32_t fallback);
    void storeInt(std::string_view key, int32_t value);
    /// A list of records kept with the settings (the JSON text of an array; see SettingsStore).
    std::optional<std::string> storedList(std::string_view key);
    bool storeList(std::string_view key, const std::string& arrayText);
    AdCalls& ads() { return m_adCalls; }
    /// `opened` runs when the page is really shown (LinkOpener::open).
    void openLink(LinkTarget target, const std::function<void()>& opened = {});
    /// The card of the studio's other games (LinkOpener::showHouseCard); not traced.
    void showHouseCard();
    void log(std::string_view text);
    void quit();
    /// Ways out of the game are off (EngineServices::kiosk): scripts hide their buttons.
    bool kiosk() const { return m_services.kiosk; }
    /// A grown-up left kiosk mode (the grown-ups' corner): scripts show their buttons again
    /// when their scene next starts.
    void setKiosk(bool kiosk) { m_services.kiosk = kiosk; }
    /// Quitting would end the run (EngineServices::canQuit).
    bool canQuit() const { return m_services.canQuit; }
    void trace(std::string_view event, std::string_view details);
    const EngineServices& services() const { return m_services; }
    /// Plays a clip once as an effect that belongs to no object (button clicks): it goes on
    /// even when the pressed button is switched off in the same frame.
    void playSound(const std::string& clip);
    /// Master volume per category (the sound switch silences every effect of the game).
    float categoryVolume(SoundCategory c) const { return m_categoryVolume[static_cast<int>(c)]; }
    void setCategoryVolume(SoundCategory c, float v) { m_categoryVolume[static_cast<int>(c)] = v; }

    // --- Motion.
    /// Calm effects for a player whom movement upsets (platform/calm_motion.h): fewer particles,
    /// nothing turning for ever, gentler shakes and bounces. Takes effect at once; every timing
    /// stays as it is, so the game plays exactly the same. An emitter or an animator whose motion
    /// says something (a stream that shows the pour) is left whole by its `keepMotion`.
    void setReducedMotion(bool on) { m_reducedMotion = on; }
    bool reducedMotion() const { return m_reducedMotion; }

    // --- Playing without a pointer (keys, switches, a gamepad, tap to place).
    void setAccess(const AccessSettings& settings) { m_focus.setSettings(settings); }
    const AccessSettings& access() const { return m_focus.settings(); }
    FocusDriver& focus() { return m_focus; }
    const FocusDriver& focus() const { return m_focus; }

    // --- The frame.
    /// Runs one frame of kFrameTime with the given input.
    void frame(const InputState& input);
    /// The sounds to start and stop since the last call. Every host takes them after each frame
    /// (one without a sound device drops them), or they pile up for the whole run.
    std::vector<AudioEvent> takeAudioEvents() { return std::exchange(m_audioEvents, {}); }
    /// Object that got the current press (the pointer is held), or nullptr.
    SceneObject* pressedObject() const { return get(m_pointer.pressed()); }
    /// Front-most object that takes presses at a screen point, or nullptr.
    SceneObject* hitTest(Vec2 screen) const;
    /// Whether a screen point lies on the object's collider or UI rectangle.
    bool contains(SceneObject& object, Vec2 screen) const;
    /// The on-screen point of an object: its first enabled collider's centre, its UI
    /// rectangle's centre, or its position.
    Vec2 screenPointOf(SceneObject& object) const;

    TweenManager& tweens() { return m_tweens; }
    SequenceScheduler& sequences() { return m_sequences; }
    Physics& physics() { return m_physics; }
    const ScriptRegistry& registry() const { return m_registry; }

    // Engine side (objects and scripts call these).
    void onNameChanged(SceneObject& o, const std::string& oldName);
    void onTagChanged(SceneObject& o, const std::string& oldTag);
    void onAudioPlay(AudioSource& s, const std::string& clip, bool oneShot);
    void onAudioStop(AudioSource& s);
    double clipLength(const std::string& clip) const;
    uint32_t nextColliderId() { return ++m_colliderIds; }
    /// Sound sources count on their own; 0 stays the engine's effects voice.
    uint32_t nextAudioId() { return ++m_audioIds; }
    void registerScript(Script& s);
    /// Scripts registered so far, ever: tells the physics whether one came during a step.
    uint64_t scriptsRegistered() const { return m_scriptsRegistered; }
    void onActiveChanged(SceneObject& root, bool nowActive);
    void onStartedTicking(SceneObject& o) { m_ticking.add(o); }
    void onParentChanged(SceneObject& o) { m_ticking.moved(o); }

private:
    struct Slot {
        std::unique_ptr<SceneObject> object;
        uint32_t generation = 1;
    };
    class Loader;
    struct Created {
        SceneObject* object;
        const ObjectDef* def;
    };
    SceneObject& allocate(std::string name, SceneObject* parent);
    SceneObject* instantiateDef(const ObjectDef& def, SceneObject* parent);
    void createTree(const ObjectDef& def, SceneObject* parent, std::vector<Created>& out);
    void finishTree(std::vector<Created>& made, Loader& loader);
    SceneObject* copyTemplate(const TemplateRef& tpl, SceneObject* parent, const Vec3* worldPosition, float worldRotation);
    void applyPendingLoad();
    std::shared_ptr<SceneDef> cachedScene(const std::string& name, std::string* error);
    void unloadScene();
    void freeDestroyed();
    void runStarts();
    void runUpdates();
    void tickParts(float dt);
    void collectObjects(std::vector<SceneObject*>& out) const;
    void collectRoots(std::vector<SceneObject*>& out) const;
    void collectActiveSelf(SceneObject& o);

    const ScriptRegistry& m_registry;
    const AssetSource& m_assets;
    EngineServices m_services;
    MemorySettings m_fallbackSettings;
    AdCalls m_adCalls;
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    std::vector<ObjectId> m_toFree;
    std::unordered_map<std::string, std::vector<SceneObject*>> m_byName;
    std::unordered_map<std::string, std::vector<SceneObject*>> m_byTag;
    std::vector<Script*> m_scripts;  ///< creation order; null = gone
    std::vector<Script*> m_pendingStart;
    uint64_t m_scriptsRegistered = 0;
    struct DelayedDestroy {
        ObjectId id;
        double due;
    };
    std::vector<DelayedDestroy> m_delayedDestroy;
    // Scratch lists reused from frame to frame, so a steady frame does not allocate.
    mutable std::vector<SceneObject*> m_rootsScratch;
    mutable std::vector<SceneObject*> m_walkStack;
    std::vector<SceneObject*> m_partsWalk;
    std::vector<SceneObject*> m_activeScratch;  ///< onActiveChanged's lists, nested calls after their caller's
    TickList m_ticking;

    SequenceScheduler m_sequences;
    TweenManager m_tweens;
    Physics m_physics;
    PointerRouter m_pointer{*this};
    FocusDriver m_focus{*this};
    Input m_input;
    Camera m_camera;
    Random m_random;
    Random m_fxRandom{0xF00DULL};
    std::vector<AudioEvent> m_audioEvents;
    float m_categoryVolume[2] = {1, 1};
    bool m_reducedMotion = false;

    std::vector<std::string> m_buildList;
    std::string m_sceneName;
    std::string m_previousSceneName;
    std::shared_ptr<SceneDef> m_sceneDef;
    std::unordered_map<std::string, std::shared_ptr<SceneDef>> m_sceneCache;
    std::unordered_map<std::string, ObjectId> m_sceneIds;
    std::string m_pendingScene;
    double m_time = 0;
    uint64_t m_frame = 0;
    size_t m_unanswered = 0;
    uint32_t m_colliderIds = 0;
    uint32_t m_audioIds = 0;
    uint64_t m_created = 0;
};

template <class T> std::string_view Engine::classNameOf() { return scriptClassName<T>(); }

}  // namespace dk
