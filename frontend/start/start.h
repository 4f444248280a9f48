// The start screen: creates a new project and lists, opens, and removes the
// saved projects of the workspace. New-project handlers: start_new_project.cpp.
#pragma once

#include <optional>
#include <string>

#include "controls/common/bffc.h"
#include "core/services/path.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "frontend/project/command_starter.h"
#include "frontend/project/start_screen_port.h"
#include "imaging/control/alpha_picture.h"

namespace frontend {

class mainfrm;

namespace start_design {
// The third argument sets bold and the fourth italic. kPlaceholder's italic, together with kGrey,
// is the look the tests read as a box showing its placeholder.
inline const forms::Font kSegoe{"Segoe UI", 8.25};
inline const forms::Font kSegoeBold{"Segoe UI", 8.25, true};
inline const forms::Font kVersion{"Segoe UI", 11.25, false, true};
inline const forms::Font kPlaceholder{"Segoe UI", 8.25, false, true};
inline constexpr forms::Color kHeading = 0x404040;
// This is the placeholder colour: a box showing its placeholder reports exactly this value as its
// fore colour.
inline constexpr forms::Color kGrey = 0x808080;
}  // namespace start_design

// The top half takes a name in Text1, an optional author in Text3 and an optional source folder in
// Text2, and Command1 makes a project folder from them in the workspace's "myinstallers" and hands
// it to the main window. The bottom half lists that folder's entries in Combo1, fills Label5,
// Label7 and logo from the selected entry, stores its position as lastproject, and opens or
// removes it. loading is the status line that name verdicts, hover help and results share.
class start : public forms::Form {
 public:
  // The main window that Open and Create fill; it outlives this window. The
  // first save of a new project starts its commands through startCommand.
  start(mainfrm& mainWindow, CommandStarter startCommand);

  FORM_CONTROL(forms::Label, Label1,
               {.left = 240,
                .top = 150,
                .width = 4000,
                .height = 255,
                .caption = "Start a new project",
                .font = start_design::kSegoeBold,
                .foreColor = start_design::kHeading});
  // The caption is the placeholder and must stay equal to kNamePlaceholder, which checkProjectName
  // reads as nothing typed and Command3_Click refuses.
  FORM_CONTROL(forms::TextBox, Text1,
               {.left = 240,
                .top = 480,
                .width = 3375,
                .height = 315,
                .caption = "Application name",
                .font = start_design::kPlaceholder,
                .foreColor = start_design::kGrey});
  // The caption must stay equal to kAuthorPlaceholder, which createProject takes as no author,
  // leaving the main window's author as it was.
  FORM_CONTROL(forms::TextBox, Text3,
               {.left = 3720,
                .top = 480,
                .width = 3540,
                .height = 315,
                .caption = "Author/Publisher name",
                .font = start_design::kPlaceholder,
                .foreColor = start_design::kGrey});
  FORM_CONTROL(forms::TextBox, Text2,
               {.left = 240,
                .top = 900,
                .width = 5160,
                .height = 315,
                .caption = "browse for the path with the application files (optional)",
                .font = start_design::kPlaceholder,
                .foreColor = start_design::kGrey});
  FORM_CONTROL(forms::CommandButton, Command3,
               {.left = 5490, .top = 900, .width = 495, .height = 315, .caption = "...", .enabled = false});
  // Create stays disabled until the name's verdict is valid, and Command3 follows the same
  // verdict. Command1_Click checks the verdict again before any folder is made.
  FORM_CONTROL(forms::CommandButton, Command1,
               {.left = 6090,
                .top = 900,
                .width = 1170,
                .height = 315,
                .caption = "Create",
                .enabled = false,
                .font = start_design::kSegoeBold});
  FORM_CONTROL(forms::Label, Label2,
               {.left = 240,
                .top = 1620,
                .width = 4000,
                .height = 255,
                .caption = "Saved projects",
                .font = start_design::kSegoeBold,
                .foreColor = start_design::kHeading});
  // As a drop-down list its text is always one listed entry. lastproject stores the selected
  // position, not the entry's name.
  FORM_CONTROL(forms::ComboBox, Combo1,
               {.left = 240, .top = 1950, .width = 3375, .height = 315, .comboStyle = forms::ComboStyle::DropDownList});
  FORM_CONTROL(forms::CommandButton, Command4,
               {.left = 240, .top = 2400, .width = 1500, .height = 375, .caption = "Open project", .enabled = false});
  // Opens the selected entry through the main window's open callback with the entry's full path,
  // even when the entry is a stray file.
  FORM_CONTROL(imaging::alphaPicture, alphaPicture1, {.left = 1860, .top = 2468, .width = 240, .height = 240});
  // A picture that serves as the remove button: it asks through a task dialog and, on yes, deletes
  // the entry's folder through "deleteproject.bat".
  FORM_CONTROL(imaging::alphaPicture, Command5, {.left = 2220, .top = 2468, .width = 240, .height = 240});
  FORM_CONTROL(imaging::alphaPicture, logo, {.left = 5475, .top = 1950, .width = 1785, .height = 1485});
  FORM_CONTROL(forms::Label, Label4,
               {.left = 240, .top = 2985, .width = 1560, .height = 255, .caption = "Application name:"});
  FORM_CONTROL(forms::Label, Label5,
               {.left = 1860, .top = 2985, .width = 3480, .height = 255, .caption = "none selected"});
  FORM_CONTROL(forms::Label, Label6, {.left = 240, .top = 3285, .width = 1560, .height = 255, .caption = "Author:"});
  FORM_CONTROL(forms::Label, Label7,
               {.left = 1860, .top = 3285, .width = 3480, .height = 255, .caption = "none selected"});
  FORM_CONTROL(
      forms::Label, Label8,
      {.left = 120, .top = 4110, .width = 2400, .height = 315, .enabled = false, .font = start_design::kVersion});
  // Nothing clears the status line between uses, so a message stays until another one, or an empty
  // text, replaces it.
  FORM_CONTROL(forms::Label, loading,
               {.left = 2640, .top = 4155, .width = 4740, .height = 255, .alignment = forms::Alignment::Right});
  // Never shown itself. Command3_Click points it at this window and the documents folder, and
  // keeps Text2 unchanged when the chosen folder comes back empty.
  FORM_CONTROL(core::BFFC, BFFC1, {.left = 7080, .top = 120, .visible = false});

