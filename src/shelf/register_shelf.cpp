// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/register_scripts.h"
#include "shelf/drink_recorder.h"
#include "shelf/drink_shelf.h"
#include "shelf/taster.h"

// Describes the three shelf scripts to the script registry, one builder chain per class. Each
// chain names members by pointer, fields first and then handlers, and the built description is
// handed to registry.add. The lists are kept by hand: a new public member stays unregistered until
// it gets an entry here, and a renamed one stops this code compiling.
DK_REGISTER_SCRIPTS(shelf) {
    registry.add(ClassBuilder<DrinkRecorder>()
                     .field(DK_MEMBER(&DrinkRecorder::Station))
                     .field(DK_MEMBER(&DrinkRecorder::Watch))
                     .field(DK_MEMBER(&DrinkRecorder::ChoiceFrom))
                     .field(DK_MEMBER(&DrinkRecorder::ChoiceNames))
                     .field(DK_MEMBER(&DrinkRecorder::GlassFrom))
                     .field(DK_MEMBER(&DrinkRecorder::ToppingFrom))
                     .field(DK_MEMBER(&DrinkRecorder::ToppingNames))
                     .build());
    // Fields only: the visit begins from start or update, so it needs no handler. Visit and m_cued
    // are private and cannot be named from here.
    registry.add(ClassBuilder<Taster>()
                     .field(DK_MEMBER(&Taster::Watch))
                     .field(DK_MEMBER(&Taster::Delay))
                     .field(DK_MEMBER(&Taster::Bear))
                     .field(DK_MEMBER(&Taster::SipFace))
                     .field(DK_MEMBER(&Taster::HappyFace))
                     .field(DK_MEMBER(&Taster::Hearts))
                     .field(DK_MEMBER(&Taster::Stand))
                     .field(DK_MEMBER(&Taster::WalkTime))
                     .field(DK_MEMBER(&Taster::Lean))
                     .field(DK_MEMBER(&Taster::SipTime))
                     .field(DK_MEMBER(&Taster::Levels))
                     .field(DK_MEMBER(&Taster::SipSound))
                     .field(DK_MEMBER(&Taster::HappySound))
                     .build());
    // The two handlers open and close the big view; ShowDrink takes a slot number counted from 1.
    // buildDrink and shown are public too but are not registered.
    registry.add(ClassBuilder<DrinkShelf>()
                     .field(DK_MEMBER(&DrinkShelf::Looks))
                     .field(DK_MEMBER(&DrinkShelf::Slot))
                     .field(DK_MEMBER(&DrinkShelf::Rows))
                     .field(DK_MEMBER(&DrinkShelf::PerRow))
                     .field(DK_MEMBER(&DrinkShelf::Spacing))
                     .field(DK_MEMBER(&DrinkShelf::Showcase))
                     .field(DK_MEMBER(&DrinkShelf::ShowcaseSpot))
                     .field(DK_MEMBER(&DrinkShelf::Sparkle))
                     .field(DK_MEMBER(&DrinkShelf::SparkleSound))
                     .handler(DK_MEMBER(&DrinkShelf::ShowDrink))
                     .handler(DK_MEMBER(&DrinkShelf::CloseShowcase))
                     .build());
}
