/*
 * Implements the prompt interface with the real Win32 dialogs: message boxes, plain and indirect
 * task dialogs, the open-file dialog, the folder browser and the input box. systemPrompts hands
 * out one program-wide instance. Both task dialog entry points are looked up in comctl32 at run
 * time, so a missing export gives back a default answer and no dialog is shown. Texts arrive as
 * ANSI strings and are converted to wide copies held in WideText objects until the call returns.
 * Message text is first broken so that no single word is wider than half the screen.
 */
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

#include <string>

#include "core/dialogs/folder_dialog_window.h"
#include "core/services/ansi_text.h"
#include "core/services/com_apartment.h"
#include "core/services/handles.h"
#include "core/dialogs/input_box_window.h"
#include "core/dialogs/message_lines.h"
#include "core/dialogs/prompts.h"

namespace core {
namespace {

// Wide copies of the optional texts, alive for the whole call.
class WideText {
 public:
  // An absent text stays absent, so get() yields nullptr rather than a pointer to an empty wide
  // string; a text that is set but empty is still converted and passed.
  explicit WideText(const std::optional<std::string>& text) {
    if (text) value_ = core::AnsiToWide(*text);
  }
  PCWSTR get() const { return value_ ? value_->c_str() : nullptr; }

 private:
  std::optional<std::wstring> value_;
};

// TaskDialog and TaskDialogIndirect exist only in common controls 6; looked up
// at run time so that a program without them still starts and gets 0.
template <class Function>
Function commonControlsFunction(const char* name) {
  // A comctl32 already mapped into the process is used first; the library is only loaded when it
  // is not there yet.
  HMODULE module = GetModuleHandleA("comctl32.dll");
  if (module == nullptr) module = LoadLibraryA("comctl32.dll");
  if (module == nullptr) return nullptr;
  // GetProcAddress gives null for a missing export, and callers then return their default answer.
  // The cast goes through void* to convert between function pointer types.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

TaskDialogAnswer showPlainTaskDialog(const TaskDialogRequest& request) {
  using TaskDialogFunction =
      HRESULT(WINAPI*)(HWND, HINSTANCE, PCWSTR, PCWSTR, PCWSTR, TASKDIALOG_COMMON_BUTTON_FLAGS, PCWSTR, int*);
  auto taskDialog = commonControlsFunction<TaskDialogFunction>("TaskDialog");
  TaskDialogAnswer answer;
  if (taskDialog == nullptr) return answer;
  // The wide copies live until return, so the pointers handed to the modal TaskDialog call stay
  // valid while it runs.
  WideText title(request.windowTitle), instruction(request.mainInstruction), content(request.content);
  taskDialog(static_cast<HWND>(request.owner), nullptr, title.get(), instruction.get(), content.get(),
             request.commonButtons, MAKEINTRESOURCEW(request.mainIcon), &answer.button);
  return answer;
}

TaskDialogAnswer showIndirectTaskDialog(const TaskDialogRequest& request) {
  using IndirectFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
  auto indirect = commonControlsFunction<IndirectFunction>("TaskDialogIndirect");
  TaskDialogAnswer answer;
  if (indirect == nullptr) return answer;

  WideText title(request.windowTitle), instruction(request.mainInstruction), content(request.content),
      verification(request.verificationText), expanded(request.expandedInformation),
      expandedControl(request.expandedControlText), collapsedControl(request.collapsedControlText);
  // All wide button texts are built first, so later pushes cannot move a buffer whose c_str() is
  // already stored in a TASKDIALOG_BUTTON.
  std::vector<std::wstring> buttonTexts;
  for (const TaskDialogButton& button : request.buttons) buttonTexts.push_back(core::AnsiToWide(button.text));
  std::vector<TASKDIALOG_BUTTON> buttons;
  for (size_t i = 0; i < request.buttons.size(); ++i) {
    buttons.push_back({request.buttons[i].id, buttonTexts[i].c_str()});
  }

  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = static_cast<HWND>(request.owner);
  config.dwCommonButtons = request.commonButtons;
  config.pszWindowTitle = title.get();
  config.pszMainIcon = MAKEINTRESOURCEW(request.mainIcon);
  config.pszMainInstruction = instruction.get();
  config.pszContent = content.get();
  config.cButtons = static_cast<UINT>(buttons.size());
  // No custom buttons means a null list with a count of 0.
  config.pButtons = buttons.empty() ? nullptr : buttons.data();
  config.nDefaultButton = request.defaultButton;
  config.pszVerificationText = verification.get();
  config.pszExpandedInformation = expanded.get();
  config.pszExpandedControlText = expandedControl.get();
  config.pszCollapsedControlText = collapsedControl.get();
  config.pszFooterIcon = MAKEINTRESOURCEW(request.footerIcon);

  // The platform reports the verification box as a BOOL; it reaches the answer as 1 or 0.
  BOOL checked = FALSE;
  indirect(&config, &answer.button, &answer.radio, &checked);
  answer.verification = checked ? 1 : 0;
  return answer;
}

// Empty texts become null, so the open dialog applies its own defaults for the start folder and
// the default extension.
const char* textOrNone(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

// A message box grows as wide as its longest word: words wider than half the screen (a long path)
// are broken into lines in the box's own font, so the box stays on the screen.
std::string messageFittingTheScreen(const std::string& text) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  // If the system metrics cannot be read, the text is shown unbroken.
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return text;
  // The measuring font is the message box's own font, selected into the screen's DC, so measured
  // widths match what the box will draw.
  const core::UniqueFont font(CreateFontIndirectA(&metrics.lfMessageFont));
  const core::WindowDc screen(nullptr);
  const core::SelectedObject selected(screen.get(), font.get());
  // The limit is half the screen width: on a 1920-pixel screen, any piece wider than 960 pixels is
  // broken. The lambda measures each piece in pixels.
  return breakLongWords(text, GetSystemMetrics(SM_CXSCREEN) / 2, [&](std::string_view word) {
    SIZE size{};
    GetTextExtentPoint32A(screen.get(), word.data(), static_cast<int>(word.size()), &size);
    return static_cast<int>(size.cx);
  });
}

class SystemPrompts final : public Prompts {
 public:
  int messageBox(const MessageBoxRequest& request) override {
    const std::string text = messageFittingTheScreen(request.text);
    // The broken text is shown with the caller's caption and style; MessageBoxA's result, the
    // pressed button's identifier, is returned unchanged.
    return MessageBoxA(static_cast<HWND>(request.owner), text.c_str(), request.caption.c_str(), request.style);
  }

  TaskDialogAnswer taskDialog(const TaskDialogRequest& request) override {
    return request.indirect ? showIndirectTaskDialog(request) : showPlainTaskDialog(request);
  }

  OpenFileAnswer openFile(const OpenFileRequest& request) override {
    char file[MAX_PATH] = {};
    // At most MAX_PATH-1 characters are copied, so the zero-filled last byte stays a terminator
    // even for a long seed.
    request.fileBuffer.copy(file, sizeof file - 1);
    OPENFILENAMEA record{};
    // The older 4.00 record size is used, so the newer trailing fields of OPENFILENAMEA are not
    // read.
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    record.hInstance = GetModuleHandleA(nullptr);
    record.lpstrFilter = request.filter.c_str();
    record.nFilterIndex = request.filterIndex;
    record.lpstrFile = file;
    record.nMaxFile = sizeof file;
    record.lpstrInitialDir = textOrNone(request.initialDir);
    record.lpstrTitle = request.title.c_str();
    record.Flags = request.flags;
    record.lpstrDefExt = textOrNone(request.defaultExt);
    GetOpenFileNameA(&record);
    // All 260 bytes of the buffer are returned, padding included, together with the filter index
    // the dialog ended on; callers can then preselect that filter next time.
    return {std::string(file, sizeof file), record.nFilterIndex};
  }

  std::string browseForFolder(const FolderDialogRequest& request) override {
    // SHBrowseForFolder needs COM on the calling thread.
    core::ComApartmentScope com;
    BROWSEINFOA info{};
    info.hwndOwner = static_cast<HWND>(request.owner);
    info.lpszTitle = request.title.c_str();
    info.ulFlags = request.flags;
    info.lpfn = BrowseCallbackProc;
    const core::UniqueCoTaskMem<PIDLIST_ABSOLUTE> item(SHBrowseForFolderA(&info));
    // A cancelled dialog returns no item, which gives an empty path.
    if (!item) return {};
    char path[MAX_PATH] = {};
    // The path buffer starts zeroed, so an item with no file-system path leaves the result empty.
    SHGetPathFromIDListA(item.get(), path);
    return path;
  }

  std::string inputBox(const InputBoxRequest& request) override { return showInputBox(request.prompt, request.title); }
};

}  // namespace

// One instance for the whole program, built on the first call; C++ initialises a function-local
// static once, even with concurrent callers.
Prompts* systemPrompts() {
  static SystemPrompts instance;
  return &instance;
}

}  // namespace core
