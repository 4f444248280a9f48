/*
 * The host calls PropertyPage_SelectionChanged to copy the first selected control's original bytes
 * into the preview. It calls PropertyPage_ApplyChanges to write the preview's bytes, at the chosen
 * icon entry, back to the target or to clear it. Each user action first hides and clears the
 * preview through ResetPreview, then loads a new source and sets changed.
 */
#include "imaging/control/ppg_source_image.h"

#include "core/dialogs/prompts.h"
#include "core/services/path.h"

namespace imaging {
namespace {

constexpr unsigned kOpenFlags =
    OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES | OFN_ENABLESIZING | OFN_DONTADDTORECENT;

}  // namespace

// Form_Load runs PropertyPage_Initialize, and the other handlers bind by their names.
ppgSourceImage::ppgSourceImage()
    : Form({.caption = "Image Source", .width = 4800, .height = 3600, .border = forms::BorderStyle::FixedDialog}) {
  bind(this, {
                 {"Form_Load", &ppgSourceImage::PropertyPage_Initialize},
                 FORM_HANDLER(cmdBrowse_Click),
                 FORM_HANDLER(cmdClipBoard_Click),
                 FORM_HANDLER(Command1_Click),
                 FORM_HANDLER(cboIcon_Click),
             });
}

void ppgSourceImage::PropertyPage_Initialize() { ucAlphaPicture1->setKeepOriginalFormat(true); }

// Only the first selected control is used, and it is loaded at the preview's pixel size.
// FitPreview, which also shows the preview, runs only when ShowSourceInfo lists no icon entries.
// Loading the target's own picture is no change, so changed ends false.
void ppgSourceImage::PropertyPage_SelectionChanged(const std::vector<alphaPicture*>& SelectedControls) {
  if (SelectedControls.empty()) {
    target = nullptr;
    return;
  }
  ResetPreview();
  target = SelectedControls.front();
  std::vector<std::uint8_t> bytes;
  if (target->GetOriginalBytes(bytes)) {
    const RECT r = ucAlphaPicture1->pixelRect();
    ucAlphaPicture1->LoadImage_FromArray(bytes, r.right - r.left, r.bottom - r.top);
    if (!ShowSourceInfo()) FitPreview();
  } else {
    ucAlphaPicture1->ClearImage();
  }
  changed = false;
}

// Without a visible, selected icon entry, the default IconChoice is passed.
void ppgSourceImage::PropertyPage_ApplyChanges() {
  if (!target) return;
  std::vector<std::uint8_t> bytes;
  if (ucAlphaPicture1->GetOriginalBytes(bytes)) {
    const IconChoice choice = ReadIconChoice();
    target->SetImageFromBytes(bytes, choice.width, choice.height, choice.depth);
  } else {
    target->ClearImage();
  }
}

// Only the first dropped file is loaded.
void ppgSourceImage::PropertyPage_OLEDragDrop(const std::vector<std::string>& files) {
  if (files.empty()) return;
  ResetPreview();
  LoadPictureFile(files.front());
  changed = true;
}

void ppgSourceImage::cmdBrowse_Click() {
  const std::string name = ShowImageOpenDialog();
  if (name.empty()) return;
  ResetPreview();
  LoadPictureFile(name);
  changed = true;
}

void ppgSourceImage::cmdClipBoard_Click() {
  // Clipboard pictures take precedence over copied files. A failed picture paste leaves changed as
  // it was, while a pasted file name is marked changed even when its load fails.
  if (IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_DIB) ||
      IsClipboardFormatAvailable(CF_ENHMETAFILE) || IsClipboardFormatAvailable(CF_METAFILEPICT)) {
    ResetPreview();
    if (ucAlphaPicture1->LoadImage_FromClipboard()) {
      FitPreview();
      changed = true;
    }
    return;
  }
  const std::vector<std::string> files = GetClipboardFileNames();
  if (files.empty()) return;
  ResetPreview();
  LoadPictureFile(files.front());
  changed = true;
}

// The emptied preview counts as a change.
void ppgSourceImage::Command1_Click() {
  ResetPreview();
  changed = true;
}

