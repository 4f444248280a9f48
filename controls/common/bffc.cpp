/*
 * A windowless control that paints a small folder picture and always keeps a fixed size. Each
 * browse call opens the folder dialog through a new frmButton overlay, passing the stored owner,
 * title and start folder. SaveBrowse offers the Create button only when ShowCreate is set, and
 * OpenBrowse offers the subfolder box only when ShowRecurse is set. DoRecurse reads the shared
 * folder-dialog state that the last overlay left behind.
 */
#include "controls/common/bffc.h"

#include "controls/common/frm_button.h"
#include "core/dialogs/folder_dialog.h"
#include "core/services/handles.h"
#include "forms/container.h"
#include "forms/program_state.h"
#include "forms/scale.h"

namespace core {

namespace {
// The fixed size in twips. At 96 dpi, which is 15 twips a pixel, this is 21 x 19 pixels.
constexpr double kWidthTwips = 315, kHeightTwips = 285;
}  // namespace

BFFC::BFFC(const forms::ControlArgs& args) : forms::Control(args) {
  setWindowed(false);
  // Move ignores the size it is given, so this call applies the fixed size from construction on.
  Move(Left(), Top(), 0, 0);
}

void BFFC::Move(double left, double top, double, double) {
  const int dpi = forms::detail::screenDpi();
  const forms::Container& host = container();
  // Twips go to screen pixels at the current dpi, then to the container's own units, so the size
  // holds in any scale mode.
  forms::Control::Move(left, top, host.toUnits(forms::toPixels(kWidthTwips, forms::ScaleMode::Twips, dpi)),
                       host.toUnits(forms::toPixels(kHeightTwips, forms::ScaleMode::Twips, dpi)));
}

std::string BFFC::SaveBrowse() { return browse(showCreate_, false); }
std::string BFFC::OpenBrowse() { return browse(false, showRecurse_); }
bool BFFC::DoRecurse() const { return folderDialog().includeSubfolders; }

std::string BFFC::browse(bool showCreate, bool showRecurse) {
  // A fresh overlay for each call, so no overlay state carries over between browses.
  frmButton overlay;
  return overlay.Browse(owner_, showCreate, showRecurse, initDir_, title_);
}

void BFFC::paint(HDC dc) {
  // A 20 x 19 folder: a tab and a body with a darker outline.
  RECT r = pixelRect();
  core::UniqueBrush body(CreateSolidBrush(RGB(240, 200, 80)));
  core::UniquePen outline(CreatePen(PS_SOLID, 1, RGB(160, 120, 30)));
  const core::SelectedObject brush(dc, body.get());
  const core::SelectedObject pen(dc, outline.get());
  // The tab spans x+1 to x+9 and y+2 to y+6. The body drawn next overlaps its lower part.
  Rectangle(dc, r.left + 1, r.top + 2, r.left + 9, r.top + 6);
  Rectangle(dc, r.left + 1, r.top + 4, r.left + 20, r.top + 18);
}

}  // namespace core
