// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The decoration screen, last of the juice station: the chosen glass filled with the chosen
// juice, three buttons that cycle straws, chocolates and creams on it, and the finish button
// that plays the end sound, shows the celebration and returns to the main menu 4 s later.

#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class Decoration : public Script {
public:
    ObjRef Glass1;
    ObjRef Glass2;
    ObjRef Glass3;
    ObjRef Glass4;
    std::vector<ObjRef> pipe;    ///< the straws, 3 used
    std::vector<ObjRef> choco;   ///< the chocolates, 3 used
    std::vector<ObjRef> Creams;  ///< the creams, 4 used
    int32_t Pipeno = 0;          ///< straw the next Pipes press shows
    int32_t chohcono = 0;        ///< chocolate the next Choclates press shows
    int32_t creamno = 0;         ///< cream the next Cream press shows
    ObjRef PlayBtn;              ///< the finish button, shown at the first decoration press
    AudioRef EndSound;           ///< bound at start to "EndSound"
    ObjRef Celebration;          ///< shown with the end sound (stars, confetti, a cheer); may be unset

    /// Shows the chosen glass with the chosen juice.
    void start() override;

    void Pipes();               ///< next straw (cycle of 3)
    void Choclates();           ///< next chocolate (cycle of 3)
    void Cream();               ///< next cream (cycle of 4)
    TimedSequence PlayAgain();  ///< end sound and celebration, 4 s, main menu

private:
    void decorate(std::vector<ObjRef>& items, int32_t& counter, int32_t cycle, const char* marker);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::Decoration);
