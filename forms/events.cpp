/*
 * Maps each event to its name and back through one table, and splits a handler's name at its last
 * underscore into the owner's name and the event; both lookups scan the table in order.
 */
#include "forms/events.h"

#include <array>
#include <utility>

namespace forms {
namespace {

constexpr std::array<std::pair<Event, const char*>, 24> kNames = {{
    {Event::Click, "Click"},           {Event::DblClick, "DblClick"},
    {Event::Change, "Change"},         {Event::GotFocus, "GotFocus"},
    {Event::LostFocus, "LostFocus"},   {Event::KeyDown, "KeyDown"},
    {Event::KeyUp, "KeyUp"},           {Event::KeyPress, "KeyPress"},
    {Event::MouseDown, "MouseDown"},   {Event::MouseMove, "MouseMove"},
    {Event::MouseUp, "MouseUp"},       {Event::Scroll, "Scroll"},
    {Event::Timer, "Timer"},           {Event::ItemCheck, "ItemCheck"},
    {Event::Initialize, "Initialize"}, {Event::Load, "Load"},
    {Event::Activate, "Activate"},     {Event::Deactivate, "Deactivate"},
    {Event::Resize, "Resize"},         {Event::QueryUnload, "QueryUnload"},
    {Event::Unload, "Unload"},         {Event::MouseEnter, "MouseEnter"},
    {Event::MouseExit, "MouseExit"},   {Event::FadeTerminated, "FadeTerminated"},
}};

}  // namespace

const char* eventName(Event event) {
  for (const auto& [e, name] : kNames) {
    if (e == event) return name;
  }
  // An event absent from the table gets an empty name.
  return "";
}

std::optional<Event> eventFromName(std::string_view name) {
  for (const auto& [e, n] : kNames) {
    // The match is exact, so case must agree.
    if (name == n) return e;
  }
  return std::nullopt;
}

std::optional<HandlerName> parseHandlerName(std::string_view name) {
  // Example: "Text_1_Change" cuts at index 6, giving owner "Text_1" and event Change; "_Click" is
  // rejected for having no owner, and "Foo_" because no event has an empty name.
  const auto cut = name.rfind('_');
  if (cut == std::string_view::npos || cut == 0) return std::nullopt;
  const auto event = eventFromName(name.substr(cut + 1));
  if (!event) return std::nullopt;
  return HandlerName{std::string(name.substr(0, cut)), *event};
}

}  // namespace forms
