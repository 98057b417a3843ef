// SPDX-License-Identifier: MIT
// The text rules of dialog data exchange: how DDX_Text reads a number a user typed and
// writes one back. A pure core (no platform calls), tested with plain strings.
//
// Choices:
// - Blanks (spaces and tabs) around the number are allowed; anything else is not: "12a",
//   "1 2", "" and a lone sign are not numbers.
// - Whole numbers are decimal, with an optional sign; a value past the target type's range
//   is rejected, never wrapped. An unsigned target rejects a minus sign (even "-0"): a
//   user who types a negative count gets the message rather than 4294967295.
// - Decimal numbers use '.' whatever the user's locale (as the usual framework does),
//   with an optional exponent; infinities, NaN, hexadecimal forms and values that
//   overflow a double are rejected.
// - Written back, a double keeps 15 significant digits (DBL_DIG) in the shortest of
//   fixed and exponent notation, so that a value read and written again is stable.
#pragma once

#include <cstdint>
#include <string>

namespace afx_ddx {

// A whole number in [minValue, maxValue]; false when the text is not one or is outside.
bool ParseSigned(const wchar_t* text, std::int64_t minValue, std::int64_t maxValue, std::int64_t& value);
bool ParseUnsigned(const wchar_t* text, std::uint64_t maxValue, std::uint64_t& value);
// A finite decimal number.
bool ParseDouble(const wchar_t* text, double& value);

std::wstring FormatDouble(double value);

}  // namespace afx_ddx
