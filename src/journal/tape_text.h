// The tape as text: the saved file, the clipboard block, the CLI's rows and the printed page's lines. The
// rows are Latin-1 like the display; every text here is UTF-8.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/tape_rows.h"

namespace torvane {

// The heading box's text while the user has written nothing of their own; never saved nor printed.
inline constexpr std::string_view kTapeHeadingPlaceholder = "Company name or project name (optional)";

std::string TapeTextUtf8(std::string_view latin1);

// Whether a heading is the user's own (not empty once trimmed, not the placeholder).
bool IsOwnHeading(std::string_view headingUtf8);

// The saved file: the heading and an empty line when it is the user's own, then one line per row (each of
// the four cells followed by a tab), then the empty row that receives the next line. Every line ends with
// lineEnd ("\r\n" in a saved file, "\n" for the CLI).
std::string TapeFileText(const TapeRows& rows, std::string_view headingUtf8, std::string_view lineEnd);

// The grid's selected block (rows top..bottom, columns left..right, inclusive; row rows.size() is the empty
// receiving row): cells separated by tabs, rows by carriage returns.
std::string TapeCopyText(const TapeRows& rows, std::size_t top, std::size_t left, std::size_t bottom,
                         std::size_t right);

// A cell of the grid: the row's four texts in UTF-8; the empty receiving row past the last.
std::string TapeCell(const TapeRows& rows, std::size_t row, std::size_t column);

// Words joined into lines no wider than maxWidth as measured by width; a word wider than the limit stands
// on a line of its own. Line breaks in the text start new lines.
std::vector<std::string> WrapWords(std::string_view text, double maxWidth,
                                   const std::function<double(std::string_view)>& width);

// What a printed tape holds, page by page: the printing header on the top of every page and the footer at
// its bottom when they are not empty, the heading (wrapped) and an empty line on the first page, then the
// rows with the empty receiving row, rowsPerPage to a page.
struct PrintedPage {
    std::string header;
    std::vector<std::string> headingLines;       // first page only; the last line is the empty line after it
    std::vector<std::vector<std::string>> rows;  // four cells each
    std::string footer;
};
std::vector<PrintedPage> PrintedPages(const TapeRows& rows, const std::vector<std::string>& heading,
                                      std::string_view header, std::string_view footer,
                                      std::size_t rowsPerFirstPage, std::size_t rowsPerPage);

}  // namespace torvane
