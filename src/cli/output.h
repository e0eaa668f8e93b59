// How torvane-cli prints a display: for a person, or as one JSON object per line.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace torvane::cli {

// Engine texts are Latin-1, one byte a character.
std::string Latin1ToUtf8(std::string_view latin1);
std::string JsonString(std::string_view utf8);

std::string JsonDisplay(std::string_view keyUtf8, const std::array<std::string, 4>& fields);
std::string PlainDisplay(const std::array<std::string, 4>& fields);

}  // namespace torvane::cli
