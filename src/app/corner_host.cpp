// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/corner_host.h"

#include "platform/engine.h"
#include "shelf/drink_recipe.h"

namespace dk {

// Connects the grown-ups' corner to the running engine and to the front end's callbacks. Building
// a CornerHost applies the play limit, volumes and switches once; after that each edit arrives in
// changed(), which saves the config and then applies only what that row affects. Edits the main
// menu has to reflect just set m_restartMenu, and closed() later reloads the scene.
std::vector<std::string> gameLanguages() {
    return {"en", "da", "de",    "el",    "es", "fi", "fr", "it", "nb", "nl", "pl", "pt", "ru", "sv",
            "tr", "uk", "zh_CN", "zh_TW", "ja", "ko", "hi", "bn", "ar", "he", "th", "vi", "id", "sw"};
}

void clearProgress(Engine& engine) {
    engine.storeInt("level", 0);
    engine.storeList(kShelfKey, "[]");
}

// The hooks hold this, and m_limit and m_restartMenu are constructed after m_corner, so no hook
// may run before the constructor's body.
CornerHost::CornerHost(Engine& engine, FrontConfig& config, const ConfigPolicy& policy, bool kiosk, CornerOutputs outputs)
    : m_engine(engine),
      m_config(config),
      m_out(std::move(outputs)),
      m_corner(config, policy, gameLanguages(), kiosk,
               GrownUpsCorner::Hooks{[this](const FrontConfig& c, CornerRow row) { changed(c, row); },
                                     [this] {
                                         clearProgress(m_engine);
                                         m_restartMenu = true;
                                     },
                                     [this] { closed(); }}) {
    m_limit.setMinutes(config.playLimitMinutes);
    applyVolumes();
    applySwitches(m_config);
}

void CornerHost::applySwitches(const FrontConfig& config) {
    // The run's overrides go on top each time, so they still win after an edit, and m_config stays
    // without them.
    applyEngineSwitches(m_engine, withOverrides(engineSwitches(config, m_out.systemPrefersReducedMotion), m_out.overrides));
}

void CornerHost::setSystemPrefersReducedMotion(bool reduced) {
    // Kept whatever the current setting, so a later return to automatic uses the latest wish.
    m_out.systemPrefersReducedMotion = reduced;
    applySwitches(m_config);
}

void CornerHost::applyVolumes() {
    // Volumes are passed as a share of kMaxVolume: half of it gives 0.5.
    if (m_out.volumes)
        m_out.volumes(static_cast<float>(m_config.soundVolume) / FrontConfig::kMaxVolume,
                      static_cast<float>(m_config.musicVolume) / FrontConfig::kMaxVolume);
}

void CornerHost::changed(const FrontConfig& config, CornerRow row) {
    if (m_out.save) m_out.save(config);
    switch (row) {
        case CornerRow::Sound:
        case CornerRow::Music:
            applyVolumes();
            break;
        case CornerRow::Ads:
            if (m_out.ads) m_out.ads(config.ads);
            break;
        case CornerRow::Language:
            if (m_out.language) m_out.language(config.language);
            m_restartMenu = true;
            break;
        case CornerRow::Access:
        case CornerRow::Scan:
        case CornerRow::TapToPlace:
        case CornerRow::Motion:
            applySwitches(config);
            break;
        case CornerRow::PlayLimit:
            m_limit.setMinutes(config.playLimitMinutes);
            break;
        case CornerRow::LeaveKiosk:
            m_engine.setKiosk(false);
            if (m_out.leaveKiosk) m_out.leaveKiosk();
            m_restartMenu = true;
            break;
        // The clearing itself is done by the constructor's second hook, which also asks for the
        // menu restart.
        case CornerRow::ClearProgress:
            break;
    }
}

void CornerHost::closed() {
    if (!m_restartMenu) return;
    // Reset before the load, so one change restarts the menu once at most.
    m_restartMenu = false;
    const std::vector<std::string>& build = m_engine.buildList();
    // The build list's first scene is taken as the menu; in any other scene nothing reloads,
    // though the request is used up.
    if (!build.empty() && m_engine.activeSceneName() == build.front()) m_engine.loadScene(build.front());
}

}  // namespace dk
