#pragma once
// What the document is given of the platform: one pointer per narrow interface
// (dialogs, the window, the view, one per mode panel). A null pointer leaves that
// part out; the document then uses the interface's do-nothing defaults. The editor
// implements the interfaces with Qt, tests with a scripted fake, ovtool without a
// window.
//
// A new panel or dialog set adds its header, one pointer here, a line in Of and
// one accessor on the document.

#include <type_traits>

#include "platform/DialogUi.h"
#include "platform/DrawBarUi.h"
#include "platform/DrawDialogsUi.h"
#include "platform/EndingBarUi.h"
#include "platform/EndingDialogsUi.h"
#include "platform/PickArmyBarUi.h"
#include "platform/PickArmyDialogsUi.h"
#include "platform/PlaceArmyBarUi.h"
#include "platform/ProblemsUi.h"
#include "platform/SaveChangesUi.h"
#include "platform/StoryUi.h"
#include "platform/TransportDialogUi.h"
#include "platform/UnitDialogsUi.h"
#include "platform/ViewUi.h"
#include "platform/WindowUi.h"

namespace ov {

struct Platform {
  DialogUi* dialogs = nullptr;
  WindowUi* window = nullptr;
  ViewUi* view = nullptr;
  DrawBarUi* drawBar = nullptr;
  DrawDialogsUi* drawDialogs = nullptr;
  PickArmyBarUi* pickArmyBar = nullptr;
  PickArmyDialogsUi* pickArmyDialogs = nullptr;
  PlaceArmyBarUi* placeArmyBar = nullptr;
  EndingBarUi* endingBar = nullptr;
  EndingDialogsUi* endingDialogs = nullptr;
  StoryUi* story = nullptr;
  TransportDialogUi* transportDialog = nullptr;
  UnitDialogsUi* unitDialogs = nullptr;
  ProblemsUi* problems = nullptr;
  SaveChangesUi* saveChanges = nullptr;

  // Every interface `impl` implements, for an object that implements several.
  template <class T>
  static Platform Of(T& impl) {
    Platform p;
    if constexpr (std::is_base_of_v<DialogUi, T>) p.dialogs = &impl;
    if constexpr (std::is_base_of_v<WindowUi, T>) p.window = &impl;
    if constexpr (std::is_base_of_v<ViewUi, T>) p.view = &impl;
    if constexpr (std::is_base_of_v<DrawBarUi, T>) p.drawBar = &impl;
    if constexpr (std::is_base_of_v<DrawDialogsUi, T>) p.drawDialogs = &impl;
    if constexpr (std::is_base_of_v<PickArmyBarUi, T>) p.pickArmyBar = &impl;
    if constexpr (std::is_base_of_v<PickArmyDialogsUi, T>) p.pickArmyDialogs = &impl;
    if constexpr (std::is_base_of_v<PlaceArmyBarUi, T>) p.placeArmyBar = &impl;
    if constexpr (std::is_base_of_v<EndingBarUi, T>) p.endingBar = &impl;
    if constexpr (std::is_base_of_v<EndingDialogsUi, T>) p.endingDialogs = &impl;
    if constexpr (std::is_base_of_v<StoryUi, T>) p.story = &impl;
    if constexpr (std::is_base_of_v<TransportDialogUi, T>) p.transportDialog = &impl;
    if constexpr (std::is_base_of_v<UnitDialogsUi, T>) p.unitDialogs = &impl;
    if constexpr (std::is_base_of_v<ProblemsUi, T>) p.problems = &impl;
    if constexpr (std::is_base_of_v<SaveChangesUi, T>) p.saveChanges = &impl;
    return p;
  }
};

}  // namespace ov
