/*
 * Runs the backgrounds manager window. Form_Load fills a hidden list from the workspace's
 * backgrounds folder. The scroll bar moves the selection through HScroll1_Change, which refreshes
 * the three pictures, the name and the position text. With the preview box ticked, the preview
 * window shows the current picture as its background and this window goes to the top of the work
 * area; unticked, it goes lower. Apply writes the chosen file as the project's 1.jpg and reloads
 * the main window's picture, and showFor sets main_ and preview_, which the handlers dereference,
 * before it shows the window.
 */
#include "frontend/windows/themesmanager.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/services/directory_search.h"
#include "core/services/folder_text.h"
#include "core/services/handles.h"
#include "core/services/path.h"
#include "core/services/registry.h"
#include "forms/program.h"
#include "forms/scale.h"
#include "frontend/project/front_end.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/windows/themes_rules.h"
#include "imaging/control/form_picture.h"
#include "imaging/platform/cgdiplus.h"

namespace frontend {
namespace {

constexpr const char* kEmptyFolder = "Backgrounds folder is empty.";
constexpr const char* kNotApplied = "The background could not be copied into the project folder.";

// Twips are computed with the vertical DPI for both axes, so width and height share one scale.
struct Screen {
  double width;  // twips, the primary screen
  double height;
  WorkArea work;
};

Screen screen() {
  const core::WindowDc dc(nullptr);
  const int dpi = GetDeviceCaps(dc.get(), LOGPIXELSY);
  auto twips = [dpi](int pixels) { return forms::fromPixels(pixels, forms::ScaleMode::Twips, dpi); };
  // Pre-filled with the whole screen, so the work area stays the full screen if the query leaves
  // the rectangle as it is.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return {twips(GetSystemMetrics(SM_CXSCREEN)), twips(GetSystemMetrics(SM_CYSCREEN)),
          WorkArea{twips(work.top), twips(work.bottom)}};
}

}  // namespace

// values_ holds a reference, so the FrontEndValues passed in must outlive this window.
themesmanager::themesmanager(const FrontEndValues& values)
    : Form({.caption = "(Un)installer backgrounds manager",
            .width = 8250,
            .height = 4200,
            .border = forms::BorderStyle::FixedToolWindow,
            .font = themes_design::kSegoe,
            .backColor = themes_design::kWhite,
            .minButton = false}),
      values_(values) {
  bind(this, {
                 FORM_HANDLER(Form_Load),
                 FORM_HANDLER(Form_Activate),
                 FORM_HANDLER(Form_Unload),
                 FORM_HANDLER(Check1_Click),
                 FORM_HANDLER(Command3_Click),
                 FORM_HANDLER(Command4_Click),
                 FORM_HANDLER(Command5_Click),
                 FORM_HANDLER(HScroll1_Change),
                 FORM_HANDLER(HScroll1_Scroll),
                 FORM_HANDLER(Timer1_Timer),
                 FORM_HANDLER(List1_MouseDown),
             });
}

void themesmanager::showFor(mainfrm& owner, BackgroundPreview& preview) {
  main_ = &owner;
  preview_ = &preview;
  Show(&owner);
}

std::optional<core::Path> themesmanager::backgroundsFolder() const {
  const std::optional<core::Path> workspace = values_.workspaceFolder;
  return workspace ? std::optional(*workspace / "backgrounds") : std::nullopt;
}

std::optional<core::Path> themesmanager::entryPath(int index) const {
  const std::optional<core::Path> folder = backgroundsFolder();
  // An empty list text gives no path rather than the backgrounds folder itself.
  const std::string entry = List1->List(index);
  return folder && !entry.empty() ? folder->join(entry) : std::nullopt;
}

std::optional<core::Path> themesmanager::projectBackground() const {
  const std::optional<core::Path> project = main_->projectFolder();
  return project ? std::optional(*project / "1.jpg") : std::nullopt;
}

// ---- Opening and closing ----

void themesmanager::Form_Load() {
  loadFailed = false;  // the window object outlives an unload; each opening starts afresh
  // The box starts ticked, so a stored 0 runs the click that takes the preview away.
  const int stored = core::GetRegistryDword(values_.settingsKey(), "backPreview", 1);
  // Any stored value other than 0 ticks the box.
  Check1->setValue(stored == 0 ? 0 : 1);

  std::vector<std::string> listed;
  if (const std::optional<core::Path> folder = backgroundsFolder())
    core::listEntries(core::entriesPattern(*folder), true, [&](const core::ListedEntry& entry) {
      listed.push_back(entry.name);
      return true;
    });
  for (const auto& entry : backgroundEntries(listed)) List1->AddItem(entry);
  const int count = List1->ListCount();
  // The window is not unloaded here; loadFailed passes the failure on to Form_Activate, which
  // unloads it.
  if (count == 0) {
    forms::MsgBox(kEmptyFolder, MB_OK | MB_ICONEXCLAMATION, "", this);
    loadFailed = true;
    return;
  }
  List1->setListIndex(0);
  // Called directly, with no real click, to fill the pictures and the name for entry 0.
  List1_MouseDown(0, 0, 0, 0);
  if (previewOn()) {
    showPreview(*main_);
    if (preview_->window().loaded()) preview_->exitButton().setEnabled(false);
    // After its 50 ms interval, Timer1 moves this window to the top of the work area once, after
    // the preview has been shown.
    Timer1->setEnabled(true);
  } else {
    // Example: screen 15360 twips high, window 4200, work area bottom 14760: the wanted top 11260
    // is clamped to 10560, so the window rests on the work area's bottom.
    placeTop(topWithPreviewOff(screen().height, Height()));
  }
  Label2->setCaption(positionText(0, count));
  // List indexes run from 0 to count - 1, so the scroll bar's Value serves directly as the index.
  HScroll1->setMax(count - 1);
}

