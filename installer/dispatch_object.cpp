/*
 * Calls automation objects by member name. `create` or `bind` yields a DispatchObject whose `call`
 * looks up the member's DISPID with GetIDsOfNames and then runs Invoke with arguments packed by
 * VariantArguments. Callers list arguments in the order written, and the packing reverses them.
 * `put` adds the named DISPID_PROPERTYPUT argument that a property write needs. `objectOf` and
 * `textOf` read an object or a text out of a returned VARIANT.
 */
#include "installer/dispatch_object.h"

#include <objbase.h>

#include "core/services/ansi_text.h"
#include "core/services/com_values.h"

namespace installer {

namespace {

// Arguments as the call takes them: in reverse order, texts as BSTRs that the
// arguments own while the variants only point at them.
class VariantArguments {
 public:
  explicit VariantArguments(const std::vector<DispatchArgument>& arguments) : values_(arguments.size()) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      // Invoke expects rgvarg last argument first: with three arguments, the first lands in slot 2
      // and the third in slot 0.
      VARIANT& v = values_[arguments.size() - 1 - i];
      VariantInit(&v);
      if (arguments[i].text) {
        texts_.push_back(core::AnsiToBstr(*arguments[i].text));
        v.vt = VT_BSTR;
        // The variant only borrows the BSTR that texts_ owns, and this class never clears its
        // variants, so each text is freed once, by its owner.
        v.bstrVal = texts_.back().get();
      } else {
        v.vt = VT_I4;
        v.lVal = arguments[i].number;
      }
    }
  }

  // No arguments give a null array with a count of zero.
  VARIANT* data() { return values_.empty() ? nullptr : values_.data(); }
  UINT count() const { return static_cast<UINT>(values_.size()); }

 private:
  std::vector<core::UniqueBstr> texts_;
  std::vector<VARIANT> values_;
};

}  // namespace

DispatchObject DispatchObject::create(const char* progId) {
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(core::AnsiToWide(progId).c_str(), &clsid))) return {};
  core::ComPtr<IDispatch> object;
  // Either an in-process or an out-of-process server is accepted; a failure resolving the ProgID
  // or creating the object yields an empty object.
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                              reinterpret_cast<void**>(object.ReleaseAndGetAddressOf()))))
    return {};
  return DispatchObject(std::move(object));
}

DispatchObject DispatchObject::bind(const std::string& moniker) {
  core::ComPtr<IDispatch> object;
  if (FAILED(CoGetObject(core::AnsiToWide(moniker).c_str(), nullptr, IID_IDispatch,
                         reinterpret_cast<void**>(object.ReleaseAndGetAddressOf()))))
    return {};
  return DispatchObject(std::move(object));
}

bool DispatchObject::call(const char* member, const std::vector<DispatchArgument>& arguments,
                          core::UniqueVariant* result, WORD kind) {
  // An empty object, from a failed create or bind, makes every call fail.
  if (object_.Get() == nullptr) return false;
  std::wstring name = core::AnsiToWide(member);
  LPOLESTR names[] = {name.data()};
  DISPID id = 0;
  if (FAILED(object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return false;
  VariantArguments values(arguments);
  // The named-argument array stays empty unless this is a property write.
  DISPPARAMS parameters{values.data(), nullptr, values.count(), 0};
  DISPID named = DISPID_PROPERTYPUT;
  if (kind == DISPATCH_PROPERTYPUT) {
    parameters.rgdispidNamedArgs = &named;
    parameters.cNamedArgs = 1;
  }
  return SUCCEEDED(object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters,
                                   result != nullptr ? result->put() : nullptr, nullptr, nullptr));
}

bool DispatchObject::put(const char* member, const DispatchArgument& value) {
  return call(member, {value}, nullptr, DISPATCH_PROPERTYPUT);
}

DispatchObject objectOf(const VARIANT& result) {
  if (result.vt != VT_DISPATCH || result.pdispVal == nullptr) return {};
  return DispatchObject(core::ComPtr<IDispatch>(result.pdispVal));
}

std::string textOf(const VARIANT& result) {
  if (result.vt != VT_BSTR || result.bstrVal == nullptr) return {};
  return core::WideToAnsi(result.bstrVal);
}

}  // namespace installer
