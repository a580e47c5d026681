// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_menu_script_new.h"

#include "platform/translation.h"
#include "shell/back_key_scene.h"
#include "shell/sound_effect.h"
#include "shell/sound_manager.h"

namespace dk {

namespace {
void setShown(ObjRef& ref, bool shown) {
    if (SceneObject* o = ref.get()) o->setActive(shown);
}
bool shown(const ObjRef& ref) {
    SceneObject* o = ref.get();
    return o && o->activeSelf();
}
/// `name` anywhere under `root`, active or not (the panels' buttons sit inside their cards).
SceneObject* findUnder(SceneObject* root, std::string_view name) {
    if (!root) return nullptr;
    for (SceneObject* c : root->children()) {
        if (c->name() == name) return c;
        if (SceneObject* found = findUnder(c, name)) return found;
    }
    return nullptr;
}
void hide(SceneObject* o) {
    if (o) o->setActive(false);
}
/// Puts the one button left on a panel in the middle of its row.
void centreAcross(SceneObject* o) {
    if (!o) return;
    Vec3 p = o->localPosition();
    o->setLocalPosition({0, p.y, p.z});
}
}  // namespace

void MainMenuScriptNew::effect(int32_t index) { playSoundEffect(index); }

void MainMenuScriptNew::start() {
    engine().ads().initialize();
    engine().ads().hideBanner();
    engine().ads().showBanner(BannerPosition::Bottom, BannerSize::Adaptive);
    if (SoundManager* s = SoundManager::live()) s->CheckOnStart(soundBtnImage, musicBtnImage);
    if (engine().kiosk()) hideWaysOut();
    else if (!engine().canQuit()) hideExit();
    if (engine().storedInt("accept", 0) != 0) setShown(policyPanel, false);
    else setShown(policyPanel, !shown(policyPanel));  // a scene holding it hidden shows it on a first run
}

void MainMenuScriptNew::hideExit() {
    // Hidden, not merely dead: a child should not find a button that does nothing.
    hide(find("ExitButton"));
    hide(findUnder(exitPanel.get(), "ExitYesButton"));
    centreAcross(findUnder(exitPanel.get(), "ExitNoButton"));
}

void MainMenuScriptNew::hideWaysOut() {
    for (const char* name : {"ExitButton", "PrivacyButton", "RateButton", "MoreGamesButton"}) hide(find(name));
    hide(findUnder(exitPanel.get(), "ExitYesButton"));
    centreAcross(findUnder(exitPanel.get(), "ExitNoButton"));
    hide(findUnder(policyPanel.get(), "PolicyLinkButton"));
    centreAcross(findUnder(policyPanel.get(), "PolicyAcceptButton"));
    // Without the shield the panel must not tell the grown-up to tap it.
    if (SceneObject* text = findUnder(policyPanel.get(), "PolicyText"); text && text->uiText()) {
        // TRANSLATORS: the consent panel in kiosk mode (a classroom, a shared tablet), where
        // the privacy policy link is hidden and only the tick is left to tap.
        text->uiText()->text = tr("Hello grown-ups! This game collects no personal data. Tap the tick to agree.");
    }
}

void MainMenuScriptNew::update() {
    // Not while the loading screen shows: it goes on to its next button by itself. Not in a
    // kiosk either: there is no leaving the game there, so no question to ask.
    if (!engine().kiosk() && backKeyGoesUp(engine())) CheckExitPanel();
}

void MainMenuScriptNew::PolicyBtn_OnClick() {
    effect(0);
    setShown(policyPanel, !shown(policyPanel));
}

void MainMenuScriptNew::PolicyAcceptBtn_OnClick() {
    engine().storeInt("accept", 1);
    effect(0);
    setShown(policyPanel, true);
    effect(0);
}

void MainMenuScriptNew::PolicyTick() {
    engine().storeInt("accept", 1);
    setShown(policyPanel, false);
}

void MainMenuScriptNew::Vist_Web_OnClick() {
    effect(0);
    // Reading the policy is agreeing to it, so consent waits for the page to be shown: a gate
    // put away leaves the panel up and nothing stored. The menu may be gone by then (the
    // engine outlives it; the panel's reference finds nothing).
    Engine* game = &engine();
    ObjRef panel = policyPanel;
    game->openLink(LinkTarget::PrivacyPolicy, [game, panel]() mutable {
        game->storeInt("accept", 1);
        setShown(panel, false);
    });
}

void MainMenuScriptNew::RateUsBtn_Onclick() {
    effect(4);
    engine().openLink(LinkTarget::StorePage);
}

void MainMenuScriptNew::MoreGamesBtn_Onclick() {
    effect(4);
    engine().showHouseCard();
}

void MainMenuScriptNew::SoundSettings_OnClick() {
    if (SoundManager* s = SoundManager::live()) s->SoundSettingBtn_OnClick(soundBtnImage);
}

void MainMenuScriptNew::MusicSettings_OnClick() {
    if (SoundManager* s = SoundManager::live()) s->MusicSettingBtn_OnClick(musicBtnImage);
}

void MainMenuScriptNew::ExitPressed() { setShown(exitPanel, true); }

void MainMenuScriptNew::CheckExitPanel() {
    effect(0);
    if (shown(exitPanel)) {
        setShown(exitPanel, false);
        return;
    }
    setShown(exitPanel, true);
    effect(0);
}

void MainMenuScriptNew::ExitGame() {
    effect(0);
    engine().quit();
}

}  // namespace dk
