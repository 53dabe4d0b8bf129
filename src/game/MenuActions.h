#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"
#include "platform/UI.h"
#include "state/DateTime.h"
#include "state/SaveState.h"

namespace eb {

// Values of the save state's routing fields.
inline constexpr int kOpenShopAtHubStart = 2;  // openMenuShop: the hub starts with its shop open
inline constexpr int kShopStaysClosed = 1;     // openMenuShop: the hub starts plainly

// The warrior's label: "Lv." + level + " " + name, with "Warrior" when no name was chosen
// (none, empty or "Warrior").
std::string levelAndName(int level, const std::optional<std::string>& name);
// True when the player has typed a name of their own.
bool hasChosenName(const std::optional<std::string>& name);

// A float in its shortest form: 1100, 11, 5.5.
std::string shortNumber(float value);

// The 0-based level that a level button stands for: "LBtn1" to "LBtn24" give 0 to 23; any
// other name gives none.
std::optional<int> levelIndexFromButtonName(std::string_view name);

// Whole hours (fraction cut off, towards zero) from `from` to `to`; negative when `to` is earlier.
int wholeHoursBetween(const DateTime& from, const DateTime& to);

// Shows or hides a content object; a missing one is left alone.
inline void setShown(const ObjRef& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

// Spends one stamina for a run and saves; with none left shows `notice` and spends nothing.
bool payStamina(const ObjRef& notice);
// Spends `price` gold and saves; with `price` or less in hand (paying may never empty the
// purse) shows `notice` and spends nothing.
bool payGold(std::int32_t price, const ObjRef& notice);
// Leaves for the hub, which opens on its shop tab (`openMenuShop`, saved).
void openHubOnShopTab();

// The live target of entry i of a content list, or nullptr when it is missing or gone.
template <class T>
T* liveAt(const std::vector<Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

// Sets the music and effect sliders to the save state's volumes without calling their handlers.
void showVolumes(const Ref<Slider>& soundSlider, const Ref<Slider>& effectSlider);
// The volume handlers: the save state's `gameSound` or `gameEffect` takes the slider's value
// and is saved.
void saveGameSound(const Ref<Slider>& slider);
void saveGameEffect(const Ref<Slider>& slider);

// Plays an interface sound once at `volume` (0 to 1); an empty clip plays nothing.
void playClip(const std::string& clip, float volume);

}  // namespace eb
