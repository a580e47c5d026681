// SPDX-License-Identifier: GPL-3.0-or-later
// The C API the page (web/app/main.js) calls: the game is started with the page's query,
// fed the canvas size, pointer, keys and visibility, run once per animation frame on the
// page's clock, and read back as a draw list straight out of the module's memory. The
// browser's services are bound here: local storage, the console, new tabs; the sound's own
// C API is web_audio_api.cpp.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/page_damage.h"
#include "app/page_game.h"
#include "platform/translation.h"
#include "web/embedded_catalogues.h"
#include "web/embedded_scenes.h"
#include "web/web_audio.h"

// The browser's side of the services. Every storage call is guarded: a browser in private
// mode, over its quota, or with storage switched off throws, and the game must play on.

// The bodies below are JavaScript, which the C++ layout rules would break.
// clang-format off
// -1: nothing stored under the key; -2: the storage refused; else the text's UTF-8 length.
EM_JS(int, dk_js_storage_length, (const char* key), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(key));
        return text === null ? -1 : lengthBytesUTF8(text);
    } catch (e) {
        return -2;
    }
});

EM_JS(int, dk_js_storage_copy, (const char* key, char* out, int size), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
        stringToUTF8(text, out, size);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, dk_js_storage_write, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

// The stored string itself, never through UTF-8: a damaged text is kept exactly as it was.
EM_JS(int, dk_js_storage_copy_key, (const char* from, const char* to), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(from));
        if (text === null) return 0;
        window.localStorage.setItem(UTF8ToString(to), text);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, dk_js_warn, (const char* line), { console.warn(UTF8ToString(line)); });