  // What the project loader shows and changes of this window.
  StartScreenPort& loaderPort() { return loaderLink_; }

 private:
  // The project loader's view of this window.
  class LoaderLink : public StartScreenPort {
   public:
    explicit LoaderLink(start& window) : window_(window) {}
    void setLoading(const std::string& status) override;
    void Hide() override;
    void setEnabled(bool enabled) override;

   private:
    // The link is a member of the window it refers to, so this reference lives exactly as long as
    // the link.
    start& window_;
  };

  void Form_Load();
  void Form_Activate();
  void Form_MouseMove(int Button, int Shift, float X, float Y);
  void Combo1_Click();
  void Combo1_KeyDown(int& KeyCode, int Shift);
  void Command4_Click();
  void alphaPicture1_Click();
  void Command5_Click();
  void Text1_GotFocus();
  void Text3_GotFocus();
  void Text2_GotFocus();
  void Text1_LostFocus();
  void Text3_LostFocus();
  void Text2_LostFocus();
  void Text1_Change();
  void Text3_Change();
  void Text2_Change();
  void Text1_KeyDown(int& KeyCode, int Shift);
  void Text3_KeyDown(int& KeyCode, int Shift);
  void Text1_MouseMove(int Button, int Shift, float X, float Y);
  void Text3_MouseMove(int Button, int Shift, float X, float Y);
  void Text2_MouseMove(int Button, int Shift, float X, float Y);
  void alphaPicture1_MouseEnter();
  void alphaPicture1_MouseExit();
  void alphaPicture1_MouseMove(int Button, int Shift, float X, float Y);
  void Command5_MouseEnter();
  void Command5_MouseExit();
  void Command5_MouseMove(int Button, int Shift, float X, float Y);
  // New project (start_new_project.cpp).
  void Command3_Click();
  void Command1_Click();

  void fillList();
  // lastproject holds a list position. A position outside the list selects nothing and leaves the
  // stored value as it was.
  void selectLastProject();
  // Nothing when the workspace is no path or the entry is no one folder of its projects.
  std::optional<core::Path> projectFolderOf(const std::string& entry) const;
  // Also true for a hidden folder, and for a name that differs from an entry only in case.
  bool projectExists(const std::string& entry) const;
  std::optional<core::Path> selectedFolder();
  // When the folder survives the batch file, the status line says it could not be removed and the
  // entry is listed again.
  bool removeProject(const std::string& entry);
  // Placeholder look: grey italic while the box shows its placeholder.
  void showPlaceholder(forms::TextBox& box, std::string_view placeholder);
  void styleFor(forms::TextBox& box, std::string_view placeholder);
  void clearPlaceholder(forms::TextBox& box, std::string_view placeholder);
  void createProject(const std::string& name);

  mainfrm& main_;
  CommandStarter startCommand_;
  // Made from *this during construction, which is fine because the link only stores the reference.
  LoaderLink loaderLink_{*this};
};

}  // namespace frontend
