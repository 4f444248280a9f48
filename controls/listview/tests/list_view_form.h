// A form holding one list view as the optional-packs windows set it up, an
// event recorder, and synthesised clicks and keys on the list.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "controls/listview/ctl_list_view.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "tests/support/test_session.h"

namespace core::test {

class RecordedEvents : public ListViewEvents {
 public:
  std::vector<std::string> log;
  std::vector<std::string> notifications;

  void Click() override { log.push_back("Click"); }
  void DblClick() override { log.push_back("DblClick"); }
  void ItemClick(int& item) override { log.push_back("ItemClick(" + std::to_string(item) + ")"); }
  void ItemCheck(int& item) override { log.push_back("ItemCheck(" + std::to_string(item) + ")"); }
  void ColumnClick(int& column) override { log.push_back("ColumnClick(" + std::to_string(column) + ")"); }
  void KeyDown(int& key, int& shift) override { log.push_back(keyText("KeyDown", key, shift)); }
  void KeyPress(int& key) override { log.push_back("KeyPress(" + std::to_string(key) + ")"); }
  void KeyUp(int& key, int& shift) override { log.push_back(keyText("KeyUp", key, shift)); }
  void MouseDown(int& button, int&, float&, float&) override { log.push_back(mouse("MouseDown", button)); }
  void MouseUp(int& button, int&, float&, float&) override { log.push_back(mouse("MouseUp", button)); }
  void MouseEnter() override { log.push_back("MouseEnter"); }
  void MouseLeave() override { log.push_back("MouseLeave"); }
  void Resize() override { log.push_back("Resize"); }
  void WindowProcNotify(int code, std::string& name) override {
    notifications.push_back(std::to_string(code) + " " + name);
  }
  // The log without the events a test does not look at.
  std::vector<std::string> without(const std::vector<std::string>& names) const;

 private:
  static std::string keyText(const char* event, int key, int shift) {
    return std::string(event) + "(" + std::to_string(key) + "," + std::to_string(shift) + ")";
  }
  static std::string mouse(const char* event, int button) {
    return std::string(event) + "(" + std::to_string(button) + ")";
  }
};

class PacksForm : public forms::Form {
 public:
  PacksForm();
  FORM_CONTROL(ctlListView, List1, {.left = 120, .top = 120, .width = 4000, .height = 2400});
  FORM_CONTROL(forms::CommandButton, Command1, {.left = 120, .top = 2700, .width = 1200, .height = 375});
  std::vector<int> checkedByName;  // List1_ItemCheck, as a host window binds it
  int clicksByName = 0;
  std::vector<int> keysUpByName;
  void List1_ItemCheck(int item) { checkedByName.push_back(item); }
  void List1_Click() { ++clicksByName; }
  void List1_KeyUp(int& KeyCode, int) { keysUpByName.push_back(KeyCode); }

  // Checkboxes, one hidden-header column, report view, then the items.
  void fill(const std::vector<std::string>& items, bool checkboxes = true);
};

// Moves the cursor over the point (list client pixels) and clicks it: the
// release is queued first, because the list waits for it inside the press.
void clickAt(ctlListView& list, POINT point, UINT down = WM_LBUTTONDOWN);
POINT labelCentre(ctlListView& list, int item);
POINT checkBoxCentre(ctlListView& list, int item);
void pressKey(ctlListView& list, WPARAM key);
std::vector<std::string> itemTexts(ctlListView& list);

}  // namespace core::test