// noopener: the game's page is none of the new tab's business.
EM_JS(int, dk_js_open_tab, (const char* url), {
    try {
        window.open(UTF8ToString(url), '_blank', 'noopener');
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace {

class LocalStorage : public dk::TextStorage {
public:
    Status read(const std::string& key, std::string& text) override {
        int n = dk_js_storage_length(key.c_str());
        if (n == -1) return Status::Missing;
        if (n < 0) return Status::Refused;
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        if (!dk_js_storage_copy(key.c_str(), buf.data(), n + 1)) return Status::Refused;
        text.assign(buf.data(), static_cast<size_t>(n));
        return Status::Ok;
    }
    bool write(const std::string& key, const std::string& text) override { return dk_js_storage_write(key.c_str(), text.c_str()) != 0; }
    bool copy(const std::string& from, const std::string& to) override { return dk_js_storage_copy_key(from.c_str(), to.c_str()) != 0; }
};

struct Page {
    LocalStorage storage;
    std::unique_ptr<dk::PageGame> game;
    dk::PageDamage damage;
    std::string text;  // the last string handed to the page
    float point[2] = {0, 0};
};

Page& page() {
    static Page p;
    return p;
}

dk::PageGame* game() { return page().game.get(); }

const char* handOver(std::string s) {
    page().text = std::move(s);
    return page().text.c_str();
}

/// One text of lines, for the page to split.
std::string lines(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) {
        if (!out.empty()) out += '\n';
        out += s;
    }
    return out;
}

}  // namespace

extern "C" {

/// Starts the game: `query` is the page's location.search, `nowMs` its clock, `entropy` a
/// random number for the grown-ups' gate, `languages` navigator.languages joined by ':',
/// `policy` the text of settings-policy.json beside the page ("" when there is none),
/// `reducedMotion` 1 when the browser prefers reduced motion, `canQuit` 0 when the page has no
/// way to be left (the exit button then hides). 0 on success; 1 with the error on the console.
EMSCRIPTEN_KEEPALIVE int dk_init(const char* query, double nowMs, double entropy, const char* languages, const char* policy,
                                 int reducedMotion, int canQuit) {
    std::string problems;
    dk::PageOptions options = dk::parsePageQuery(query ? query : "", &problems);
    if (!problems.empty()) dk_js_warn(("drink-kitchen: the page's address: " + problems).c_str());
    auto scenes = std::make_shared<dk::MemoryAssets>();
    dk::addEmbeddedScenes(*scenes);
    dk::PageServices services;
    services.storage = &page().storage;
    services.warn = [](const std::string& line) { dk_js_warn(line.c_str()); };
    services.openTab = [](const std::string& url) { return dk_js_open_tab(url.c_str()) != 0; };
    services.assets = scenes;
    services.gateSeed = static_cast<uint64_t>(entropy > 0 ? entropy : 0) ^ 0x9E3779B97F4A7C15ULL;
    services.browserLanguages = languages ? languages : "";
    services.policyText = policy ? policy : "";
    services.prefersReducedMotion = reducedMotion != 0;
    services.canQuit = canQuit != 0;
    auto catalogues = std::make_shared<std::map<std::string, std::string>>();
    dk::addEmbeddedCatalogues(*catalogues);
    services.catalogues = [catalogues](const std::string& lang) -> std::optional<std::string> {
        auto it = catalogues->find(lang);
        if (it == catalogues->end()) return std::nullopt;
        return it->second;
    };
    page().game = std::make_unique<dk::PageGame>(options, std::move(services), nowMs / 1000.0);
    // The sound: the voice plan of every frame, and the game's pause, for web/app/audio.js.
    game()->setAfterFrame([](dk::Engine& e) { dk::web::pageAudio().afterFrame(e); });
    game()->setAfterPass([](bool paused) { dk::web::pageAudio().setPaused(paused); });
    game()->setOutputVolumes([](float sounds, float music) {
        dk::web::pageAudio().setOutputVolume(dk::SoundCategory::Effects, sounds);
        dk::web::pageAudio().setOutputVolume(dk::SoundCategory::Music, music);
    });
    std::string error = game()->start();
    if (!error.empty()) {
        std::fprintf(stderr, "drink-kitchen: %s\n", error.c_str());
        page().game.reset();
        return 1;
    }
    return 0;
}

/// The language the texts are shown in ("en", "ar", "zh_TW", ...): the page fetches the fonts
/// of its script.
EMSCRIPTEN_KEEPALIVE const char* dk_language() {
    static std::string language;
    language = std::string(dk::gameTranslation().language());
    return language.c_str();
}

/// The canvas's size in pixels.
EMSCRIPTEN_KEEPALIVE void dk_resize(int w, int h) {
    if (game()) game()->resize(w, h);
}

/// One animation frame at the page's clock: 1 when there is a new picture to draw.
EMSCRIPTEN_KEEPALIVE int dk_frame(double nowMs) { return game() && game()->frame(nowMs / 1000.0) ? 1 : 0; }

/// Runs `frames` fixed frames at once (the page's stopAt) and makes the picture.
EMSCRIPTEN_KEEPALIVE void dk_run_frames(int frames) {
    if (game()) game()->runFrames(frames);
}

/// The query's stopAt, or -1.
EMSCRIPTEN_KEEPALIVE int dk_stop_at() { return game() && game()->options().stopAt ? static_cast<int>(*game()->options().stopAt) : -1; }

// The first pointer only (the page drops the others), in canvas pixels.
EMSCRIPTEN_KEEPALIVE void dk_pointer_down(float x, float y) {
    if (game()) game()->pointerDown({x, y});
}
EMSCRIPTEN_KEEPALIVE void dk_pointer_move(float x, float y) {
    if (game()) game()->pointerMove({x, y});
}
/// x < 0: let go somewhere unknown (the pointer was cancelled).
EMSCRIPTEN_KEEPALIVE void dk_pointer_up(float x, float y) {
    if (game()) game()->pointerUp({x, y});
}
/// The game's key code: 27 for the back key (Escape, the browser's or phone's back button).
EMSCRIPTEN_KEEPALIVE void dk_key(int code) {
    if (game()) game()->key(code);
}
/// The page went out of sight, or came back, at the page's clock: the game and its sound
/// pause meanwhile.
EMSCRIPTEN_KEEPALIVE void dk_set_hidden(int hidden, double nowMs) {
    if (game()) game()->setHidden(hidden != 0, nowMs / 1000.0);
}

/// 1 once the game has asked to quit (never with kiosk=1).
/// The browser's prefers-reduced-motion changed (1: reduce).
EMSCRIPTEN_KEEPALIVE void dk_set_reduced_motion(int reduced) {
    if (game()) game()->setBrowserPrefersReducedMotion(reduced != 0);
}

EMSCRIPTEN_KEEPALIVE int dk_quit_asked() { return game() && game()->quitAsked() ? 1 : 0; }
/// 0 while the game hides the pointer (a drag handle under a finger, say).
EMSCRIPTEN_KEEPALIVE int dk_cursor_visible() { return !game() || game()->cursorVisible() ? 1 : 0; }

// The draw list: `dk_draw_count()` commands of 64 bytes (16 words) from `dk_draw_cmds()`,
// placed for an output of dk_draw_width() x dk_draw_height(); strings by id, fetched once.
EMSCRIPTEN_KEEPALIVE const void* dk_draw_cmds() { return game() ? game()->drawList().cmds.data() : nullptr; }
EMSCRIPTEN_KEEPALIVE int dk_draw_count() { return game() ? static_cast<int>(game()->drawList().cmds.size()) : 0; }
EMSCRIPTEN_KEEPALIVE int dk_draw_width() { return game() ? game()->drawList().outW : 0; }
EMSCRIPTEN_KEEPALIVE int dk_draw_height() { return game() ? game()->drawList().outH : 0; }
EMSCRIPTEN_KEEPALIVE int dk_string_count() { return game() ? static_cast<int>(game()->drawList().strings.size()) : 0; }
/// "" for an id the table does not hold.
EMSCRIPTEN_KEEPALIVE const char* dk_string(int id) {
    if (!game() || id < 0 || static_cast<size_t>(id) >= game()->drawList().strings.size()) return "";
    return game()->drawList().strings.at(static_cast<uint32_t>(id)).c_str();
}

// What the canvas must draw again of the current picture (app/page_damage.h): the page writes
// PageDamage::kInts numbers a command into dk_damage_geometry(count), then dk_damage_compare()
// says -1 (everything) or how many rectangles dk_damage_rects() holds; dk_damage_drawn()
// once it has drawn them, dk_damage_forget() when the canvas lost its pixels.
EMSCRIPTEN_KEEPALIVE int32_t* dk_damage_geometry(int count) { return page().damage.geometry(count); }
EMSCRIPTEN_KEEPALIVE int dk_damage_compare() { return game() ? page().damage.compare(game()->drawList()) : -1; }
EMSCRIPTEN_KEEPALIVE const int32_t* dk_damage_rects() { return page().damage.rects().data(); }
EMSCRIPTEN_KEEPALIVE void dk_damage_drawn() { page().damage.drawn(); }
EMSCRIPTEN_KEEPALIVE void dk_damage_forget() { page().damage.forget(); }

/// How many times the scene shown has changed since start: the page holds a new scene's first
/// picture until its pictures are there.
EMSCRIPTEN_KEEPALIVE int dk_scene_loads() { return game() ? game()->sceneLoads() : 0; }
/// The pictures scene `name` may show (with the overlay's), one a line; "" when it cannot be read.
EMSCRIPTEN_KEEPALIVE const char* dk_scene_pictures(const char* name) {
    return handOver(game() && name ? lines(game()->scenePictures(name)) : "");
}
/// The scenes of the build, in order, one a line.
EMSCRIPTEN_KEEPALIVE const char* dk_build_list() { return handOver(game() ? lines(game()->engine().buildList()) : ""); }

// Test and diagnostic hooks behind the page's window.dk.
EMSCRIPTEN_KEEPALIVE const char* dk_scene_name() { return handOver(game() ? game()->engine().activeSceneName() : ""); }
EMSCRIPTEN_KEEPALIVE double dk_frame_count() { return game() ? static_cast<double>(game()->engine().frameCount()) : 0; }
/// Two floats (canvas pixels) for the object a play would call `name`, or null when there is
/// none.
EMSCRIPTEN_KEEPALIVE const float* dk_screen_point(const char* name) {
    if (!game() || !name) return nullptr;
    auto p = game()->screenPointOf(name);
    if (!p) return nullptr;
    page().point[0] = p->x;
    page().point[1] = p->y;
    return page().point;
}

}  // extern "C"
