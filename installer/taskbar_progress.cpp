#include "installer/taskbar_progress.h"

#include <shobjidl.h>

namespace installer {

ITaskBarList3::ITaskBarList3() {
  ::ITaskbarList3* list = nullptr;
  if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                              reinterpret_cast<void**>(&list))))
    return;
  if (FAILED(list->HrInit())) {
    list->Release();
    return;
  }
  list_ = list;
}

ITaskBarList3::~ITaskBarList3() {
  if (list_ != nullptr) list_->Release();
}

HRESULT ITaskBarList3::SetProgressState(HWND window, int flags) {
  if (list_ == nullptr) return E_NOINTERFACE;
  return list_->SetProgressState(window, static_cast<TBPFLAG>(flags));
}

HRESULT ITaskBarList3::SetProgressValue(HWND window, unsigned long completed, unsigned long total) {
  if (list_ == nullptr) return E_NOINTERFACE;
  return list_->SetProgressValue(window, completed, total);
}

}  // namespace installer
