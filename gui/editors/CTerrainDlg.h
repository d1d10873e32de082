#pragma once
// "Customize Terrain": pages through the document's 1000 terrain types and edits every
// value of the shown one, copies the shown values onto a range of slots or another slot's
// values onto it, resets slots to their defaults and imports a range from a terrain file.
// Like the weapons editor it works on the document in place; whenever it closes the shown
// terrain is stored from the values last read from the controls.
//
// The rules are ov::LoadTerrainFields, ov::StoreTerrainFields and their neighbours in
// core/editors; the dialog moves values between its controls and those.

#include <QPoint>
#include <climits>
#include <span>

#include "editors/CRecordEditorDlg.h"
#include "editors/TerrainFields.h"

class CBitmapSets;
class COVDoc;
class PagingRow;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

class CTerrainDlg : public CRecordEditorDlg {
  Q_OBJECT
 public:
  // Where the two 3 x 3 tile blocks are drawn in the client area before the display scale
  // factors: the shown terrain at (10, 40), the one it changes to at (10, 120). The tiles
  // themselves are drawn unscaled.
  static constexpr int kBlockLeft = 10, kCurrentBlockTop = 40, kChangesToBlockTop = 120;
  static constexpr int kBlockTiles = 3;

  // `doc` and `sets` must outlive the dialog. It opens on `firstSlot` (0 outside 0..999).
  CTerrainDlg(COVDoc& doc, const CBitmapSets& sets, int firstSlot, QWidget* parent = nullptr);

  const ov::TerrainFields& Values() const { return values_; }
  // The top-left corners of the two blocks, scaled.
  static QPoint CurrentBlockOrigin();
  static QPoint ChangesToBlockOrigin();

 protected:
  void LoadRecord() override;
  void StoreRecord() override;
  void WriteControls() override;
  void RepaintRecord() override;
  bool CopyRecordFrom(int source) override;
  void DefaultRecords(bool all) override;
  bool ImportRecords() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The controls, each group in a function of its own in reading order: the head (slot,
  // name, changes-to), the values, the flags and the attack, the damage and stun groups,
  // then the copy and import groups with the buttons. Each control is bound as it is made.
  void BuildControls();
  QHBoxLayout* BuildHead();
  QGridLayout* BuildValues();
  QVBoxLayout* BuildFlagsAndAttack();
  QHBoxLayout* BuildDamageAndStun();
  QVBoxLayout* BuildCopyAndImport();
  QLineEdit* NumberControl(const char* name, int* value, int min = INT_MIN, int max = INT_MAX);
  QComboBox* ListControl(const char* name, std::span<const char* const> items, int* value);
  QCheckBox* CheckControl(const QString& text, const char* name, bool* value);
  void RedrawTiles();
  void PaintBlock(class QPainter& painter, QPoint origin, int slot);

  void PageChangesTo(ov::PageStep step);
  void ChangesToLeft();
  void NameLeft();
  void CopyTo();

  ov::TerrainFields values_;
  int copyFirst_ = 0;
  int copyLast_ = 0;
  int copyStep_ = 0;
  bool includeChangesTo_ = false;

  PagingRow* changesToRow_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* changesToName_ = nullptr;
  QLabel* coordinates_ = nullptr;
};
