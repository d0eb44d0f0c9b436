#pragma once
// The main menu's daily-reward screen: the calendar page with its day cards, countdown and claim
// button, and the treasure-chest page a claim opens; plus the main menu's entry to it.
#include <memory>

#include "core/DataManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace stuntway::game {

class MainMenu;

/// Fills `screen` (one of the main menu's panels) with the calendar, read from the shipped
/// calendar file. `back` is the panel the screen's back button opens.
void BuildDailyRewardScreen(SceneObject& screen, Ref<MainMenu> menu, Ref<SceneObject> back,
                            const std::shared_ptr<DataManager>& database);

/// The main menu's button into `screen` (built first), with a badge that shows while a reward
/// is ready.
void MakeDailyRewardEntry(SceneObject& parent, Ref<MainMenu> menu, SceneObject& screen);

}  // namespace stuntway::game
