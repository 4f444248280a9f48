// Every event of the list view control with its full argument list. A host
// that needs more than the form's named handlers attach a sink of this kind.
#pragma once

#include <string>

namespace core {

// Arguments passed by reference may be changed by the host; the control reads
// back only Cancel of the label-edit events.
class ListViewEvents {
 public:
  virtual ~ListViewEvents() = default;
  virtual void Click() {}
  virtual void DblClick() {}
  virtual void ItemClick(int& /*item*/) {}
  virtual void ItemCheck(int& /*item*/) {}
  virtual void ColumnClick(int& /*column*/) {}
  virtual void ColumnRightClick(int& /*column*/) {}
  virtual void KeyDown(int& /*KeyCode*/, int& /*Shift*/) {}
  virtual void KeyPress(int& /*KeyAscii*/) {}
  virtual void KeyUp(int& /*KeyCode*/, int& /*Shift*/) {}
  virtual void MouseDown(int& /*Button*/, int& /*Shift*/, float& /*X*/, float& /*Y*/) {}
  virtual void MouseMove(int& /*Button*/, int& /*Shift*/, float& /*X*/, float& /*Y*/) {}
  virtual void MouseUp(int& /*Button*/, int& /*Shift*/, float& /*X*/, float& /*Y*/) {}
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void BeforeLabelEdit(int& /*Cancel*/) {}
  virtual void AfterLabelEdit(int& /*Cancel*/, std::string& /*NewString*/) {}
  virtual void Resize() {}
  virtual void WindowProcNotify(int /*code*/, std::string& /*name*/) {}
};

}  // namespace core
