// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/drink_shelf.h"

#include <algorithm>

#include "platform/scene_def.h"
#include "shell/scene_button.h"

namespace dk {

namespace {

// Lays the stored drinks out in rows, newest first, and shows one of them large on request. start
// fills m_slots and m_shown in step, so the number given to a slot's button leads ShowDrink back
// to the recipe. Small and big drinks are both put together by buildDrink from templates that look
// finds by name. The search here goes depth first through a glass's children for the marker a
// topping belongs on, without testing the root itself.
SceneObject* findBelow(SceneObject& root, const std::string& name) {
    for (size_t i = 0; SceneObject* c = root.child(i); ++i) {
        if (c->name() == name) return c;
        if (SceneObject* below = findBelow(*c, name)) return below;
    }
    return nullptr;
}

}  // namespace

void DrinkShelf::start() {
    // m_looks keeps pointers to the elements of Looks, so that list must not change after this.
    for (const TemplateRef& t : Looks)
        if (t) m_looks.emplace(t.def->name, &t);
    std::vector<DrinkRecipe> drinks = loadShelf(engine());
    std::reverse(drinks.begin(), drinks.end());
    // At least 1, since the index is divided by it below.
    const size_t perRow = static_cast<size_t>(std::max(PerRow, 1));
    for (const DrinkRecipe& recipe : drinks) {
        // Counts drinks actually built, so a recipe that cannot be drawn leaves no gap in the row.
        const size_t index = m_shown.size();
        if (index / perRow >= Rows.size() || !Slot) break;
        SceneObject* row = Rows[index / perRow].get();
        if (!row) break;
        // Centres the columns on the row: with 4 a row they fall at -1.5, -0.5, 0.5 and 1.5 times
        // Spacing.
        const float col = static_cast<float>(index % perRow) - static_cast<float>(perRow - 1) / 2;
        Vec3 at = row->worldPosition();
        at.x += col * Spacing;
        SceneObject* slot = engine().instantiate(Slot, at, 0);
        if (!slot) break;
        if (!buildDrink(recipe, *slot)) {
            engine().destroy(*slot);
            continue;
        }
        if (SceneButton* b = slot->script<SceneButton>()) {
            b->targetObject = ObjRef(&object());
            b->itemNumber = static_cast<int32_t>(index + 1);
        }
        m_slots.emplace_back(slot);
        m_shown.push_back(recipe);
    }
    if (SceneObject* s = Showcase.get()) s->setActive(false);
}

// A template made for one glass wins over the general one: topping "cream" of "juice" in glass 2
// tries "juice/cream@2", then "juice/cream". Null when neither exists.
const TemplateRef* DrinkShelf::look(const std::string& station, const std::string& part, int32_t glass) const {
    auto it = m_looks.find(station + "/" + part + "@" + std::to_string(glass));
    if (it == m_looks.end()) it = m_looks.find(station + "/" + part);
    return it == m_looks.end() ? nullptr : it->second;
}

// Fails only when both glass and choice lack a template; a topping without one is skipped.
bool DrinkShelf::buildDrink(const DrinkRecipe& recipe, SceneObject& parent) {
    const TemplateRef* glass = look(recipe.station, glassName(recipe.glass), recipe.glass);
    const TemplateRef* choice = look(recipe.station, recipe.choice, recipe.glass);
    if (!glass && !choice) return false;
    SceneObject* base = glass ? engine().instantiate(*glass, &parent) : nullptr;
    if (choice) engine().instantiate(*choice, &parent);
    for (const std::string& topping : recipe.toppings) {
        const TemplateRef* t = look(recipe.station, topping, recipe.glass);
        if (!t) continue;
        SceneObject* o = engine().instantiate(*t, &parent);
        // Without a glass or a tag to look for, the topping stays where its template puts it.
        if (!o || !base || t->def->tag.empty()) continue;
        if (SceneObject* marker = findBelow(*base, t->def->tag)) {
            Vec3 p = marker->worldPosition();
            // Only x and y come from the marker; the topping keeps its own depth.
            p.z = o->worldPosition().z;
            o->setWorldPosition(p);
        }
    }
    return true;
}

std::string DrinkShelf::glassName(int32_t glass) { return glass > 0 ? "glass" + std::to_string(glass) : "glass"; }

// Slots count from 1, as start numbers them. A bad number or a missing showcase returns before the
// drink on view is touched.
void DrinkShelf::ShowDrink(int32_t slot) {
    if (slot < 1 || static_cast<size_t>(slot) > m_shown.size()) return;
    SceneObject* showcase = Showcase.get();
    SceneObject* spot = ShowcaseSpot.get();
    if (!showcase || !spot) return;
    // Removing the previous big drink first keeps two from standing on the spot when another is
    // chosen while the view is open.
    if (SceneObject* old = m_big.get()) engine().destroy(*old);
    showcase->setActive(true);
    SceneObject* big = engine().instantiate(Slot, spot);
    if (!big) return;
    buildDrink(m_shown[static_cast<size_t>(slot - 1)], *big);
    // The big one is only looked at: the tap that closes the view belongs to the dim around it.
    if (SceneButton* b = big->script<SceneButton>()) b->setEnabled(false);
    for (Collider& c : big->colliders()) c.enabled = false;
    m_big = ObjRef(big);
    setSlotsShown(false);
    if (ParticleEmitter* p = Sparkle.get()) p->play();
    if (!SparkleSound.empty()) engine().playSound(SparkleSound);
}

// Also works with nothing on view: the rows are simply switched on again.
void DrinkShelf::CloseShowcase() {
    if (SceneObject* old = m_big.get()) engine().destroy(*old);
    m_big = ObjRef();
    if (SceneObject* s = Showcase.get()) s->setActive(false);
    setSlotsShown(true);
}

void DrinkShelf::setSlotsShown(bool on) {
    // The big view covers the shelves; the drinks under it step out of the way (and of its taps).
    for (const ObjRef& r : m_slots)
        if (SceneObject* s = r.get()) s->setActive(on);
}

}  // namespace dk
