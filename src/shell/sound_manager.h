// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound service: short effects by index, the music channel, and the sound and music
// switches of the main menu (stored as "SoundOn" / "MusicOn", 1 on, anything else off). One
// per run: the first one loaded becomes `instance` and is kept across scene loads; the copy in
// a reloaded menu removes itself.

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class SoundManager : public Script {
public:
    std::vector<AudioRef> EffectsSource;  ///< one source per effect index
    AudioRef MusicSource;
    std::vector<std::string> audioClips;  ///< one clip per effect index
    std::string musicClip;
    std::vector<std::string> musicBtnSprite;  ///< [0] music on, [1] music off
    std::vector<std::string> soundBtnSprite;  ///< [0] sound on, [1] sound off

    /// The live service, or nullptr before the first one is loaded.
    static inline SoundManager* instance = nullptr;

    ~SoundManager() override;
    void awake() override;

    void PlayEffect_Instance(int32_t index);
    void PlayEffect_Complete(int32_t index);
    void PlayEffect_Loop(int32_t index);
    void StopEffect(int32_t index);
    void StopAllSounds();
    void PlayMusic();

    void SoundSettingBtn_OnClick(UIImageRef image);
    void MusicSettingBtn_OnClick(UIImageRef image);
    /// Restores both switches from the store when the menu starts: pictures, volumes, and
    /// the game-wide effects volume.
    void CheckOnStart(UIImageRef soundImage, UIImageRef musicImage);

    /// The live service if there is one (an instance whose object was destroyed counts as none).
    static SoundManager* live();
    /// Tests only: as at the start of a run.
    static void resetForTests() { instance = nullptr; }

private:
    AudioSource* effectSource(int32_t index) const;
    void applySound(bool on, UIImageRef image);
    void applyMusic(bool on, UIImageRef image);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::SoundManager);
