// What the image controls of one form share: which of them holds the hover capture,
// the set of registered controls, and the GDI+ token they lend their images.
#pragma once

#include <cstdint>
#include <vector>

namespace imaging {

class cCrossComm;

// What every image control answers to the shared state.
class ICrossComm {
 public:
  virtual ~ICrossComm() = default;
  virtual cCrossComm* CrossTalkClass() = 0;
  virtual void ReleaseMouseCapture() = 0;
};

// A control's identity: a 32-bit value unique per live control that turns back into it.
std::int32_t NewIdentity(ICrossComm& control);
void DropIdentity(std::int32_t identity);
ICrossComm* ObjectFromIdentity(std::int32_t identity);

class cCrossComm {
 public:
  // Tells the previous holder to let go (synchronously) before the new one is stored.
  void CapturedControl(std::int32_t ucPointer);
  std::int32_t CapturedControl() const { return capturedControl; }
  std::intptr_t gdiToken() const { return sharedGdiToken; }
  void AddRef(std::int32_t ucPointer);
  void RemoveRef(std::int32_t ucPointer);
  // Starts GDI+ once per program under the top-level window of containerHwnd (an HWND)
  // and arranges its shutdown when that window goes.
  void ManageGDIToken(void* containerHwnd);

  std::int32_t registeredCount() const { return count; }
  std::int32_t capacity() const { return static_cast<std::int32_t>(registeredControls.size()); }
  // The registered identities in ascending order.
  std::vector<std::int32_t> registered() const {
    return {registeredControls.begin(), registeredControls.begin() + count};
  }

 private:
  struct Position {
    bool found = false;
    std::int32_t index = 0;  // 0-based; the insertion point when not found
  };
  Position FindIdentity(std::int32_t id) const;

  std::vector<std::int32_t> registeredControls;  // its size is the capacity
  std::int32_t count = 0;
  std::intptr_t sharedGdiToken = 0;  // 0 none, -1 guarded by another object, else the token
  std::int32_t capturedControl = 0;
};

}  // namespace imaging
