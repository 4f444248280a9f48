// The owner of a COM interface reference: the platform's own ComPtr, under the
// project's name, so every COM pointer is held the same way.
#pragma once

#include <wrl/client.h>

namespace core {

template <class T>
using ComPtr = Microsoft::WRL::ComPtr<T>;

}  // namespace core