void ppgSourceImage::cboIcon_Click() {
  // The bytes are read before ResetPreview clears the image, then reloaded at the chosen entry's
  // size and depth.
  std::vector<std::uint8_t> bytes;
  ucAlphaPicture1->GetOriginalBytes(bytes);
  ResetPreview();
  const IconChoice choice = ReadIconChoice();
  ucAlphaPicture1->LoadImage_FromArray(bytes, choice.width, choice.height, choice.depth);
  FitPreview();
  changed = true;
}

std::string ppgSourceImage::ShowImageOpenDialog() {
  core::OpenFileRequest request;
  request.title = "Select Image";
  request.filter = ImageOpenFilter(ucAlphaPicture1->GDIplusEnabled());
  request.fileBuffer.assign(256, '\0');
  request.flags = kOpenFlags;
  const core::OpenFileAnswer answer = core::prompts().openFile(request);
  // The name ends at the buffer's first NUL; an empty name means no choice to cmdBrowse_Click.
  return answer.fileBuffer.substr(0, answer.fileBuffer.find('\0'));
}

void ppgSourceImage::LoadPictureFile(const std::string& name) {
  // A dropped, pasted or chosen name that is no path loads nothing.
  const std::optional<core::Path> file = core::Path::from(name);
  const RECT r = ucAlphaPicture1->pixelRect();
  // A failed load leaves the preview hidden, as ResetPreview left it.
  if (!file || !ucAlphaPicture1->LoadImage_FromFile(*file, r.right - r.left, r.bottom - r.top)) return;
  if (!ShowSourceInfo()) FitPreview();
}

void ppgSourceImage::FitPreview() {
  const RECT frame = Shape1->pixelRect();
  std::int32_t w = 0;
  std::int32_t h = 0;
  // Scaling down only keeps small images at their own size, within the frame less 2 pixels. The
  // result is converted to form units and centred on Shape1.
  ucAlphaPicture1->GetImageScales(w, h, smScaleDownOnly, frame.right - frame.left - 2, frame.bottom - frame.top - 2);
  const double width = toUnits(w);
  const double height = toUnits(h);
  ucAlphaPicture1->Move(Shape1->Left() + static_cast<int>((Shape1->Width() - width) / 2),
                        Shape1->Top() + static_cast<int>((Shape1->Height() - height) / 2), width, height);
  ucAlphaPicture1->setVisible(true);
}

void ppgSourceImage::ResetPreview() {
  // Hiding first stops the preview's fade and hover timers.
  ucAlphaPicture1->setVisible(false);
  ucAlphaPicture1->ClearImage();
}

IconChoice ppgSourceImage::ReadIconChoice() {
  if (!cboIcon->Visible() || cboIcon->ListIndex() < 0) return {};
  return ParseIconEntry(cboIcon->List(cboIcon->ListIndex()));
}

// Without icon entries, the label shows the format line and the list is emptied. Otherwise rows go
// in at indexes taken from their keys, and entryKeys stays parallel to the list items. The last
// item is selected, and the list is enabled only with 2 or more entries.
bool ppgSourceImage::ShowSourceInfo() {
  c32bppDIB& image = ucAlphaPicture1->SourceImage();
  std::vector<IconSizeRow> sizes;
  if (image.SourceIconSizes(sizes) == 0) {
    lblFormat->setCaption(SourceInfoLine(image.Width(), image.Height(), image.ImageType(), image.Alpha()));
    lblFormat->setVisible(true);
    cboIcon->setVisible(false);
    cboIcon->Clear();
    entryKeys.clear();
    return false;
  }
  lblFormat->setVisible(false);
  cboIcon->Clear();
  entryKeys.clear();
  for (const IconSizeRow& row : sizes) {
    const std::int32_t key = IconEntryKey(row);
    const std::size_t at = IconEntryInsertIndex(entryKeys, key);
    cboIcon->AddItem(IconEntryText(row), static_cast<int>(at));
    entryKeys.insert(entryKeys.begin() + static_cast<std::ptrdiff_t>(at), key);
  }
  cboIcon->setVisible(true);
  const int count = cboIcon->ListCount();
  if (count > 0) cboIcon->setListIndex(count - 1);
  cboIcon->setEnabled(count >= 2);
  return count > 0;
}

std::vector<std::string> GetClipboardFileNames() {
  std::vector<std::string> names;
  // A temporary image object serves only for its paste helper.
  c32bppDIB().GetPastedFileNames(names);
  return names;
}

}  // namespace imaging
