// COM on the calling thread for the life of the object (single-threaded
// apartment); a thread where COM already runs keeps it as it was.
#pragma once

#include <objbase.h>

namespace core {

class ComApartmentScope {
 public:
  ComApartmentScope() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartmentScope() {
    if (initialized_) CoUninitialize();
  }
  ComApartmentScope(const ComApartmentScope&) = delete;
  ComApartmentScope& operator=(const ComApartmentScope&) = delete;

 private:
  bool initialized_;
};

}  // namespace core
