#include <windows.h>

#include "core/dialogs/prompts.h"

namespace core {
namespace {

class SystemPrompts final : public Prompts {
 public:
  int messageBox(const MessageBoxRequest& request) override {
    return MessageBoxA(static_cast<HWND>(request.owner), request.text.c_str(),
                       request.caption.c_str(), request.style);
  }
};

}  // namespace

Prompts* systemPrompts() {
  static SystemPrompts instance;
  return &instance;
}

}  // namespace core
