#include "game/register_scripts.h"
#include "platform/script_registry.h"
#include "shell/ad_breaks.h"
#include "shell/back_key_scene.h"
#include "shell/effect_player.h"
#include "shell/loading_animation_operations.h"
#include "shell/main_menu.h"
#include "shell/main_menu_script_new.h"
#include "shell/on_den.h"
#include "shell/panel_animation.h"
#include "shell/scene_button.h"
#include "shell/selection_menu.h"
#include "shell/sound_manager.h"

namespace dk {

void registerShellScripts(ScriptRegistry& registry) {
    registry.add(ClassBuilder<SceneButton>("SceneButton")
                     .field("targetObject", &SceneButton::targetObject)
                     .handlerNameField("ActionDown", &SceneButton::ActionDown, "targetObject")
                     .handlerNameField("ActionUp", &SceneButton::ActionUp, "targetObject")
                     .field("itemNumber", &SceneButton::itemNumber)
                     .field("pressScale", &SceneButton::pressScale)
                     .field("pressSound", &SceneButton::pressSound)
                     .build());

    registry.add(ClassBuilder<SelectionMenu>("SelectionMenu")
                     .handler("SelectMilkShake", &SelectionMenu::SelectMilkShake)
                     .handler("SelectJuice", &SelectionMenu::SelectJuice)
                     .build());

    registry.add(ClassBuilder<LoadingAnimationOperations>("LoadingAnimationOperations")
                     .field("AdsBreak", &LoadingAnimationOperations::AdsBreak)
                     .field("NextButton", &LoadingAnimationOperations::NextButton)
                     .handler("BreakTime", &LoadingAnimationOperations::BreakTime)
                     .handler("EndAnim", &LoadingAnimationOperations::EndAnim)
                     .handler("SceneLoad", &LoadingAnimationOperations::SceneLoad)
                     .handler("SceneLoadByName", &LoadingAnimationOperations::SceneLoadByName)
                     .build());

    registry.add(ClassBuilder<SoundManager>("SoundManager")
                     .field("EffectsSource", &SoundManager::EffectsSource)
                     .field("MusicSource", &SoundManager::MusicSource)
                     .field("audioClips", &SoundManager::audioClips)
                     .field("musicClip", &SoundManager::musicClip)
                     .field("musicBtnSprite", &SoundManager::musicBtnSprite)
                     .field("soundBtnSprite", &SoundManager::soundBtnSprite)
                     .handler("PlayEffect_Instance", &SoundManager::PlayEffect_Instance)
                     .handler("PlayEffect_Complete", &SoundManager::PlayEffect_Complete)
                     .handler("PlayEffect_Loop", &SoundManager::PlayEffect_Loop)
                     .handler("StopEffect", &SoundManager::StopEffect)
                     .handler("StopAllSounds", &SoundManager::StopAllSounds)
                     .handler("PlayMusic", &SoundManager::PlayMusic)
                     .build());

    registry.add(ClassBuilder<OnDen>("OnDen").field("SoundName", &OnDen::SoundName).build());

    registry.add(ClassBuilder<MainMenuScriptNew>("MainMenuScriptNew")
                     .field("policyPanel", &MainMenuScriptNew::policyPanel)
                     .field("exitPanel", &MainMenuScriptNew::exitPanel)
                     .field("musicBtnImage", &MainMenuScriptNew::musicBtnImage)
                     .field("soundBtnImage", &MainMenuScriptNew::soundBtnImage)
                     .handler("PolicyBtn_OnClick", &MainMenuScriptNew::PolicyBtn_OnClick)
                     .handler("PolicyAcceptBtn_OnClick", &MainMenuScriptNew::PolicyAcceptBtn_OnClick)
                     .handler("PolicyTick", &MainMenuScriptNew::PolicyTick)
                     .handler("Vist_Web_OnClick", &MainMenuScriptNew::Vist_Web_OnClick)
                     .handler("RateUsBtn_Onclick", &MainMenuScriptNew::RateUsBtn_Onclick)
                     .handler("MoreGamesBtn_Onclick", &MainMenuScriptNew::MoreGamesBtn_Onclick)
                     .handler("SoundSettings_OnClick", &MainMenuScriptNew::SoundSettings_OnClick)
                     .handler("MusicSettings_OnClick", &MainMenuScriptNew::MusicSettings_OnClick)
                     .handler("ExitPressed", &MainMenuScriptNew::ExitPressed)
                     .handler("CheckExitPanel", &MainMenuScriptNew::CheckExitPanel)
                     .handler("ExitGame", &MainMenuScriptNew::ExitGame)
                     .build());

    registry.add(ClassBuilder<MainMenu>("MainMenu")
                     .field("PlayBtn", &MainMenu::PlayBtn)
                     .field("VolOn", &MainMenu::VolOn)
                     .field("VolOff", &MainMenu::VolOff)
                     .handler("PlayBtnPress", &MainMenu::PlayBtnPress)
                     .handler("RateUSBtn", &MainMenu::RateUSBtn)
                     .handler("privacybtn", &MainMenu::privacybtn)
                     .handler("VolOnPressed", &MainMenu::VolOnPressed)
                     .handler("VolOffPressed", &MainMenu::VolOffPressed)
                     .build());

    registry.add(ClassBuilder<ShowInterAd>("ShowInterAd")
                     .handler("ShowInterstitial", &ShowInterAd::ShowInterstitial)
                     .handler("EndAnim", &ShowInterAd::EndAnim)
                     .build());
    registry.add(ClassBuilder<ShowAdvertisement>("ShowAdvertisement")
                     .handler("Ad", &ShowAdvertisement::Ad)
                     .handler("Off", &ShowAdvertisement::Off)
                     .handler("SceneLoad", &ShowAdvertisement::SceneLoad)
                     .build());
    registry.add(ClassBuilder<LoadingBar>("LoadingBar")
                     .handler("ShowInterstitial", &LoadingBar::ShowInterstitial)
                     .handler("EndAnim", &LoadingBar::EndAnim)
                     .build());
    registry.add(ClassBuilder<ShowAD>("ShowAD").build());
    registry.add(ClassBuilder<AdTest>("AdTest").build());
    registry.add(ClassBuilder<AdsManager>("AdsManager").build());

    // Helpers of the shell's scenes.
    registry.add(ClassBuilder<PanelAnimation>("PanelAnimation")
                     .field("panel", &PanelAnimation::panel)
                     .field("hideClip", &PanelAnimation::hideClip)
                     .field("onHidden", &PanelAnimation::onHidden)
                     .handlerNameField("onHiddenHandler", &PanelAnimation::onHiddenHandler, "onHidden")
                     .field("clickEffect", &PanelAnimation::clickEffect)
                     .handler("Show", &PanelAnimation::Show)
                     .handler("Hide", &PanelAnimation::Hide)
                     .handler("Hidden", &PanelAnimation::Hidden)
                     .build());
    registry.add(ClassBuilder<BackKeyScene>("BackKeyScene")
                     .field("sceneName", &BackKeyScene::sceneName)
                     .field("clickEffect", &BackKeyScene::clickEffect)
                     .build());
    registry.add(ClassBuilder<EffectPlayer>("EffectPlayer").handler("PlayEffect", &EffectPlayer::PlayEffect).build());
}

}  // namespace dk
