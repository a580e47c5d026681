// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bubble tea station's recipe after the tea is picked: brings each step's tool in, switches
// its gesture on, answers the gesture (movement, particles, a sound) and, when the step is
// done, sends the tool out and brings the next one. Steps: pearls ladled from the pot into the
// cup, tea and milk poured into the shaker, ice thrown in, the shaker shaken and poured into
// the cup, the cup sealed, the straw poked through the lid; then the finish shows (the
// celebration's cue) and the station goes back to the selection screen.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class BubbleTeaSteps : public Script {
public:
    // The cup and the pearls.
    ObjRef Cup;
    ObjRef CupPearls;      ///< child k: the heap after k + 1 ladles
    ObjRef Pot;            ///< the pot with its ladle (they come and go together)
    ObjRef Ladle;          ///< its ScoopHandle: from the pot to the cup
    ObjRef LadlePearls;    ///< shown while the ladle is full
    AudioRef PotSound;     ///< the pot's simmer, while it is on the counter
    ParticleRef PotSteam;  ///< its steam, as long
    ParticleRef PotBubbles;
    ParticleRef LadleDrops;  ///< pearls falling from the ladle
    ParticleRef Sparkles;    ///< over the cup when it comes in
    // The shaker and what goes in.
    ObjRef Shaker;  ///< its PourTargets take the teapot and the jug; its ShakeHandle shakes it
    ObjRef Teapot;
    ObjRef MilkJug;
    ObjRef IceBucket;
    ObjRef Ice;  ///< the cubes in the shaker, each where it ends up
    ObjRef Cap;
    ParticleRef Splash;  ///< drops out of the shaker's top
    ObjRef Meter;
    ObjRef MeterFill;       ///< a pivot at the meter's bottom, scaled on y with the shaking
    ParticleRef MeterStar;  ///< sparkles when the meter is full
    // Sealing and the straw.
    ObjRef Sealer;
    ObjRef Chamber;  ///< where the cup stands in the sealer
    ObjRef Press;    ///< comes down on the cup
    float PressTravel = 0.45f;
    ObjRef Lever;  ///< its LeverHandle seals
    ParticleRef Puff;
    ObjRef CupIce;  ///< the ice in the cup, once the shaker has poured
    ObjRef Lid;
    ObjRef Straw;  ///< its LeverHandle pokes it through the lid
    ParticleRef Burst;
    ObjRef Finished;  ///< shown at the finish: the celebration's cue
    float FinishDelay = 6.5f;
    std::string ReturnScene = "02Selection";
    // Clips of the steps' answers.
    std::string ScoopSound = "pop";
    std::string PearlSound = "spoon";
    std::string IceSound = "pop";
    std::string CapSound = "click";
    std::string ShakeSound = "shake";
    std::string FullSound = "sparkle";  ///< the meter full
    std::string SealSound = "seal";
    std::string StrawSound = "pop";

    void start() override;

    // Handlers, in the recipe's order.
    TimedSequence Begin();
    void Scooped(int32_t carried);
    void PearlsIn(int32_t scoops);
    TimedSequence PearlsDone();
    TimedSequence TeaPoured();
    TimedSequence MilkPoured();
    TimedSequence AddIce();
    void ShakeStroke(int32_t strokes);
    TimedSequence Shaken();
    TimedSequence DrinkPoured();
    TimedSequence Sealed();
    TimedSequence StrawIn();
    void GoBack();

    /// Ice cubes thrown in so far.
    int32_t iceIn() const { return m_iceIn; }

private:
    TimedSequence ThrowCube(ObjRef cube, Vec3 rest);
    void sound(const std::string& clip);
    Vec3 m_ladleHome{};
    Vec3 m_leverHome{};
    std::vector<Vec3> m_iceRest;  ///< the cubes' places in the shaker (parent's space)
    int32_t m_iceIn = 0;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::BubbleTeaSteps);
