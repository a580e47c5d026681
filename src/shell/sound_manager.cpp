// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/sound_manager.h"

#include "shell/sound_effect.h"

namespace dk {

namespace {
// Both switches read with default 1: a first run starts with sound and music on, and every
// press flips what the player hears.
constexpr int32_t kDefaultOn = 1;

void setPicture(UIImageRef image, const std::vector<std::string>& pictures, size_t index) {
    if (UIImage* img = image.get(); img && index < pictures.size()) img->sprite = pictures[index];
}
}  // namespace

SoundManager::~SoundManager() {
    if (instance == this) instance = nullptr;
}

SoundManager* SoundManager::live() {
    if (instance && instance->object().destroyed()) instance = nullptr;
    return instance;
}

void SoundManager::awake() {
    if (!live()) instance = this;
    if (instance != this) {
        // The scene's copy gives way to the service kept from before.
        engine().destroy(object());
        return;
    }
    object().keepAcrossLoads();
}

AudioSource* SoundManager::effectSource(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= EffectsSource.size()) return nullptr;
    return EffectsSource[static_cast<size_t>(index)].get();
}

void SoundManager::PlayEffect_Instance(int32_t index) {
    AudioSource* src = effectSource(index);
    if (!src || static_cast<size_t>(index) >= audioClips.size()) return;  // a gap in the scene's lists: silence
    const std::string& clip = audioClips[static_cast<size_t>(index)];
    if (!clip.empty()) src->playOneShot(clip);
}

void SoundManager::PlayEffect_Complete(int32_t index) {
    AudioSource* src = effectSource(index);
    if (!src || src->isPlaying()) return;
    PlayEffect_Instance(index);
}

void SoundManager::PlayEffect_Loop(int32_t index) {
    AudioSource* src = effectSource(index);
    if (!src || src->isPlaying()) return;
    src->play();
    src->loop = true;
}

void SoundManager::StopEffect(int32_t index) {
    if (AudioSource* src = effectSource(index)) src->stop();
}

void SoundManager::StopAllSounds() {
    for (auto& ref : EffectsSource)
        if (AudioSource* src = ref.get(); src && src->isPlaying()) src->stop();
}

void SoundManager::PlayMusic() {
    AudioSource* music = MusicSource.get();
    if (!music) return;
    music->clip = musicClip;
    music->play();
}

void SoundManager::applySound(bool on, UIImageRef image) {
    setPicture(image, soundBtnSprite, on ? 0 : 1);
    float volume = on ? 1.0f : 0.0f;
    for (auto& ref : EffectsSource)
        if (AudioSource* src = ref.get()) src->volume = volume;
    // Every effect of the game, the stations' own sources included.
    engine().setCategoryVolume(SoundCategory::Effects, volume);
}

void SoundManager::applyMusic(bool on, UIImageRef image) {
    setPicture(image, musicBtnSprite, on ? 0 : 1);
    float volume = on ? 1.0f : 0.0f;
    if (AudioSource* music = MusicSource.get()) music->volume = volume;
    // Everything that plays in the background follows the music switch, the kitchen ambience
    // ("SoundBG") included, so both switches off is silence. Its own volume stays as made.
    engine().setCategoryVolume(SoundCategory::Music, volume);
}

void SoundManager::SoundSettingBtn_OnClick(UIImageRef image) {
    playSoundEffect(0);
    bool wasOn = engine().storedInt("SoundOn", kDefaultOn) == 1;
    engine().storeInt("SoundOn", wasOn ? 0 : 1);
    applySound(!wasOn, image);
}

void SoundManager::MusicSettingBtn_OnClick(UIImageRef image) {
    playSoundEffect(0);
    bool wasOn = engine().storedInt("MusicOn", kDefaultOn) == 1;
    engine().storeInt("MusicOn", wasOn ? 0 : 1);
    applyMusic(!wasOn, image);
}

void SoundManager::CheckOnStart(UIImageRef soundImage, UIImageRef musicImage) {
    applyMusic(engine().storedInt("MusicOn", kDefaultOn) == 1, musicImage);
    applySound(engine().storedInt("SoundOn", kDefaultOn) == 1, soundImage);
}

}  // namespace dk
