// The Generate dialog's preview at the largest size: the landscape made, drawn by the field
// renderer and scaled into the dialog, as after each change of an option.

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QSpinBox>
#include <cstdlib>
#include <string>

#include "generate/GenerateForm.h"
#include "model/COVDoc.h"
#include "modes/CGenerateBattlefieldDlg.h"
#include "platform/Platform.h"
#include "view/CBitmapSets.h"

namespace {

void BM_GeneratePreview(benchmark::State& state) {
  const char* folder = std::getenv("OV_GAME_FOLDER");
  ov::Platform platform;
  COVDoc doc(platform, folder ? folder : ".");
  if (!doc.ReadScenario(doc.gameFolder + "/TemplateScenario.zqm")) {
    state.SkipWithError("no template scenario in OV_GAME_FOLDER");
    return;
  }
  CBitmapSets sets;
  sets.LoadAll(doc.gameFolder, "OriginalFiles", [](const std::string&) {});
  ov::GenerateForm form = ov::OpeningGenerateForm(doc);
  form.width = form.height = 80;
  CGenerateBattlefieldDlg dialog(doc, sets, form);
  auto* seed = dialog.findChild<QLineEdit*>(QStringLiteral("seed"));
  uint32_t n = 1;
  for (auto _ : state) {
    seed->setText(QString::number(++n));
    dialog.UpdatePreviewNow();
  }
  state.SetLabel("80x80 river, 2 roads, 2 villages");
}
BENCHMARK(BM_GeneratePreview)->Unit(benchmark::kMillisecond);

}  // namespace
