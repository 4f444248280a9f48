// The font description that the list view control hands out as its Font: a
// host that changes one of its properties sees the list take the change at once.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace core {

class ListViewFont {
 public:
  const std::string& Name() const { return name_; }
  void setName(std::string name) { change(name_, std::move(name)); }
  double Size() const { return size_; }
  void setSize(double size) { change(size_, size); }
  bool Bold() const { return bold_; }
  void setBold(bool bold) { change(bold_, bold); }
  bool Italic() const { return italic_; }
  void setItalic(bool italic) { change(italic_, italic); }
  bool Underline() const { return underline_; }
  void setUnderline(bool underline) { change(underline_, underline); }
  bool Strikethrough() const { return strikethrough_; }
  void setStrikethrough(bool strikethrough) { change(strikethrough_, strikethrough); }
  int Charset() const { return charset_; }
  void setCharset(int charset) { change(charset_, charset); }

  // The one control that holds this font is told of every change.
  void onChange(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  template <class T>
  void change(T& field, T value) {
    field = std::move(value);
    if (listener_) listener_();
  }

  std::string name_ = "MS Sans Serif";
  double size_ = 8.25;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  bool strikethrough_ = false;
  int charset_ = 0;
  std::function<void()> listener_;
};

}  // namespace core
