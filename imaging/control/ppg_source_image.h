// The image-source page of the image control: choose a control's picture from a file,
// the clipboard's copied files or nothing, with a fitted preview and an icon entry list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "imaging/control/alpha_picture.h"
#include "imaging/control/source_image_text.h"

namespace imaging {

class ppgSourceImage : public forms::Form {
 public:
  ppgSourceImage();

  // What the host does with the page.
  void PropertyPage_SelectionChanged(const std::vector<alphaPicture*>& SelectedControls);
  void PropertyPage_ApplyChanges();
  void PropertyPage_OLEDragDrop(const std::vector<std::string>& files);
  bool Changed() const { return changed; }
  alphaPicture* targetControl() const { return target; }

  FORM_CONTROL(forms::Shape, Shape1, {.left = 120, .top = 240, .width = 2880, .height = 2880});
  FORM_CONTROL(alphaPicture, ucAlphaPicture1, {.left = 120, .top = 240, .width = 2895, .height = 2895});
  FORM_CONTROL(forms::CommandButton, cmdBrowse,
               {.left = 3090, .top = 915, .width = 1605, .height = 480, .caption = "Browse"});
  FORM_CONTROL(forms::CommandButton, cmdClipBoard,
               {.left = 3090, .top = 1500, .width = 1605, .height = 480, .caption = "From Clipboard"});
  FORM_CONTROL(forms::CommandButton, Command1,
               {.left = 3090, .top = 2100, .width = 1605, .height = 480, .caption = "Clear Image"});
  FORM_CONTROL(forms::ComboBox, cboIcon,
               {.left = 120,
                .top = 3120,
                .width = 2955,
                .height = 330,
                .font = forms::Font{.name = "Arial"},
                .comboStyle = forms::ComboStyle::DropDownList});
  FORM_CONTROL(forms::Label, lblFormat, {.left = 165, .top = 3120, .width = 4605, .height = 345});

  void PropertyPage_Initialize();
  void cmdBrowse_Click();
  void cmdClipBoard_Click();
  void Command1_Click();
  void cboIcon_Click();

 private:
  std::string ShowImageOpenDialog();
  void LoadPictureFile(const std::string& name);
  void FitPreview();
  void ResetPreview();
  IconChoice ReadIconChoice();
  bool ShowSourceInfo();

  alphaPicture* target = nullptr;
  bool changed = false;
  std::vector<std::int32_t> entryKeys;  // the sort key of each cboIcon item
};

// The files the clipboard holds in the file-drop format.
std::vector<std::string> GetClipboardFileNames();

}  // namespace imaging
