// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/register_scripts.h"
#include "juice/decoration.h"
#include "juice/glass_selection.h"
#include "juice/juice_making.h"
#include "juice/juice_selections.h"

// Describes the juice station's script classes to the script registry, with one ClassBuilder chain
// for each class. A chain lists the class's fields first and then its handlers, and build() turns
// it into the entry that registry.add takes. Members are named through member pointers, so
// renaming one in its class without changing it here breaks the build. A member left out of the
// chain is absent from the description, as the private JuiceSelections::choose is.
DK_REGISTER_SCRIPTS(juice) {
    registry.add(ClassBuilder<JuiceSelections>()
                     .field(DK_MEMBER(&JuiceSelections::JuicerMaking))
                     .field(DK_MEMBER(&JuiceSelections::SelectionScreen))
                     .handler(DK_MEMBER(&JuiceSelections::SelectwaterMelon))
                     .handler(DK_MEMBER(&JuiceSelections::SelectOrange))
                     .handler(DK_MEMBER(&JuiceSelections::SelectBannana))
                     .handler(DK_MEMBER(&JuiceSelections::SelectApple))
                     .build());
    // Glass1 to Glass4 are handlers in this class, while Decoration below has fields with the same
    // four names, so lines cannot be copied between the two chains.
    registry.add(ClassBuilder<GlassSelection>()
                     .field(DK_MEMBER(&GlassSelection::GlassDecoration))
                     .field(DK_MEMBER(&GlassSelection::SelectGlass))
                     .handler(DK_MEMBER(&GlassSelection::Glass1))
                     .handler(DK_MEMBER(&GlassSelection::Glass2))
                     .handler(DK_MEMBER(&GlassSelection::Glass3))
                     .handler(DK_MEMBER(&GlassSelection::Glass4))
                     .build());
    // The spellings follow the class declaration, odd ones included, and have to stay identical to
    // it. SugerButttonObj, with three t's, is a field, while SugerButton is a handler.
    registry.add(ClassBuilder<JuiceMaking>()
                     .field(DK_MEMBER(&JuiceMaking::IceCubes))
                     .field(DK_MEMBER(&JuiceMaking::SugerCubes))
                     .field(DK_MEMBER(&JuiceMaking::CutsApple))
                     .field(DK_MEMBER(&JuiceMaking::CutsWaterMelon))
                     .field(DK_MEMBER(&JuiceMaking::CutsBanana))
                     .field(DK_MEMBER(&JuiceMaking::CutsOrange))
                     .field(DK_MEMBER(&JuiceMaking::SugerButttonObj))
                     .field(DK_MEMBER(&JuiceMaking::IceButtonObj))
                     .field(DK_MEMBER(&JuiceMaking::Glasses))
                     .field(DK_MEMBER(&JuiceMaking::TrunJuicerWork))
                     .field(DK_MEMBER(&JuiceMaking::TempA))
                     .field(DK_MEMBER(&JuiceMaking::TempB))
                     .field(DK_MEMBER(&JuiceMaking::PoruingSound))
                     .field(DK_MEMBER(&JuiceMaking::BlenderSound))
                     .field(DK_MEMBER(&JuiceMaking::puringLiquadsound))
                     .handler(DK_MEMBER(&JuiceMaking::SugerButton))
                     .handler(DK_MEMBER(&JuiceMaking::IceButton))
                     .handler(DK_MEMBER(&JuiceMaking::turnJuicerOn))
                     .handler(DK_MEMBER(&JuiceMaking::JuicerButton))
                     .build());
    // Several names here differ by a letter or so but have different roles: pipe, choco and Creams
    // are fields, while Pipes, Choclates and Cream are handlers. Each has to stay in its own kind
    // of call.
    registry.add(ClassBuilder<Decoration>()
                     .field(DK_MEMBER(&Decoration::Glass1))
                     .field(DK_MEMBER(&Decoration::Glass2))
                     .field(DK_MEMBER(&Decoration::Glass3))
                     .field(DK_MEMBER(&Decoration::Glass4))
                     .field(DK_MEMBER(&Decoration::pipe))
                     .field(DK_MEMBER(&Decoration::choco))
                     .field(DK_MEMBER(&Decoration::Creams))
                     .field(DK_MEMBER(&Decoration::Pipeno))
                     .field(DK_MEMBER(&Decoration::chohcono))
                     .field(DK_MEMBER(&Decoration::creamno))
                     .field(DK_MEMBER(&Decoration::PlayBtn))
                     .field(DK_MEMBER(&Decoration::EndSound))
                     .field(DK_MEMBER(&Decoration::Celebration))
                     .handler(DK_MEMBER(&Decoration::Pipes))
                     .handler(DK_MEMBER(&Decoration::Choclates))
                     .handler(DK_MEMBER(&Decoration::Cream))
                     .handler(DK_MEMBER(&Decoration::PlayAgain))
                     .build());
}
