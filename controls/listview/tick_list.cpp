/*
 * Sets a list view up as a headerless, borderless, one-column report list with tick boxes.
 */
#include "controls/listview/tick_list.h"

namespace core {

void setUpTickList(ctlListView& list) {
  list.setCheckboxes(true);
  list.ColumnHeadersAdd(0, "tester", 200);
  list.setHideColumnHeaders(true);
  list.setBorderStyle(0);
  list.setView(1);
}

}  // namespace core
