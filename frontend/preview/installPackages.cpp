#include "frontend/preview/installPackages.h"

#include <algorithm>

#include "core/formats/numbers.h"
#include "frontend/preview/installPreview.h"
#include "frontend/preview/preview_rules.h"
#include "frontend/windows/shared_packs.h"

namespace frontend {
namespace {

constexpr double kMinWidth = 3000;
constexpr double kMinHeight = 2000;

}  // namespace

installPackages::installPackages(installPreview& preview)
    : Form({.caption = "Packages",
            .width = 4000,
            .height = 3000,
            .border = forms::BorderStyle::FixedToolWindow,
            .centered = false,
            .font = {.name = "Segoe UI", .size = 8.25},
            .backColor = 0x00FFFFFF}),
      preview_(preview) {
  bind(this, {
                 FORM_HANDLER(Form_Load),
                 FORM_HANDLER(Form_Resize),
                 FORM_HANDLER(Form_Deactivate),
                 FORM_HANDLER(List1_MouseDown),
                 FORM_HANDLER(List1_Click),
                 FORM_HANDLER(List1_DblClick),
                 FORM_HANDLER(List1_ItemCheck),
                 FORM_HANDLER(Timer1_Timer),
             });
}

bool installPackages::required(int pack) const {
  return core::numericValue(sharedPacks().packs[static_cast<std::size_t>(pack)].packageRequired) == 1;
}

void installPackages::Form_Load() {
  Hide();
  Move(preview_.Left() + 6000, preview_.Top() + 3150, Width(), Height());
  Show(&preview_);
  filling_ = true;
  const SharedPacks& packs = sharedPacks();
  for (std::size_t pack = 0; pack < packs.packageCount; ++pack) {
    const core::PackRecord& record = packs.packs[pack];
    const int item = static_cast<int>(pack);
    List1->AddItem(required(item) ? record.packageName + " (required)" : record.packageName);
    List1->setSelected(item, core::numericValue(record.packageInstallByDefault) != 0);
  }
  filling_ = false;
}

void installPackages::Form_Resize() {
  const double width = std::max(Width(), kMinWidth);
  const double height = std::max(Height(), kMinHeight);
  List1->Move(List1->Left(), List1->Top(), width - 500, height - 1200);
  Label1->Move(Label1->Left(), height - 1100, width - 500, Label1->Height());
  Label2->Move(width - 1300, height - 500, Label2->Width(), Label2->Height());
}

// Shows "Required" for a required pack and puts its tick back.
void installPackages::markRequired(int pack) {
  Label2->setVisible(false);
  if (pack < 0) return;
  if (required(pack)) Label2->setVisible(true);
  if (!List1->Selected(pack) && required(pack)) List1->setSelected(pack, true);
}

void installPackages::List1_MouseDown(int, int, float, float) { markRequired(List1->ListIndex()); }

void installPackages::List1_Click() {
  const int current = List1->ListIndex();
  if (current < 0) return;
  SharedPacks& packs = sharedPacks();
  Label1->setCaption(packs.packs[static_cast<std::size_t>(current)].packageDescription);
  markRequired(current);
  std::size_t ticked = 0;
  for (int item = 0; item < List1->ListCount(); ++item) ticked += List1->Selected(item) ? 1 : 0;
  packs.packagesToInstall = ticked;
  packs.packs[static_cast<std::size_t>(current)].packageInstallByDefault = core::packFlag(List1->Selected(current));
  preview_.Label21->setCaption(packsToInstallLine(packs.packagesToInstall, packs.packageCount));
}

// A tick toggled by the author counts as a click on its item.
void installPackages::List1_ItemCheck(int Item) {
  if (filling_) return;
  if (List1->ListIndex() != Item) {
    List1->setListIndex(Item);  // runs List1_Click
    return;
  }
  List1_Click();
}

void installPackages::Timer1_Timer() {
  Timer1->setEnabled(false);
  preview_.chooserClosed();
  Unload();
}

}  // namespace frontend
