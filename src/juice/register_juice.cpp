#include "game/register_scripts.h"
#include "juice/decoration.h"
#include "juice/glass_selection.h"
#include "juice/juice_making.h"
#include "juice/juice_selections.h"
#include "platform/script_registry.h"

namespace dk {

void registerJuiceScripts(ScriptRegistry& registry) {
    registry.add(ClassBuilder<JuiceSelections>("JuiceSelections")
                     .field("JuicerMaking", &JuiceSelections::JuicerMaking)
                     .field("SelectionScreen", &JuiceSelections::SelectionScreen)
                     .handler("SelectwaterMelon", &JuiceSelections::SelectwaterMelon)
                     .handler("SelectOrange", &JuiceSelections::SelectOrange)
                     .handler("SelectBannana", &JuiceSelections::SelectBannana)
                     .handler("SelectApple", &JuiceSelections::SelectApple)
                     .build());
    registry.add(ClassBuilder<GlassSelection>("GlassSelection")
                     .field("GlassDecoration", &GlassSelection::GlassDecoration)
                     .field("SelectGlass", &GlassSelection::SelectGlass)
                     .handler("Glass1", &GlassSelection::Glass1)
                     .handler("Glass2", &GlassSelection::Glass2)
                     .handler("Glass3", &GlassSelection::Glass3)
                     .handler("Glass4", &GlassSelection::Glass4)
                     .build());
    registry.add(ClassBuilder<JuiceMaking>("JuiceMaking")
                     .field("IceCubes", &JuiceMaking::IceCubes)
                     .field("SugerCubes", &JuiceMaking::SugerCubes)
                     .field("CutsApple", &JuiceMaking::CutsApple)
                     .field("CutsWaterMelon", &JuiceMaking::CutsWaterMelon)
                     .field("CutsBanana", &JuiceMaking::CutsBanana)
                     .field("CutsOrange", &JuiceMaking::CutsOrange)
                     .field("SugerButttonObj", &JuiceMaking::SugerButttonObj)
                     .field("IceButtonObj", &JuiceMaking::IceButtonObj)
                     .field("Glasses", &JuiceMaking::Glasses)
                     .field("TrunJuicerWork", &JuiceMaking::TrunJuicerWork)
                     .field("TempA", &JuiceMaking::TempA)
                     .field("TempB", &JuiceMaking::TempB)
                     .field("PoruingSound", &JuiceMaking::PoruingSound)
                     .field("BlenderSound", &JuiceMaking::BlenderSound)
                     .field("puringLiquadsound", &JuiceMaking::puringLiquadsound)
                     .handler("SugerButton", &JuiceMaking::SugerButton)
                     .handler("IceButton", &JuiceMaking::IceButton)
                     .handler("turnJuicerOn", &JuiceMaking::turnJuicerOn)
                     .handler("JuicerButton", &JuiceMaking::JuicerButton)
                     .build());
    registry.add(ClassBuilder<Decoration>("Decoration")
                     .field("Glass1", &Decoration::Glass1)
                     .field("Glass2", &Decoration::Glass2)
                     .field("Glass3", &Decoration::Glass3)
                     .field("Glass4", &Decoration::Glass4)
                     .field("pipe", &Decoration::pipe)
                     .field("choco", &Decoration::choco)
                     .field("Creams", &Decoration::Creams)
                     .field("Pipeno", &Decoration::Pipeno)
                     .field("chohcono", &Decoration::chohcono)
                     .field("creamno", &Decoration::creamno)
                     .field("PlayBtn", &Decoration::PlayBtn)
                     .field("EndSound", &Decoration::EndSound)
                     .field("Celebration", &Decoration::Celebration)
                     .handler("Pipes", &Decoration::Pipes)
                     .handler("Choclates", &Decoration::Choclates)
                     .handler("Cream", &Decoration::Cream)
                     .handler("PlayAgain", &Decoration::PlayAgain)
                     .build());
}

}  // namespace dk
