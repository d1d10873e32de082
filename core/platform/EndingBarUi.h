#pragma once
// The Specify Ending panel. The defaults do nothing.

#include "values/EndingSettings.h"

namespace ov {

class EndingBarUi {
 public:
  virtual ~EndingBarUi() = default;
  // Hiding with `commit` stores the panel's fields into the document first.
  virtual void ShowEndingBar(bool visible, bool commit) { (void)visible, (void)commit; }
  // The values in kEndingFields order.
  virtual void SetEndingBarValues(const EndingValueArray& values) { (void)values; }
};

}  // namespace ov