void themesmanager::Form_Activate() {
  Label1->SetFocus();
  if (loadFailed) Unload();
}

void themesmanager::Form_Unload(int&) {
  if (previewOn() && preview_->window().loaded()) preview_->window().Unload();
  // RDW_UPDATENOW repaints the main window and every child before returning.
  RedrawWindow(main_->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void themesmanager::Timer1_Timer() {
  placeTop(0);
  Timer1->setEnabled(false);
}

// ---- Browsing ----

void themesmanager::List1_MouseDown(int, int, float, float) {
  // The side pictures are cleared first, so a missing neighbour or an unreadable file leaves that
  // side empty.
  alphaPicture2->ClearImage();
  alphaPicture3->ClearImage();
  const int index = List1->ListIndex();
  // A file the control cannot read would otherwise leave the last picture standing.
  const std::optional<core::Path> entry = entryPath(index);
  if (!entry || !alphaPicture1->LoadImage_FromFile(*entry)) alphaPicture1->ClearImage();
  const Neighbours around = neighboursOf(index, List1->ListCount());
  if (const auto previous = around.previous ? entryPath(*around.previous) : std::nullopt)
    alphaPicture2->LoadImage_FromFile(*previous);
  if (const auto next = around.next ? entryPath(*around.next) : std::nullopt) alphaPicture3->LoadImage_FromFile(*next);
  Label1->setText(backgroundName(List1->List(index)));
}

void themesmanager::HScroll1_Change() {
  const int value = HScroll1->Value();
  List1->setListIndex(value);
  List1_MouseDown(0, 0, 0, 0);
  // Scroll also lands here, so the preview follows the thumb while it is dragged.
  if (previewOn()) updatePreviewBackground();
  Label2->setCaption(positionText(value, List1->ListCount()));
}

// ---- The live preview ----

void themesmanager::Check1_Click() {
  if (previewOn()) {
    // Here the preview is owned by this window, whereas Form_Load gives it the main window as
    // owner.
    showPreview(*this);
    placeTop(0);
  } else {
    if (preview_->window().loaded()) preview_->window().Unload();
    // Unticking centres this window vertically rather than placing it low as Form_Load does.
    placeTop(topCentred(screen().height, Height()));
  }
  // A choice the preferences cannot keep holds for this run only.
  (void)core::SetRegistryDword(values_.settingsKey(), "backPreview", Check1->Value());
}

void themesmanager::showPreview(forms::Form& owner) {
  forms::Form& window = preview_->window();
  window.Show(&owner);
  // The preview unloads itself when it cannot read the project.
  if (!window.loaded()) return;
  const Screen area = screen();
  // The preview keeps its own size and, unlike this window, its position is not kept inside the
  // work area.
  window.Move(previewLeft(area.width, Width()), previewTop(area.height, Height()), window.Width(), window.Height());
  window.removeCloseCommand();
  updatePreviewBackground();
}

void themesmanager::updatePreviewBackground() {
  const int index = List1->ListIndex();
  const std::optional<core::Path> entry = index < 0 ? std::nullopt : entryPath(index);
  if (!preview_->window().loaded() || !entry) return;
  const forms::Picture background = imaging::LoadFormPicture(*entry);
  // The platform's loader reads no PNG on Windows: the preview then keeps its background.
  if (!background.empty()) preview_->showBackground(background);
}

void themesmanager::placeTop(double top) {
  // Only the top changes; left, width and height stay as they are.
  Move(Left(), topInsideWorkArea(top, Height(), screen().work), Width(), Height());
}

// ---- Buttons ----

void themesmanager::Command3_Click() {
  const int index = List1->ListIndex();
  const std::optional<core::Path> source = index < 0 ? std::nullopt : entryPath(index);
  // Every failure, from no selection to a failed write, gives the same message and keeps the
  // window open.
  if (!source || !applyBackground(*source)) {
    forms::MsgBox(kNotApplied, MB_OK | MB_ICONEXCLAMATION, "", this);
    return;
  }
  // projectBackground has a value here, since applyBackground returns false without one.
  main_->alphaPicture3->LoadImage_FromFile(*projectBackground());
  Unload();
}

// The installer and the uninstaller load "1.jpg" with the platform's picture
// loader, which reads JPEG but not PNG: a PNG background is made JPEG on the
// way in. Other pictures, and a PNG where GDI+ cannot encode, are copied as
// they are.
bool themesmanager::applyBackground(const core::Path& source) {
  core::FileSystem& files = main_->files();
  const std::optional<core::Path> target = projectBackground();
  const std::optional<std::string> read = files.readFile(source).bytes;
  if (!target || !read) return false;
  std::vector<std::uint8_t> bytes(read->begin(), read->end());
  std::vector<std::uint8_t> jpeg;
  // The choice goes by content, not name: a .jpg entry holding PNG data is converted as well.
  if (isPngData(bytes) && imaging::cGDIPlus().EncodeAsJPEG(bytes, jpeg, 0)) bytes = std::move(jpeg);
  return files.replaceFile(*target, std::string(bytes.begin(), bytes.end())).done;
}

void themesmanager::Command5_Click() {
  const std::optional<core::Path> folder = backgroundsFolder();
  if (main_ != nullptr && folder) main_->shellOpen(folder->text(), "");
}

}  // namespace frontend
