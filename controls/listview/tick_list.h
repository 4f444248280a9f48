// The list view as the packs windows use it: a one-column report list of items
// with tick boxes, no column header and no border.
#pragma once

#include "controls/listview/ctl_list_view.h"

namespace core {

void setUpTickList(ctlListView& list);

}  // namespace core
