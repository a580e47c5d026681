// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/script.h"

#include "platform/check.h"
#include "platform/engine.h"

namespace dk {

// Passes a script's requests on to the engine's sequences, tweens and object look-up, reached
// through the bound object, so bind() has to come first.
Engine& Script::engine() const { return m_object->engine(); }

// A script with no class bound counts as hearing stays.
bool Script::hearsContactStay() const { return !m_class || m_class->hearsContactStay; }

void Script::setEnabled(bool on) {
    if (on == m_enabled) return;
    // Set before the hooks run, so enabled() already gives the new value inside them.
    m_enabled = on;
    if (!m_object->activeInWorld()) return;
    if (on) onEnable();
    else onDisable();
}

void Script::startSequence(TimedSequence seq) { engine().sequences().start(*this, std::move(seq)); }

void Script::invoke(std::string_view name, float delay) {
    const HandlerInfo* h = m_class->findHandler(name);
    DK_CHECK_OR_RETURN(
        h, "delayed call '" + std::string(name) + "': " + m_class->name + " on object '" + m_object->name() + "' has no such handler");
    // The scheduler takes an absolute time: delay 0.5 at time 10 is due at 10.5.
    engine().sequences().schedule(*this, *h, engine().time() + delay);
}

uint32_t Script::tween(TweenRequest request) {
    if (!request.onComplete.empty() && !request.completionTarget.valid()) request.completionTarget = m_object->id();
    return engine().tweens().start(request);
}

SceneObject* Script::find(std::string_view name) const { return engine().find(name); }

}  // namespace dk
