// What forms, frames and picture boxes share: they hold controls, paint the
// windowless ones, route the mouse to them and pass child notifications on.
#pragma once

#include <windows.h>

#include <vector>

#include "forms/control_design.h"
#include "forms/events.h"
#include "forms/picture.h"

namespace forms {

class Control;
class Form;

class Container {
 public:
  virtual ~Container() = default;

  virtual HWND containerWindow() const = 0;
  virtual ScaleMode scaleMode() const = 0;
  virtual Form& owningForm() = 0;

  int toPx(double units) const;
  double toUnits(int pixels) const;

  void addChild(Control& control) { children_.push_back(&control); }
  void clearChildren() { children_.clear(); }
  const std::vector<Control*>& children() const { return children_; }
  // Moves a windowless child to the front (position 0) or back of the paint order.
  void reorder(Control& control, int position);

  const Picture& picture() const { return picture_; }
  void setPicture(Picture picture);

 protected:
  // Handles the messages every container answers the same way.
  bool containerMessage(HWND, UINT, WPARAM, LPARAM, LRESULT& result);
  virtual void paintBackground(HDC dc, const RECT& client);
  virtual void paintDecoration(HDC, const RECT&) {}
  virtual Color containerBackColor() const = 0;
  virtual HFONT containerFont() const = 0;
  // The container's own events (Form_MouseDown, Picture1_Click).
  virtual void raiseOwn(Event event, EventArgs args) = 0;
  static void registerClass(const char* name, WNDPROC proc);
  // The window procedure of frames and picture boxes.
  static LRESULT CALLBACK innerWindowProc(HWND, UINT, WPARAM, LPARAM);

 private:
  Control* windowlessAt(POINT pixel) const;
  void routeMouse(UINT message, WPARAM keys, POINT pixel);
  static Control* controlOf(HWND child);

  std::vector<Control*> children_;
  Picture picture_;
  Control* pressed_ = nullptr;
  bool ownPressed_ = false;
};

}  // namespace forms
