#pragma once
// "Generate Battlefield...": the generator's options, the role-to-tile table and a live
// preview of the landscape they make. The preview is drawn by the field renderer from a
// document of its own, so what it shows is what "Generate" puts on the battlefield.
//
// The role table the designer chose is remembered per working folder; a folder without a
// choice of its own opens with the roles found in its terrain table. The other options
// open as they were last generated with, at the battlefield's size.

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "generate/GenerateForm.h"

class COVDoc;
class CBitmapSets;
class QCheckBox;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStandardItemModel;
class QTimer;

namespace ov {
class FieldRenderer;
}

class CGenerateBattlefieldDlg : public QDialog {
  Q_OBJECT
 public:
  // `doc` gives the terrain table and the folders, `sets` the tile pictures; both must
  // outlive the dialog. `form` holds the options and the roles found in the terrain table.
  CGenerateBattlefieldDlg(const COVDoc& doc, const CBitmapSets& sets, const ov::GenerateForm& form,
                          QWidget* parent = nullptr);
  ~CGenerateBattlefieldDlg() override;

  // The form "Generate" read; before that, the opening one with the remembered roles.
  const ov::GenerateForm& Result() const { return form_; }

  // The role table remembered for the working folder `workingFolder` of `gameFolder`.
  static std::optional<ov::TerrainRoles> RememberedRoles(const std::string& gameFolder,
                                                         const std::string& workingFolder);

  // Checks the seed, remembers the role table for the working folder, closes.
  void accept() override;

  // Draws the preview now rather than after the pause that gathers quick changes.
  void UpdatePreviewNow();

 private:
  void BuildOptions(QWidget* box);
  void BuildRoleTable(QWidget* box);
  QWidget* BuildPreview();
  // The form as the controls show it; false when the seed field holds no seed.
  bool ReadControls(ov::GenerateForm& form) const;
  void ShowRoles(const ov::TerrainRoles& roles);
  void RoleChosen(int role);
  void SchedulePreview();
  static void RestoreOptions(ov::GenerateForm& form);
  static void RememberOptions(const ov::GenerateForm& form);
  // Shades the setup and objective areas of `land` on its scaled picture.
  void ShadeAreas(QImage& picture, const ov::Landscape& land) const;

  const COVDoc& doc_;
  const CBitmapSets& sets_;
  ov::GenerateForm form_;
  ov::TerrainRoles found_;
  ov::TerrainRoles roles_;  // as the table shows them

  QLineEdit* seed_ = nullptr;
  QSpinBox* width_ = nullptr;
  QSpinBox* height_ = nullptr;
  QComboBox* water_ = nullptr;
  QSpinBox* roads_ = nullptr;
  QSpinBox* woods_ = nullptr;
  QSpinBox* fields_ = nullptr;
  QSpinBox* villages_ = nullptr;
  QCheckBox* setupAreas_ = nullptr;
  QCheckBox* objectives_ = nullptr;
  QStandardItemModel* tiles_ = nullptr;  // "no tile" and every named slot, for every role
  std::array<QComboBox*, ov::kTerrainRoles> roleTiles_{};
  std::array<QLabel*, ov::kTerrainRoles> roleVariety_{};
  QLabel* preview_ = nullptr;
  QLabel* notes_ = nullptr;
  QTimer* previewTimer_ = nullptr;

  // The preview's own document and renderer: the landscape goes there, never into `doc_`.
  std::unique_ptr<COVDoc> previewDoc_;
  std::unique_ptr<ov::FieldRenderer> renderer_;
};
