// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A celebration at the end of a drink: confetti, the game's star effect and a cheer. It plays
// once, `Delay` seconds after its cue: the first of `Watch` to show, or, with nothing to
// watch, its own object showing. The stars come from a vfxController on the same object (its
// star effect template, told to reveal `Stars` stars). The celebration only adds to a finish:
// it changes no scene and waits on nothing of the finish it rides on.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class Celebration : public Script {
public:
    std::vector<ObjRef> Watch;          ///< the finish: the first of these to show is the cue
    float Delay = 0;                    ///< seconds from the cue to the confetti and the stars
    std::vector<ParticleRef> Confetti;  ///< emitters played at the burst
    int32_t Stars = 3;                  ///< stars the star effect reveals; 0 = no star effect
    std::string Cheer = "cheer";        ///< clip played `CheerDelay` seconds after the burst; "" none
    float CheerDelay = 0;

    /// Starts the celebration now, unless it has already started.
    void Celebrate();
    /// Whether the cue has come (the celebration is playing or has played).
    bool cued() const { return m_cued; }

    void start() override;
    void update() override;

private:
    TimedSequence Run();
    bool watchedShows() const;
    bool m_cued = false;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::Celebration);
