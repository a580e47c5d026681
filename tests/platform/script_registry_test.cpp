// SPDX-License-Identifier: GPL-3.0-or-later
// The script table: members registered under their own names with DK_MEMBER.
#include <gtest/gtest.h>

#include "platform/script_registry.h"

namespace dk {
namespace {

// Registers a field and two handlers through DK_MEMBER, then finds them by name and calls the
// handlers on a plain Lamp without an engine. The names must come out bare, as look-ups use the
// last part of a qualified member name.
struct Lamp : Script {
    float Brightness = 0;
    int32_t lit = 0;
    void SwitchOn() { ++lit; }
    void Dim(int32_t by) { Brightness -= static_cast<float>(by); }
};

TEST(ScriptTable, MembersRegisteredOnceByTheirOwnName) {
    static_assert(memberName("&Lamp::Brightness") == "Brightness");
    static_assert(memberName("&dk::Lamp::SwitchOn") == "SwitchOn");
    static_assert(memberName("Bare") == "Bare");
    ScriptClass cls = ClassBuilder<Lamp>("Lamp")
                          .field(DK_MEMBER(&Lamp::Brightness))
                          .handler(DK_MEMBER(&Lamp::SwitchOn))
                          .handler(DK_MEMBER(&Lamp::Dim))
                          .build();
    ASSERT_NE(cls.findField("Brightness"), nullptr);
    const HandlerInfo* on = cls.findHandler("SwitchOn");
    const HandlerInfo* dim = cls.findHandler("Dim");
    ASSERT_NE(on, nullptr);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->arg, ArgKind::Int);
    Lamp lamp;
    // An empty argument suits SwitchOn, which takes none; Dim gets 2, so Brightness goes from 0 to
    // -2.
    on->call(lamp, {});
    dim->call(lamp, HandlerArg{int32_t{2}});
    EXPECT_EQ(lamp.lit, 1);
    EXPECT_EQ(lamp.Brightness, -2);
}

struct Deaf : Script {
    void onContactBegin(const Contact&) override {}
};
struct Hearing : Script {
    void onContactStay(const Contact&) override {}
};
struct HearingByBirth : Hearing {};

// A class hears stays when it, or a class it comes from, has a stay handler of its own.
TEST(ScriptClasses, AClassHearsStaysWhenItOrAClassItComesFromHasAStayHandler) {
    EXPECT_FALSE(ClassBuilder<Deaf>("Deaf").build().hearsContactStay);
    EXPECT_TRUE(ClassBuilder<Hearing>("Hearing").build().hearsContactStay);
    EXPECT_TRUE(ClassBuilder<HearingByBirth>("HearingByBirth").build().hearsContactStay);
    EXPECT_TRUE(ScriptClass{}.hearsContactStay);  // a class made by hand: stays are not withheld
}

}  // namespace
}  // namespace dk
