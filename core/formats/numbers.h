// Numbers in the project files: the printed form " 1 " that writers use, and
// the conversions by which the front end and the installer read them back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// A space, the decimal digits and a space: " 1 ".
std::string printedNumber(long long value);

// The value of a decimal number with optional sign, fraction and exponent,
// surrounded by any spaces or tabs; nothing when the text is no such number.
std::optional<double> parseNumber(std::string_view text);

// The installer's reading: spaces ignored, empty or not a number counts as 0.
double numericValue(std::string_view text);

// A flag is on only at the value 1; 0, 2 and non-numbers are off.
bool isOn(std::string_view text);

// A check box holds 0 (cleared), 1 (ticked) or 2 (grey).
enum class FlagRounding { integerPart, nearest };

// The check-box state a line converts to: the integer part (towards minus
// infinity) or the nearest integer (halves to even); nothing when the line is
// no number or the result is no check-box state.
std::optional<int> checkState(std::string_view text, FlagRounding rounding);

// Rounds to `decimals` places, a value exactly halfway going to the even neighbour.
double roundHalfEven(double value, int decimals);

// The value rounded to `decimals` places as the user's locale writes it plainly:
// no thousands separator, no trailing zeros, `decimalSeparator` before the
// fraction ("2.5", "1,25", "3").
std::string decimalText(double value, int decimals, const std::string& decimalSeparator);

}  // namespace core
