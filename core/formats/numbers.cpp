#include "core/formats/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace core {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of decimal digits at the start of text.
std::size_t digitRun(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && isDigit(text[n])) ++n;
  return n;
}

}  // namespace

std::string printedNumber(long long value) {
  std::string text(1, ' ');
  text.append(std::to_string(value)).push_back(' ');
  return text;
}

std::optional<double> parseNumber(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);

  // Validate the shape first, so that strtod sees only plain decimal forms
  // (no hexadecimal, "inf" or "nan") and reads the whole text.
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t whole = digitRun(text.substr(at));
  at += whole;
  std::size_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    fraction = digitRun(text.substr(at));
    at += fraction;
  }
  if (whole + fraction == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t exponent = digitRun(text.substr(at));
    if (exponent == 0) return std::nullopt;
    at += exponent;
  }
  if (at != text.size()) return std::nullopt;
  std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

double numericValue(std::string_view text) { return parseNumber(text).value_or(0.0); }

bool isOn(std::string_view text) { return numericValue(text) == 1.0; }

std::optional<int> checkState(std::string_view text, FlagRounding rounding) {
  std::optional<double> value = parseNumber(text);
  if (!value) return std::nullopt;
  // nearbyint rounds halves to the even neighbour in the default mode.
  double whole = rounding == FlagRounding::integerPart ? std::floor(*value) : std::nearbyint(*value);
  if (whole == 0.0 || whole == 1.0 || whole == 2.0) return static_cast<int>(whole);
  return std::nullopt;
}

double roundHalfEven(double value, int decimals) {
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(value * scale) / scale;
}

std::string decimalText(double value, int decimals, const std::string& decimalSeparator) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, roundHalfEven(value, decimals));
  std::string text = buffer;
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text == "-0" ? "0" : text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') {
    text.pop_back();
    return text == "-0" ? "0" : text;
  }
  return text.substr(0, point) + decimalSeparator + text.substr(point + 1);
}

}  // namespace core
