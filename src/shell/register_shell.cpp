// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/register_scripts.h"
#include "shell/ad_breaks.h"
#include "shell/back_key_scene.h"
#include "shell/effect_player.h"
#include "shell/level_selection.h"
#include "shell/loading_animation_operations.h"
#include "shell/lock_level.h"
#include "shell/main_menu.h"
#include "shell/main_menu_script_new.h"
#include "shell/mini_end.h"
#include "shell/nextlevel.h"
#include "shell/on_den.h"
#include "shell/open_scene.h"
#include "shell/panel_animation.h"
#include "shell/scene_button.h"
#include "shell/selection_menu.h"
#include "shell/sound_manager.h"
#include "shell/station_pages.h"
#include "shell/unlock_level.h"

namespace dk {

namespace {

// The scene button: what a tap on a sprite in the world calls.
void registerButtons(ScriptRegistry& registry) {
    // ActionDown and ActionUp hold the names of handlers, so they go in through handlerNameField
    // together with the name of the field that holds the object to be told. The string
    // "targetObject" must stay equal to that member's name: rename the member and the compiler
    // will not point out the string. m_held and m_scale are left out because they are the state of
    // a press, not data of the scene.
    registry.add(ClassBuilder<SceneButton>()
                     .field(DK_MEMBER(&SceneButton::targetObject))
                     .handlerNameField(DK_MEMBER(&SceneButton::ActionDown), "targetObject")
                     .handlerNameField(DK_MEMBER(&SceneButton::ActionUp), "targetObject")
                     .field(DK_MEMBER(&SceneButton::itemNumber))
                     .field(DK_MEMBER(&SceneButton::pressScale))
                     .field(DK_MEMBER(&SceneButton::pressSound))
                     .build());
}

// The main menu scripts and the choice of drink (the selection screen and its pages of stations).
void registerMenus(ScriptRegistry& registry) {
    // This class has no scene data, just two handlers. Their names stay crossed here as they are
    // in the scene: SelectMilkShake opens the juice station and SelectJuice the milkshake one, so
    // straightening the names in this list alone would break the bindings.
    registry.add(ClassBuilder<SelectionMenu>()
                     .handler(DK_MEMBER(&SelectionMenu::SelectMilkShake))
                     .handler(DK_MEMBER(&SelectionMenu::SelectJuice))
                     .build());
    // The listed fields are the templates, arrows and layout numbers that start() reads. m_pages,
    // m_dots and m_page are not listed, since the script builds and keeps them itself. The two
    // handlers count differently: ChangePage takes a step, -1 or +1 from the arrows, while
    // ShowPage takes a page number from 1, so the third dot sends 3 and gets page index 2.
    registry.add(ClassBuilder<StationPages>()
                     .field(DK_MEMBER(&StationPages::FirstPage))
                     .field(DK_MEMBER(&StationPages::Card))
                     .field(DK_MEMBER(&StationPages::Dot))
                     .field(DK_MEMBER(&StationPages::PreviousButton))
                     .field(DK_MEMBER(&StationPages::NextButton))
                     .field(DK_MEMBER(&StationPages::CardsPerPage))
                     .field(DK_MEMBER(&StationPages::CardSpacing))
                     .field(DK_MEMBER(&StationPages::CardsAt))
                     .field(DK_MEMBER(&StationPages::DotSpacing))
                     .field(DK_MEMBER(&StationPages::DotsAt))
                     .field(DK_MEMBER(&StationPages::MyDrinksScene))
                     .field(DK_MEMBER(&StationPages::MyDrinksPicture))
                     .handler(DK_MEMBER(&StationPages::ChangePage))
                     .handler(DK_MEMBER(&StationPages::ShowPage))
                     .build());
    // PolicyTick has to be a handler although no button needs it: a PanelAnimation reaches it by
    // name through onHiddenHandler once the consent panel's hide clip has ended.
    registry.add(ClassBuilder<MainMenuScriptNew>()
                     .field(DK_MEMBER(&MainMenuScriptNew::policyPanel))
                     .field(DK_MEMBER(&MainMenuScriptNew::exitPanel))
                     .field(DK_MEMBER(&MainMenuScriptNew::musicBtnImage))
                     .field(DK_MEMBER(&MainMenuScriptNew::soundBtnImage))
                     .handler(DK_MEMBER(&MainMenuScriptNew::PolicyBtn_OnClick))
                     .handler(DK_MEMBER(&MainMenuScriptNew::PolicyAcceptBtn_OnClick))
                     .handler(DK_MEMBER(&MainMenuScriptNew::PolicyTick))
                     .handler(DK_MEMBER(&MainMenuScriptNew::Vist_Web_OnClick))
                     .handler(DK_MEMBER(&MainMenuScriptNew::RateUsBtn_Onclick))
                     .handler(DK_MEMBER(&MainMenuScriptNew::MoreGamesBtn_Onclick))
                     .handler(DK_MEMBER(&MainMenuScriptNew::SoundSettings_OnClick))
                     .handler(DK_MEMBER(&MainMenuScriptNew::MusicSettings_OnClick))
                     .handler(DK_MEMBER(&MainMenuScriptNew::ExitPressed))
                     .handler(DK_MEMBER(&MainMenuScriptNew::CheckExitPanel))
                     .handler(DK_MEMBER(&MainMenuScriptNew::ExitGame))
                     .build());
    // A separate class from MainMenuScriptNew, with its own handler names. RateUSBtn here and
    // RateUsBtn_Onclick there are different entries, so a scene has to use the name that belongs
    // to the script it carries.
    registry.add(ClassBuilder<MainMenu>()
                     .field(DK_MEMBER(&MainMenu::PlayBtn))
                     .field(DK_MEMBER(&MainMenu::VolOn))
                     .field(DK_MEMBER(&MainMenu::VolOff))
                     .handler(DK_MEMBER(&MainMenu::PlayBtnPress))
                     .handler(DK_MEMBER(&MainMenu::RateUSBtn))
                     .handler(DK_MEMBER(&MainMenu::privacybtn))
                     .handler(DK_MEMBER(&MainMenu::VolOnPressed))
                     .handler(DK_MEMBER(&MainMenu::VolOffPressed))
                     .build());
}

// The loading screen between scenes.
void registerLoading(ScriptRegistry& registry) {
    // EndAnim and SceneLoad are also handler names of ad scripts registered further down. That is
    // no clash, because a handler is added to the builder of its own class.
    registry.add(ClassBuilder<LoadingAnimationOperations>()
                     .field(DK_MEMBER(&LoadingAnimationOperations::AdsBreak))
                     .field(DK_MEMBER(&LoadingAnimationOperations::NextButton))
                     .handler(DK_MEMBER(&LoadingAnimationOperations::BreakTime))
                     .handler(DK_MEMBER(&LoadingAnimationOperations::EndAnim))
                     .handler(DK_MEMBER(&LoadingAnimationOperations::SceneLoad))
                     .handler(DK_MEMBER(&LoadingAnimationOperations::SceneLoadByName))
                     .build());
}

// The sound service, the background music object and the UI's way to play an effect.
void registerSound(ScriptRegistry& registry) {
    // EffectsSource and audioClips are parallel lists under one effect index, so a scene has to
    // fill them in the same order. With three sources and two clips, PlayEffect_Instance(2) finds
    // a source but no clip and stays silent. The two switch methods and CheckOnStart take picture
    // references and are not among the handlers here.
    registry.add(ClassBuilder<SoundManager>()
                     .field(DK_MEMBER(&SoundManager::EffectsSource))
                     .field(DK_MEMBER(&SoundManager::MusicSource))
                     .field(DK_MEMBER(&SoundManager::audioClips))
                     .field(DK_MEMBER(&SoundManager::musicClip))
                     .field(DK_MEMBER(&SoundManager::musicBtnSprite))
                     .field(DK_MEMBER(&SoundManager::soundBtnSprite))
                     .handler(DK_MEMBER(&SoundManager::PlayEffect_Instance))
                     .handler(DK_MEMBER(&SoundManager::PlayEffect_Complete))
                     .handler(DK_MEMBER(&SoundManager::PlayEffect_Loop))
                     .handler(DK_MEMBER(&SoundManager::StopEffect))
                     .handler(DK_MEMBER(&SoundManager::StopAllSounds))
                     .handler(DK_MEMBER(&SoundManager::PlayMusic))
                     .build());
    // SoundName is the one value a scene supplies; awake() puts "Sounds/" in front of it, so it
    // must not contain that folder. IsSoundCreated is static and lasts for the whole run, which is
    // why it is not scene data.
    registry.add(ClassBuilder<OnDen>().field(DK_MEMBER(&OnDen::SoundName)).build());
    registry.add(ClassBuilder<EffectPlayer>().handler(DK_MEMBER(&EffectPlayer::PlayEffect)).build());
}

// Ad breaks and the small ad scripts scenes name.
void registerAds(ScriptRegistry& registry) {
    // ShowInterAd and LoadingBar offer the same two handler names. Both need their own entry,
    // since a DK_MEMBER points to a member of one class.
    registry.add(
        ClassBuilder<ShowInterAd>().handler(DK_MEMBER(&ShowInterAd::ShowInterstitial)).handler(DK_MEMBER(&ShowInterAd::EndAnim)).build());
    registry.add(ClassBuilder<ShowAdvertisement>()
                     .handler(DK_MEMBER(&ShowAdvertisement::Ad))
                     .handler(DK_MEMBER(&ShowAdvertisement::Off))
                     .handler(DK_MEMBER(&ShowAdvertisement::SceneLoad))
                     .build());
    registry.add(
        ClassBuilder<LoadingBar>().handler(DK_MEMBER(&LoadingBar::ShowInterstitial)).handler(DK_MEMBER(&LoadingBar::EndAnim)).build());
    // An empty builder is enough for a script without scene data or handlers: it makes the class
    // known to the registry. This and the next two entries look idle, but without them a lookup of
    // these names would find nothing.
    registry.add(ClassBuilder<ShowAD>().build());
    registry.add(ClassBuilder<AdTest>().build());
    registry.add(ClassBuilder<AdsManager>().build());
}

// Helpers of the shell's scenes: panels that slide in and out, the back key.
void registerSceneHelpers(ScriptRegistry& registry) {
    // onHiddenHandler is tied to the field "onHidden" in the same way as a button's actions are to
    // their target. Hidden is listed beside Show and Hide because the end event of the hide clip
    // calls it, and hiding is completed there.
    registry.add(ClassBuilder<PanelAnimation>()
                     .field(DK_MEMBER(&PanelAnimation::panel))
                     .field(DK_MEMBER(&PanelAnimation::hideClip))
                     .field(DK_MEMBER(&PanelAnimation::onHidden))
                     .handlerNameField(DK_MEMBER(&PanelAnimation::onHiddenHandler), "onHidden")
                     .field(DK_MEMBER(&PanelAnimation::clickEffect))
                     .handler(DK_MEMBER(&PanelAnimation::Show))
                     .handler(DK_MEMBER(&PanelAnimation::Hide))
                     .handler(DK_MEMBER(&PanelAnimation::Hidden))
                     .build());
    registry.add(ClassBuilder<BackKeyScene>()
                     .field(DK_MEMBER(&BackKeyScene::sceneName))
                     .field(DK_MEMBER(&BackKeyScene::clickEffect))
                     .field(DK_MEMBER(&BackKeyScene::backTo))
                     .build());
}

// Level progression and the end-of-activity panel.
void registerLevels(ScriptRegistry& registry) {
    // SelectLevel and ChangeLevel are this class's own handlers. The arrow fields share their
    // names with those of StationPages, but they belong to another builder and are set separately.
    registry.add(ClassBuilder<Level_Selection>()
                     .field(DK_MEMBER(&Level_Selection::PreviousButton))
                     .field(DK_MEMBER(&Level_Selection::NextButton))
                     .handler(DK_MEMBER(&Level_Selection::SelectLevel))
                     .handler(DK_MEMBER(&Level_Selection::ChangeLevel))
                     .build());
    registry.add(ClassBuilder<LockLevel>().handler(DK_MEMBER(&LockLevel::SaveLevel)).build());
    registry.add(ClassBuilder<nextlevel>()
                     .handler(DK_MEMBER(&nextlevel::next))
                     .handler(DK_MEMBER(&nextlevel::previous))
                     .handler(DK_MEMBER(&nextlevel::reset))
                     .handler(DK_MEMBER(&nextlevel::home))
                     .build());
    registry.add(ClassBuilder<MiniEnd>().field(DK_MEMBER(&MiniEnd::panel)).handler(DK_MEMBER(&MiniEnd::gameover)).build());
    // sceneName is scene data for a level button, but it is also written at run time: StationPages
    // overwrites it on the cards it makes from its template, so one template can open a different
    // station from each card.
    registry.add(ClassBuilder<OpenScene>().field(DK_MEMBER(&OpenScene::sceneName)).handler(DK_MEMBER(&OpenScene::Open)).build());
}

}  // namespace

}  // namespace dk

// The classes register in any order: the registry looks them up by name.
DK_REGISTER_SCRIPTS(shell) {
    // A group function does nothing by itself; its classes reach the registry through the call
    // made here. A new group therefore needs a call in this list as well as its function.
    registerButtons(registry);
    registerMenus(registry);
    registerLoading(registry);
    registerSound(registry);
    registerAds(registry);
    registerSceneHelpers(registry);
    // UnlockLEvel is not part of this group, though it belongs to the levels by subject. Moving
    // its line into registerLevels would not compile, because the class grants access to
    // levelRequirement through DK_REGISTERED_IN(shell), which covers this body and not the helpers
    // above.
    registerLevels(registry);
    // Its requirement is private to the class, which lets this function (and only it) set it.
    registry.add(ClassBuilder<UnlockLEvel>().field(DK_MEMBER(&UnlockLEvel::levelRequirement)).build());
}
