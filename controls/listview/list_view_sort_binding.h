// The binding that lets the list view call a comparison routine of one list
// view control as a plain sort callback. Two bindings exist, numbers 0 and 1.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace core {

class ctlListView;
using CompareRoutine = int (ctlListView::*)(LPARAM, LPARAM, LPARAM);

// Binding a number again replaces its earlier target. A missing routine or a
// number other than 0 or 1 is shown in an error box and gives no callback.
PFNLVCOMPARE cb_Callback(ctlListView& owner, CompareRoutine routine, int bindingNumber);

}  // namespace core
