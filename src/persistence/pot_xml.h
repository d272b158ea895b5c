#pragma once
// The pot record's XML text. Other tools read and write the same text, so the
// writer reproduces their layout byte for byte:
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <DzbanekSave xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
//     <history_updated>false</history_updated>
//     <glinka_id>11</glinka_id>
//     ...
//     <historia_farby />
//     ...
//   </DzbanekSave>
//
// Two spaces per level, "\n" line breaks, no trailing line break, one element
// per field in field order, absent fields left out, empty lists and arrays as
// self-closing elements with a space before "/>", 7-bit ASCII ("?" for any
// other character).
//
// The reader is tolerant: children in any order, unknown elements ignored,
// missing elements keep the record's defaults (no `version` means version 0),
// any whitespace, a byte-order mark or other bytes before the first "<".
#include "persistence/pot_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace glz {

std::string toXml(const DzbanekSave& record);

// Nothing when the text is not a pot record (not XML, another root element, a
// value that is not a number or boolean, a number out of float/int range).
// Never throws.
std::optional<DzbanekSave> fromXml(std::string_view text);

// Float text as the other tools write it: the shortest digits that read back as
// the same 32-bit float, "." as decimal point, and the exponent form "1E-05" /
// "1.5E+20" when the decimal exponent is below -4 or past max(digits, 7).
// -0 is "-0"; infinities and NaN are "INF", "-INF", "NaN".
std::string formatRecordFloat(float value);

// Reads what formatRecordFloat writes and what other writers produce: optional
// sign, plain decimals (".5", "5.", "0.1"), "e" or "E" exponents, surrounding
// whitespace, "INF", "-INF", "NaN". Values too large for a float are refused;
// values too small for one read as zero.
std::optional<float> parseRecordFloat(std::string_view text);

}  // namespace glz
