/*
 * A process-wide table turns identities back into controls, and each cCrossComm keeps the
 * identities registered with it in an ascending array with spare slots, along with the current
 * capture holder. NewIdentity enters a control in the table. ObjectFromIdentity finds it again
 * when CapturedControl must tell the old holder to let go.
 */
#include "imaging/control/cross_comm.h"

#include <map>

namespace imaging {
namespace {

struct IdentityTable {
  std::map<std::int32_t, ICrossComm*> controls;
  std::int32_t next = 0x10;
};

IdentityTable& identities() {
  static IdentityTable table;
  return table;
}

}  // namespace

// The counter steps by 0x10 from 0x10, so the first identity is 0x20. It wraps from 0x3FFFFFF0
// back to 0x10 and skips values still in use.
std::int32_t NewIdentity(ICrossComm& control) {
  auto& table = identities();
  // Positive, non-zero and unused, so that the negation names a different timer.
  do {
    table.next = table.next >= 0x3FFFFFF0 ? 0x10 : table.next + 0x10;
  } while (table.controls.count(table.next) != 0);
  table.controls[table.next] = &control;
  return table.next;
}

void DropIdentity(std::int32_t identity) { identities().controls.erase(identity); }

ICrossComm* ObjectFromIdentity(std::int32_t identity) {
  const auto& controls = identities().controls;
  const auto it = controls.find(identity);
  return it == controls.end() ? nullptr : it->second;
}

// Storing the current value again releases nothing, and a holder that is no longer in the table is
// skipped.
void cCrossComm::CapturedControl(std::int32_t ucPointer) {
  if (ucPointer == capturedControl) return;
  if (capturedControl != 0) {
    if (ICrossComm* holder = ObjectFromIdentity(capturedControl)) holder->ReleaseMouseCapture();
  }
  capturedControl = ucPointer;
}

// Needs count > 0. On a miss the last mid gives the insertion point: in 16, 32, 48, id 40 ends at
// mid 2 and gets index 2, while id 60 gets 3.
cCrossComm::Position cCrossComm::FindIdentity(std::int32_t id) const {
  std::int32_t lo = 0;
  std::int32_t hi = count - 1;
  std::int32_t mid = 0;
  while (lo <= hi) {
    mid = lo + (hi - lo) / 2;
    if (registeredControls[mid] == id) return {true, mid};
    if (registeredControls[mid] > id) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return {false, id > registeredControls[mid] ? mid + 1 : mid};
}

// Zero and duplicates are ignored. Storage starts at 6 slots and grows to count + 6 when full.
void cCrossComm::AddRef(std::int32_t ucPointer) {
  if (ucPointer == 0) return;
  if (count == 0) {
    registeredControls.assign(6, 0);
    registeredControls[0] = ucPointer;
    count = 1;
    return;
  }
  const Position at = FindIdentity(ucPointer);
  if (at.found) return;
  if (count + 1 > capacity()) registeredControls.resize(count + 6);
  for (std::int32_t i = count; i > at.index; --i) registeredControls[i] = registeredControls[i - 1];
  registeredControls[at.index] = ucPointer;
  ++count;
}

// Storage shrinks to count once capacity exceeds the old count by more than 4: with 12 slots,
// going from 7 to 6 shrinks it to 6.
void cCrossComm::RemoveRef(std::int32_t ucPointer) {
  if (count > 0) {
    const Position at = FindIdentity(ucPointer);
    if (at.found) {
      if (count == 1) {
        registeredControls.clear();
        count = 0;
      } else {
        for (std::int32_t i = at.index; i < count - 1; ++i) registeredControls[i] = registeredControls[i + 1];
        const std::int32_t oldCount = count--;
        if (capacity() > oldCount + 4) registeredControls.resize(count);
      }
    }
  }
  // The holder is going away, so it is not asked to let go.
  if (capturedControl == ucPointer) capturedControl = 0;
}

}  // namespace imaging
