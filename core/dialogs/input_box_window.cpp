/*
 * Shows a modal one-line prompt whose dialog template is built in memory. TemplateBuilder writes a
 * header and four items: prompt text, OK, Cancel and an edit box. showInputBox runs the dialog
 * with a stack InputBoxState as its init parameter. On WM_INITDIALOG, inputBoxProc keeps that
 * pointer in DWLP_USER, sets the title and prompt, and on OK copies the edit text into the state
 * before ending the dialog.
 */
#include "core/dialogs/input_box_window.h"

#include <windows.h>

#include <vector>

namespace core {
namespace {

constexpr int kPromptId = 100;
constexpr int kEditId = 101;

struct InputBoxState {
  // These refer to the caller's strings; the state lives only for one showInputBox call.
  const std::string& prompt;
  const std::string& title;
  std::string answer;
};

// An in-memory dialog template: no resource file needed in every program.
class TemplateBuilder {
 public:
  void header(DWORD style, WORD items, short cx, short cy) {
    add(LOWORD(style));
    add(HIWORD(style));
    add(0);
    add(0);  // extended style
    add(items);
    add(0);
    add(0);
    add(cx);
    add(cy);
    add(0);  // no menu
    add(0);  // standard class
    add(0);  // title, set when the window opens
    add(8);  // font size, DS_SETFONT
    for (const wchar_t* c = L"MS Shell Dlg"; *c != 0; ++c) add(*c);
    add(0);
  }
  void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom) {
    // The header is 26 words and each item 13, so the first item needs no padding and every later
    // item gets one padding word.
    if (words_.size() % 2 != 0) add(0);  // items start on a DWORD boundary
    style |= WS_CHILD | WS_VISIBLE;
    add(LOWORD(style));
    add(HIWORD(style));
    add(0);
    add(0);
    add(x);
    add(y);
    add(cx);
    add(cy);
    add(id);
    // 0xFFFF marks the next word as a predefined class atom instead of a class name.
    add(0xFFFF);
    add(classAtom);
    add(0);  // empty text
    add(0);  // no creation data
  }
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void add(int word) { words_.push_back(static_cast<WORD>(word)); }
  std::vector<WORD> words_;
};

constexpr WORD kButtonAtom = 0x0080, kEditAtom = 0x0081, kStaticAtom = 0x0082;

INT_PTR CALLBACK inputBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages that arrive before WM_INITDIALOG find DWLP_USER still zero, so state is null; only
  // WM_COMMAND, which comes later, uses it.
  auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      state = reinterpret_cast<InputBoxState*>(lParam);
      SetWindowTextA(dialog, state->title.c_str());
      SetDlgItemTextA(dialog, kPromptId, state->prompt.c_str());
      SetFocus(GetDlgItem(dialog, kEditId));
      return FALSE;  // the focus was set here
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // Text longer than 1023 characters is cut to fit the buffer with its NUL.
        char text[1024] = {};
        GetDlgItemTextA(dialog, kEditId, text, sizeof text);
        state->answer = text;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

std::string showInputBox(const std::string& prompt, const std::string& title) {
  TemplateBuilder dialog;
  // The item count 4 must match the four item calls below. Sizes and positions are in dialog
  // units.
  dialog.header(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 4, 240, 80);
  dialog.item(SS_LEFT, 7, 7, 170, 40, kPromptId, kStaticAtom);
  dialog.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 183, 7, 50, 14, IDOK, kButtonAtom);
  dialog.item(BS_PUSHBUTTON | WS_TABSTOP, 183, 25, 50, 14, IDCANCEL, kButtonAtom);
  dialog.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 58, 226, 13, kEditId, kEditAtom);
  InputBoxState state{prompt, title, {}};
  // The result is ignored; after a cancel the answer stays empty as it was initialized.
  DialogBoxIndirectParamA(GetModuleHandleA(nullptr), dialog.get(), GetActiveWindow(), inputBoxProc,
                          reinterpret_cast<LPARAM>(&state));
  return state.answer;
}

}  // namespace core
