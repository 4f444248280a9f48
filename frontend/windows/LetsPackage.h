// The packaging options: the archiver, the compression level and the verbose
// console, stored under the front end's settings key; starts the package build.
#pragma once

#include <functional>
#include <string>

#include "forms/controls.h"
#include "forms/form.h"
#include "frontend/project/front_end.h"
#include "frontend/project/shell_port.h"
#include "frontend/common/machine_archivers.h"

namespace frontend {

class mainfrm;

// The package build of the main window's project, given the project subfolder
// to pack ("\files") and the options dialog, which it hides while it runs.
using PackageBuilder = std::function<void(mainfrm& window, const std::string& filesloc, forms::Form& optionsDialog)>;

// What is on the machine to build with.
using ArchiverProbe = std::function<ArchiverPresence()>;

struct LetsPackagePorts {
  PackageBuilder build;
  ArchiverProbe archivers;
  ShellOpener shellOpen;  // the archivers' web pages
  // The Windows version the messages take their form from.
  std::function<std::string()> windowsVersionName;
};

class LetsPackage : public forms::Form {
 public:
  // The archiver and level chosen here are the run's values the build takes.
  LetsPackage(FrontEndValues& values, LetsPackagePorts ports);
  // Shows the dialog modeless, owned by the main window whose project it packages.
  void showFor(mainfrm& owner);

  FORM_CONTROL(forms::TabStrip, TabStrip1,
               {.left = 120, .top = 120, .width = 4575, .height = 2775, .items = {"Package"}});
  FORM_CONTROL(forms::PictureBox, Picture3, {.left = 240, .top = 540, .width = 4335, .height = 2235, .border = false});
  FORM_CONTROL(
      forms::Frame, Frame1,
      {.container = "Picture3", .left = 120, .top = 60, .width = 4095, .height = 2055, .caption = "Compression"});
  FORM_CONTROL(forms::OptionButton, Option1,
               {.container = "Frame1",
                .left = 240,
                .top = 360,
                .width = 1500,
                .height = 255,
                .caption = "WinRar",
                .enabled = false});
  FORM_CONTROL(forms::OptionButton, Option2,
               {.container = "Frame1",
                .left = 1920,
                .top = 360,
                .width = 1500,
                .height = 255,
                .caption = "7-zip",
                .enabled = false,
                .value = 1});
  FORM_CONTROL(
      forms::Label, Label1,
      {.container = "Frame1", .left = 240, .top = 840, .width = 1620, .height = 255, .caption = "Compression level:"});
  FORM_CONTROL(forms::ComboBox, Combo1,
               {.container = "Frame1",
                .left = 1920,
                .top = 800,
                .width = 1935,
                .height = 315,
                .comboStyle = forms::ComboStyle::DropDownList,
                .items = {"None", "Minimum", "Below Normal", "Normal", "Above Normal", "Maximum!"}});
  FORM_CONTROL(
      forms::CheckBox, Check2,
      {.container = "Frame1", .left = 240, .top = 1380, .width = 3000, .height = 255, .caption = "Use verbose mode"});
  FORM_CONTROL(forms::CommandButton, Command1,
               {.left = 1920, .top = 3060, .width = 1335, .height = 375, .caption = "Package it!"});
  FORM_CONTROL(forms::CommandButton, Command2,
               {.left = 3360, .top = 3060, .width = 1335, .height = 375, .caption = "Close"});

 private:
  void Form_Load();
  void Option1_Click();
  void Option2_Click();
  void Combo1_Click();
  void Check2_Click();
  void Command1_Click();
  void Command2_Click() { Unload(); }
  void TabStrip1_Click();

  void offerArchivers();
  void askToOpenWebPages();

  FrontEndValues& values_;
  LetsPackagePorts ports_;
  mainfrm* main_ = nullptr;
};

}  // namespace frontend
