#include "shell/sound_effect.h"

#include "platform/engine.h"

namespace dk {

void playSoundEffect(Engine& engine, int32_t index) {
    // Found by class name so the level scripts need nothing of the service but its handler.
    for (SceneObject* o : engine.roots()) {
        if (o->destroyed() || !o->scriptByClass("SoundManager")) continue;
        engine.sendToScripts(*o, "PlayEffect_Instance", HandlerArg(index));
        return;
    }
}

}  // namespace dk
