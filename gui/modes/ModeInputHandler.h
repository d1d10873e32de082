#pragma once
// The view's input handler shared by every mode: the status-bar text while the pointer
// moves over the battlefield or the roster. The modes' own handlers derive from it and
// add what their clicks and drags do.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "view/FieldInputHandler.h"

class COVDoc;

namespace ov {

class ModeInputHandler : public FieldInputHandler {
 public:
  // `doc` must outlive the handler.
  explicit ModeInputHandler(COVDoc& doc) : doc_(doc) {}

  // The document remembers the square or roster slot it last told about, so a text
  // comes back only when the pointer has reached another one.
  std::optional<std::string> Hover(int px, int py) override;

  // Runs after every click and drag the handler passed on, so the panels can show
  // what the edit changed (a portal waiting for its second end, a picked-up tile).
  void SetAfterInput(std::function<void()> afterInput) { afterInput_ = std::move(afterInput); }

 protected:
  COVDoc& doc() { return doc_; }
  void AfterInput() {
    if (afterInput_) afterInput_();
  }

 private:
  COVDoc& doc_;
  std::function<void()> afterInput_;
};

}  // namespace ov
