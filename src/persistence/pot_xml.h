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
//
// The writer is pot_xml_writer.cpp, the float text pot_xml_float.cpp, the
// readers pot_xml_fast_reader.cpp and pot_xml_tolerant_reader.cpp (their
// shared rules in pot_xml_reader.h); fromXml tries the fast one first.
#include "persistence/pot_record.h"
#include "persistence/pot_xml_float.h"

#include <optional>
#include <string>
#include <string_view>

namespace glz {

std::string toXml(const DzbanekSave& record);

// Nothing when the text is not a pot record (not XML, another root element, a
// value that is not a number or boolean, a number out of float/int range).
// Never throws.
std::optional<DzbanekSave> fromXml(std::string_view text);

}  // namespace glz
