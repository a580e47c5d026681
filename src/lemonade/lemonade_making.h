// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lemonade station's recipe: which tool comes in after which, and what each thing the child
// does sets going. The scene's buttons, gestures and drop targets call its handlers; each step
// answers with movement, particles and a sound, then brings the next tool in and switches on
// what the child may use next. Nothing waits on the child but the child's own next action.
//
// Pick (a plate) -> two halves twisted on the squeezer (its own script) -> the sugar spoon onto the pitcher -> the
// carafe onto the pitcher -> stir -> three taps on the ice bowl -> the pitcher onto the glass ->
// the slice and the straw onto the glass -> the celebration, and the selection screen.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class LemonadeMaking : public Script {
public:
    // The choice: a pick shows child k of every variant group and hides its others.
    std::vector<ObjRef> Variants;
    ObjRef Plates;  ///< the plates, children in choice order
    // Squeezing.
    ObjRef Pitcher;
    ObjRef Juice;     ///< the pitcher's LiquidLevel
    ObjRef Squeezer;  ///< on the pitcher; lifts away once its halves are squeezed
    // Sugar, water, stirring, ice.
    ObjRef SugarBowl;
    ObjRef SugarSpoon;
    ObjRef SugarHeap;  ///< the sugar on the spoon, gone as it falls
    ObjRef SugarFall;  ///< the emitter at the spoon's bowl
    ObjRef Grains;
    ObjRef Carafe;
    ObjRef WaterStream;
    ObjRef Bubbles;
    ObjRef StirSpoon;
    ObjRef StirArrows;
    ObjRef Swirl;
    ObjRef IceBowl;
    std::vector<ObjRef> IceCubes;  ///< in the pitcher where each floats, in the order they come
    ObjRef Splash;
    // Pouring and the finish.
    ObjRef Glass;
    ObjRef GlassJuice;  ///< the glass's LiquidLevel
    ObjRef PourStream;  ///< a variant group of streams
    std::vector<ObjRef> GlassCubes;
    ObjRef Board;
    ObjRef Slice;
    ObjRef Straw;
    ObjRef RimSlice;  ///< a variant group on the glass's rim
    ObjRef GlassStraw;
    ObjRef Sparkles;  ///< an emitter moved to where something good happens
    ObjRef Finished;  ///< shown when the drink is done: the celebration's cue
    std::string NextScene = "02Selection";
    float NextDelay = 6.5f;  ///< seconds from the finish to the next scene

    TimedSequence Pick(int32_t choice);  ///< 1 lemon, 2 lime, 3 strawberry
    TimedSequence Squeezed();            ///< the squeezer's halves are done
    void IntoPitcher(int32_t what);      ///< 1 the sugar spoon, 2 the carafe
    void Stirred(int32_t steps);
    TimedSequence StirDone();
    void AddIce();                 ///< a tap on the ice bowl
    void OntoGlass(int32_t what);  ///< 1 the pitcher, 2 the slice, 3 the straw

    /// Moves every tool that comes later off the counter (each waits hidden, as the scene has it),
    /// keeping its place in the scene as the place it comes to.
    void start() override;

    /// 0 before the pick, else 1..3.
    int32_t choice() const { return m_choice; }
    /// The recipe's name of a choice ("lemon", "lime", "strawberry"; "" for none).
    static const char* choiceName(int32_t choice);

private:
    /// The tools that come in: each waits off the counter until its step.
    enum Tool { kPitcher, kSugarBowl, kCarafe, kStirSpoon, kIceBowl, kGlass, kBoard, kTools };
    ObjRef& tool(Tool t);
    /// Slides a tool (shown) to its place.
    void bringIn(Tool t, float delay = 0);
    void sendOff(Tool t, float dx, float dy);

    TimedSequence Sugar();
    TimedSequence Water();
    TimedSequence Pour();
    TimedSequence Finish();
    TimedSequence DropCube(ObjRef cube, bool last);
    void sparkleAt(Vec3 where);
    Vec3 m_place[kTools]{};
    int32_t m_choice = 0;
    size_t m_cubes = 0;  ///< ice cubes dropped so far
    bool m_slice = false, m_straw = false;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::LemonadeMaking);
