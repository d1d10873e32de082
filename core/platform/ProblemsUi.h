#pragma once
// The Problems panel: told when a scenario was written, so it can say whether the file went
// out with errors. The default says nothing.

namespace ov {

class ProblemsUi {
 public:
  virtual ~ProblemsUi() = default;
  virtual void ScenarioWritten() {}
};

}  // namespace ov
