/*
 * Edits the document's shot and effect descriptions through two matching blocks of list, field and
 * built-in text. RefreshLists brings the document's texts to the members, lists and labels, and
 * ends by writing the bound controls. In the other direction a text reaches the document only
 * after binder_.Read() succeeds. The handlers of the lists, the fields and the defaults button run
 * inside guard_, which accept() asks whether one is still busy and done() stops.
 */
#include "editors/CWeaponDescDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/TextCodec.h"
#include "editors/WeaponDescriptions.h"
#include "model/COVDoc.h"

CWeaponDescDlg::CWeaponDescDlg(COVDoc& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
  setObjectName(QStringLiteral("weaponDescDialog"));
  setWindowTitle(QStringLiteral("Weapon Firing Descriptions"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  // One block per kind: its caption, the list, the field with "Enter", the built-in text.
  auto addBlock = [&](int row, const QString& caption, const char* kind, QComboBox*& list,
                      QLineEdit*& field, QLabel*& original) {
    grid->addWidget(ov::EditorLabel(caption, this), row, 0, 1, 3);
    list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(kind) + QStringLiteral("List"));
    list->setMaxVisibleItems(24);
    list->setMinimumContentsLength(30);
    grid->addWidget(list, row + 1, 0, 1, 3);
    field = ov::TextField((std::string(kind) + "Text").c_str(), 40, this);
    grid->addWidget(field, row + 2, 0, 1, 2);
    QPushButton* enter =
        ov::EditorButton(QStringLiteral("Enter"), (std::string(kind) + "Enter").c_str(), this);
    grid->addWidget(enter, row + 2, 2);
    grid->addWidget(ov::EditorLabel(QStringLiteral("Original:"), this), row + 3, 0);
    original = ov::EditorLabel(QString(), this);
    original->setObjectName(QString::fromLatin1(kind) + QStringLiteral("Original"));
    grid->addWidget(original, row + 3, 1, 1, 2);
    // Qt emits activated only for the user's own choice, so refilling a list or setting its index
    // in code does not come back to ListChosen.
    connect(list, &QComboBox::activated, this, [this] { guard_.Run([&] { ListChosen(); }); });
  };
  addBlock(0, QStringLiteral("Weapon Shot Description"), "shot", shotList_, shotField_,
           originalShot_);
  // A block takes four rows: the first fills 0 to 3, row 4 is the gap, and the second starts at 5.
  grid->setRowMinimumHeight(4, 10);
  addBlock(5, QStringLiteral("Weapon Effect Description"), "effect", effectList_, effectField_,
           originalEffect_);
  grid->setColumnStretch(1, 1);
  ov::WhenFocusLeaves(shotField_, [this] { guard_.Run([&] { ShotTextLeft(); }); });
  ov::WhenFocusLeaves(effectField_, [this] { guard_.Run([&] { EffectTextLeft(); }); });

  auto* buttons = new QHBoxLayout;
  QPushButton* defaults =
      ov::EditorButton(QStringLiteral("Set All To Default"), "setAllDefault", this);
  QPushButton* finished = ov::EditorButton(QStringLiteral("Finished"), "finished", this);
  buttons->addWidget(defaults);
  buttons->addStretch();
  buttons->addWidget(finished);
  connect(defaults, &QPushButton::clicked, this,
          [this] { guard_.Run([&] { SetAllToDefault(); }); });
  connect(finished, &QPushButton::clicked, this, &CWeaponDescDlg::accept);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->addLayout(grid);
  layout->addSpacing(10);
  layout->addLayout(buttons);

  // The binder keeps the addresses of these members, so later code assigns to them and then calls
  // Write().
  binder_.Choice(shotList_, &shotType_);
  binder_.Text(shotField_, &shotText_, ov::kMaxShotDescriptionChars);
  binder_.Choice(effectList_, &effect_);
  binder_.Text(effectField_, &effectText_, ov::kMaxEffectDescriptionChars);

  // Needs the bindings above, since it finishes with binder_.Write().
  RefreshLists(0, 0);
}

void CWeaponDescDlg::RefreshLists(int shotType, int effect) {
  const ov::DescriptionLists l = ov::RefreshLists(doc_, shotType, effect);
  auto fill = [](QComboBox* list, const std::vector<std::string>& texts) {
    list->clear();
    for (const std::string& t : texts) list->addItem(ov::ToQString(t));
  };
  fill(shotList_, l.shotTexts);
  fill(effectList_, l.effectTexts);
  // The numbers come from the result, not from the parameters, so they match the texts that came
  // with them.
  shotType_ = l.shotType;
  effect_ = l.effect;
  shotText_ = l.shotText;
  effectText_ = l.effectText;
  originalShot_->setText(ov::ToQString(l.originalShotText));
  originalEffect_->setText(ov::ToQString(l.originalEffectText));
  // Refilling reset the selection of both lists; this puts it back along with the two texts.
  binder_.Write();
}

void CWeaponDescDlg::ListChosen() {
  // Kept before Read(), which may already have put the newly chosen number into the member when a
  // text check fails. Going from shot type 3 to 7 with a text that fails leaves 3 selected again.
  const int shotBefore = shotType_, effectBefore = effect_;
  if (!binder_.Read()) {
    // The lists go back to the numbers whose texts the fields still hold.
    shotList_->setCurrentIndex(shotBefore);
    effectList_->setCurrentIndex(effectBefore);
    shotType_ = shotBefore;
    effect_ = effectBefore;
    return;
  }
  // Typing not yet applied gives way to the chosen item's text.
  RefreshLists(shotType_, effect_);
}

void CWeaponDescDlg::ShotTextLeft() {
  // Read() covers both blocks, so a failing effect text also holds back the shot text.
  if (!binder_.Read()) return;
  // The lists are filled again only when the call returns true; the same numbers stay selected.
  if (ov::SetShotDescription(doc_, shotType_, shotText_)) RefreshLists(shotType_, effect_);
}

void CWeaponDescDlg::EffectTextLeft() {
  if (!binder_.Read()) return;
  if (ov::SetEffectDescription(doc_, effect_, effectText_)) RefreshLists(shotType_, effect_);
}

void CWeaponDescDlg::SetAllToDefault() {
  // No Read() first: text still being typed is dropped, as the refresh overwrites both fields.
  ov::DefaultAllDescriptions(doc_);
  RefreshLists(0, 0);
}

void CWeaponDescDlg::accept() {
  // While a guarded operation runs, or when a text fails its check, the dialog stays open.
  if (guard_.Busy() || !binder_.Read()) return;
  QDialog::accept();
}

void CWeaponDescDlg::done(int result) {
  // QDialog's accept and reject both end here. The guard stops first because hiding the dialog can
  // take the focus from a text field and so set off its handler.
  guard_.Stop();
  QDialog::done(result);
}
