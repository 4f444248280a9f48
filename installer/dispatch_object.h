// Late-bound calls on automation objects (the script host's shell, its shortcuts,
// WMI objects) by member name, for the objects that come with no typed header.
#pragma once

#include <oaidl.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/services/com_ptr.h"
#include "core/services/com_values.h"

namespace installer {

// One argument of a call: text or a 32-bit integer.
struct DispatchArgument {
  std::optional<std::string> text;
  long number = 0;
};

class DispatchObject {
 public:
  DispatchObject() = default;
  explicit DispatchObject(core::ComPtr<IDispatch> object) : object_(std::move(object)) {}

  // An object of the registered class ("WScript.Shell"); empty when it cannot be made.
  static DispatchObject create(const char* progId);
  // The object a moniker names ("winmgmts:..."); empty when it cannot be bound.
  static DispatchObject bind(const std::string& moniker);

  explicit operator bool() const { return object_.Get() != nullptr; }

  // Calls a method or reads a property; the result in `result` when given.
  bool call(const char* member, const std::vector<DispatchArgument>& arguments, core::UniqueVariant* result,
            WORD kind = DISPATCH_METHOD | DISPATCH_PROPERTYGET);
  bool put(const char* member, const DispatchArgument& value);

 private:
  core::ComPtr<IDispatch> object_;
};

// The object held by a result, with a reference of its own.
DispatchObject objectOf(const VARIANT& result);
// The text held by a result; empty when it holds none.
std::string textOf(const VARIANT& result);

}  // namespace installer
