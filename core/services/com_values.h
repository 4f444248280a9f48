// Owners for the values that COM calls take and hand back, beside ComPtr for
// interfaces: a BSTR freed with SysFreeString and a VARIANT cleared with VariantClear.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string_view>

#include "core/services/ansi_text.h"
#include "core/services/handles.h"

namespace core {

struct BstrTraits {
  using Handle = BSTR;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { SysFreeString(h); }
};

using UniqueBstr = UniqueHandle<BstrTraits>;

// The text in the ANSI code page as a new BSTR.
inline UniqueBstr AnsiToBstr(std::string_view text) { return UniqueBstr(SysAllocString(AnsiToWide(text).c_str())); }

// A VARIANT that clears itself: a text or a number to pass in, or an empty one
// for a call to fill.
class UniqueVariant {
 public:
  UniqueVariant() { VariantInit(&value_); }
  explicit UniqueVariant(std::string_view text) : UniqueVariant() {
    value_.vt = VT_BSTR;
    value_.bstrVal = AnsiToBstr(text).release();
  }
  explicit UniqueVariant(long number) : UniqueVariant() {
    value_.vt = VT_I4;
    value_.lVal = number;
  }
  ~UniqueVariant() { VariantClear(&value_); }
  UniqueVariant(const UniqueVariant&) = delete;
  UniqueVariant& operator=(const UniqueVariant&) = delete;

  const VARIANT& get() const { return value_; }
  VARIANT& get() { return value_; }
  // Cleared, for a call that writes its result here.
  VARIANT* put() {
    VariantClear(&value_);
    return &value_;
  }

 private:
  VARIANT value_;
};

}  // namespace core
