// The text the copy command puts on the clipboard, built from the display fields.
#pragma once

#include <string>
#include <string_view>

namespace torvane {

// Main field as shown, "-" in front when the label ends with the display's "_" minus sign, one space,
// then the fraction field with "//" read as "/" and its spaces removed.
std::string CopyText(std::string_view label, std::string_view main, std::string_view fraction);

}  // namespace torvane
