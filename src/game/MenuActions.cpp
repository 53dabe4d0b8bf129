/*
 * Carries out small actions behind the menus: wording of labels, parsing of level button names,
 * volume sliders, sounds, and payments in stamina or gold. The functions that touch the player's
 * progress all work on the one shared save state. They leave it alone when it does not exist and
 * write it out right after changing it, so callers need not save.
 */
#include "game/MenuActions.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/Scenes.h"
#include "platform/Audio.h"
#include "platform/Catalogue.h"
#include "platform/Engine.h"
#include "platform/Portable.h"
#include "state/Progression.h"
#include "state/SaveState.h"

namespace eb {

namespace {
// Kept untranslated, because hasChosenName compares the raw name with it; levelAndName passes it
// through tr only when showing it.
constexpr std::string_view kDefaultName = shownLater("Warrior");
constexpr std::string_view kLevelButtonPrefix = "LBtn";
constexpr double kSecondsPerHour = 3600.0;
}  // namespace

bool hasChosenName(const std::optional<std::string>& name) {
    return name && !name->empty() && *name != kDefaultName;
}

std::string levelAndName(int level, const std::optional<std::string>& name) {
    return tr("Lv.{level} {name}", {{"level", std::to_string(level)},
                                    {"name", hasChosenName(name) ? *name : tr(kDefaultName)}});
}

std::string shortNumber(float value) {
    return shortestDecimal(value);
}

std::optional<int> levelIndexFromButtonName(std::string_view name) {
    if (!name.starts_with(kLevelButtonPrefix)) return std::nullopt;
    std::string_view digits = name.substr(kLevelButtonPrefix.size());
    // Only the kLevelCount literal names count: no sign, no leading zero, nothing after the number.
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return std::nullopt;
    int k = 0;
    // from_chars stops at the first non-digit, so the end pointer must be checked too: "LBtn1x"
    // parses 1 but stops before the x and gives none, while "LBtn12" gives 11.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (k < 1 || k > kLevelCount) return std::nullopt;
    return k - 1;
}

int wholeHoursBetween(const DateTime& from, const DateTime& to) {
    // Truncation works alike in both directions: 5400 seconds give 1 and -5400 give -1, where
    // rounding down would give -2.
    return static_cast<int>(std::trunc(to.secondsSince(from) / kSecondsPerHour));
}

void showVolumes(const Ref<Slider>& soundSlider, const Ref<Slider>& effectSlider) {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    if (soundSlider) soundSlider->setValueWithoutNotify(base->gameSound);
    if (effectSlider) effectSlider->setValueWithoutNotify(base->gameEffect);
}

void saveGameSound(const Ref<Slider>& slider) {
    SaveState* base = SaveState::instance.get();
    if (!base || !slider) return;
    base->gameSound = slider->value;
    base->Save();
}

void saveGameEffect(const Ref<Slider>& slider) {
    SaveState* base = SaveState::instance.get();
    if (!base || !slider) return;
    base->gameEffect = slider->value;
    base->Save();
}

void playClip(const std::string& clip, float volume) {
    if (clip.empty() || !Engine::exists()) return;
    Engine::current().audio().playOneShot(clip, std::clamp(volume, 0.0f, 1.0f));
}

bool payStamina(const ObjRef& notice) {
    SaveState* base = SaveState::instance.get();
    if (!base) return false;
    if (base->itemStamina <= 0) {
        setShown(notice, true);
        return false;
    }
    base->itemStamina -= 1;
    base->Save();
    return true;
}

bool payGold(std::int32_t price, const ObjRef& notice) {
    SaveState* base = SaveState::instance.get();
    if (!base) return false;
    if (base->inGameGold < price) {
        setShown(notice, true);
        return false;
    }
    base->inGameGold -= price;
    base->Save();
    return true;
}

void openHubOnShopTab() {
    if (SaveState* base = SaveState::instance.get()) {
        // Stored before the scene changes, so the hub finds the value when it starts; without a
        // save state the hub still loads, only without the request.
        base->openMenuShop = kOpenShopAtHubStart;
        base->Save();
    }
    loadScene(scenes::kHub);
}

}  // namespace eb
