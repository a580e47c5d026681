// SPDX-License-Identifier: GPL-3.0-or-later
#include "bubble_tea/tea_choice.h"

#include "platform/scene_object.h"
#include "shell/scene_button.h"
#include "tools/object_ops.h"

namespace dk {

// Turns a card pick into a lasting choice, then tells the target about it. ChooseTea stores the
// card's number in m_item, shows that tea's pictures, sends the cards away and, after the wait,
// sends OnChosen. m_item counts from 1 and stays 0 until a valid pick, so it both blocks a second
// pick and tells chosen() when to answer "".
std::string TeaChoice::chosen() const {
    if (m_item < 1 || static_cast<size_t>(m_item) > Teas.size()) return "";
    return Teas[static_cast<size_t>(m_item - 1)];
}

void TeaChoice::showLooks(size_t tea) {
    for (const ObjRef& look : Looks) {
        SceneObject* group = look.get();
        if (!ops::present(group, "TeaChoice look")) continue;
        for (size_t i = 0; i < group->children().size(); ++i) group->child(i)->setActive(i == tea);
    }
}

TimedSequence TeaChoice::ChooseTea(int32_t item) {
    // The range comes from Teas, not from the cards: with three names, item 3 is taken and item 4
    // ends here with nothing changed.
    if (m_item != 0 || item < 1 || static_cast<size_t>(item) > Teas.size()) co_return;
    m_item = item;
    showLooks(static_cast<size_t>(item - 1));
    // The cards: the picked one hops, the others fly up and away, then the screen goes.
    SceneObject* cards = Cards.get();
    // Without a card screen the choice and the pictures stand, but OnChosen is not sent.
    if (!cards) co_return;
    for (size_t i = 0; i < cards->children().size(); ++i) {
        SceneObject* card = cards->child(i);
        ops::setScript<SceneButton>(card, false);
        const bool picked = i + 1 == static_cast<size_t>(item);
        if (picked) tween(TweenRequest::scale(*card).setX(1.2f).setY(1.2f).setTime(0.3f).setEase(Ease::Spring));
        Vec3 p = card->localPosition();
        // The picked card leaves at 0.45 s, after its 0.3 s hop, and is gone at 1.05 s, inside the
        // 1.1 s wait below. The others start 0.05 s apart by index, so a card at index 10 would
        // end exactly at 1.1 s.
        tween(TweenRequest::move(*card)
                  .setY(p.y + 9)
                  .setTime(0.6f)
                  .setDelay(picked ? 0.45f : 0.05f * static_cast<float>(i))
                  .setEase(Ease::EaseInOutSine)
                  .localSpace());
    }
    co_await wait(1.1f);
    // Cards is looked up again because the pointer taken before the wait may no longer be good.
    ops::setActive(Cards.get(), false);
    if (OnChosen.empty()) co_return;
    SceneObject* to = targetObject.get() ? targetObject.get() : &object();
    engine().sendToScripts(*to, OnChosen);
}

}  // namespace dk
