/*
 * Frame and PictureBox are Controls that are also Containers. Both create a window of one shared
 * class whose procedure is innerWindowProc, and store their Container address in its user data so
 * that procedure can find them. A Frame draws an etched border broken by its caption and takes the
 * scale mode of the container it sits in. A PictureBox can show a client edge and loads its design
 * picture when its window is made.
 */
#include "forms/controls.h"

namespace forms {
namespace {

constexpr char kContainerClass[] = "VelmoraContainer";

}  // namespace

Frame::Frame(const ControlArgs& a) : Control(a), caption_(a.design.caption) {}

ScaleMode Frame::scaleMode() const { return container().scaleMode(); }

HWND Frame::createWindow(HWND, const RECT& rect) {
  registerClass(kContainerClass, innerWindowProc);
  HWND h = makeWindow(kContainerClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, rect, caption_);
  // The Container subobject's address is stored because innerWindowProc reads the user data as a
  // Container pointer, and a Control pointer to the same object can differ.
  if (h) SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Container*>(this)));
  return h;
}

void Frame::setCaption(const std::string& caption) {
  caption_ = caption;
  if (hwnd()) InvalidateRect(hwnd(), nullptr, TRUE);
}

void Frame::paintDecoration(HDC dc, const RECT& client) {
  HGDIOBJ old = SelectObject(dc, fontHandle());
  SIZE text{};
  GetTextExtentPoint32A(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text);
  RECT edge = client;
  // The border's top edge runs through the middle of the caption's height.
  edge.top += text.cy / 2;
  DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
  if (!caption_.empty()) {
    // The label area spans 2 pixels on either side of the text drawn at x 10, and is filled with
    // the back color so the border line does not run through the caption.
    RECT label{8, 0, 8 + text.cx + 4, text.cy};
    fillSolid(dc, label, resolvedBackColor());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, toColorRef(Enabled() ? resolvedForeColor() : Color{0x80000011u}));
    TextOutA(dc, 10, 0, caption_.c_str(), static_cast<int>(caption_.size()));
  }
  SelectObject(dc, old);
}

PictureBox::PictureBox(const ControlArgs& a) : Control(a), scaleMode_(a.design.scaleMode) {}

HWND PictureBox::createWindow(HWND, const RECT& rect) {
  registerClass(kContainerClass, innerWindowProc);
  HWND h = makeWindow(kContainerClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT | (design().border ? WS_EX_CLIENTEDGE : 0),
                      rect, {});
  if (h) SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Container*>(this)));
  if (design().picture) Container::setPicture(Picture::load(*design().picture));
  return h;
}

void PictureBox::setPicture(Picture picture) { Container::setPicture(std::move(picture)); }

}  // namespace forms
