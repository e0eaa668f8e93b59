/*
 * Turns the tape's Latin-1 rows into UTF-8 text for the saved file, the clipboard block, wrapped
 * lines and printed pages. TapeCell is the only reader of the rows: it converts each cell with
 * TapeTextUtf8 and gives empty text for row rows.size(), so the file, copy and page builders all
 * emit the empty receiving row by asking for that index. The heading is written only when
 * IsOwnHeading accepts it.
 */
#include "journal/tape_text.h"

#include <algorithm>

#include "journal/tape_strings.h"

namespace torvane {

std::string TapeTextUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (char ch : latin1) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            out += ch;
        } else {
            // Each Latin-1 byte is the code point of the same value, so a byte of 0x80 or more
            // becomes two bytes; 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

bool IsOwnHeading(std::string_view headingUtf8) {
    const std::string trimmed = tape::Trim(headingUtf8);
    return !trimmed.empty() && trimmed != kTapeHeadingPlaceholder;
}

std::string TapeCell(const TapeRows& rows, std::size_t row, std::size_t column) {
    // Row rows.size() (the receiving row) and any column past the fourth read as empty text, not
    // as an error.
    if (row >= rows.size() || column >= 4) return {};
    return TapeTextUtf8(rows.Cell(row, column));
}

std::string TapeFileText(const TapeRows& rows, std::string_view headingUtf8, std::string_view lineEnd) {
    std::string out;
    out.reserve(rows.size() * 24);
    if (IsOwnHeading(headingUtf8)) {
        out.append(headingUtf8);
        out.append(lineEnd);
        out.append(lineEnd);
    }
    // The bound is inclusive so the receiving row is written too, as four tabs and lineEnd.
    for (std::size_t row = 0; row <= rows.size(); ++row) {
        for (std::size_t column = 0; column < 4; ++column) {
            out += TapeCell(rows, row, column);
            out += '\t';
        }
        out.append(lineEnd);
    }
    return out;
}

std::string TapeCopyText(const TapeRows& rows, std::size_t top, std::size_t left, std::size_t bottom,
                         std::size_t right) {
    std::string out;
    // Rows are clamped to the receiving row and columns to the fourth; a top below the clamped
    // bottom gives empty text.
    bottom = std::min(bottom, rows.size());
    right = std::min<std::size_t>(right, 3);
    for (std::size_t row = top; row <= bottom; ++row) {
        // Carriage returns go between rows only, so the block has no trailing one.
        if (row != top) out += '\r';
        for (std::size_t column = left; column <= right; ++column) {
            if (column != left) out += '\t';
            out += TapeCell(rows, row, column);
        }
    }
    return out;
}

std::vector<std::string> WrapWords(std::string_view text, double maxWidth,
                                   const std::function<double(std::string_view)>& width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The inclusive bound makes empty text give one empty line, and a text ending in '\n' ends
    // with an empty line.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        std::string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string_view word = paragraph.substr(at, space - at);
            at = space + 1;
            // Runs of spaces yield empty words, which are skipped.
            if (word.empty()) continue;
            const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
            // The first word of a line is taken whatever its width, so an over-wide word never
            // waits for an empty line.
            if (line.empty() || width(joined) <= maxWidth) {
                line = joined;
            } else {
                lines.push_back(line);
                line = std::string(word);
            }
        }
        // An empty paragraph still pushes its empty line, keeping blank lines.
        lines.push_back(line);
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

std::vector<PrintedPage> PrintedPages(const TapeRows& rows, const std::vector<std::string>& heading,
                                      std::string_view header, std::string_view footer,
                                      std::size_t rowsPerFirstPage, std::size_t rowsPerPage) {
    std::vector<PrintedPage> pages;
    // A zero would never advance the row; it is treated as one.
    rowsPerPage = std::max<std::size_t>(rowsPerPage, 1);
    std::size_t row = 0;
    const std::size_t total = rows.size() + 1;  // the empty receiving row is printed too
    while (row < total || pages.empty()) {
        PrintedPage page;
        page.header = std::string(header);
        page.footer = std::string(footer);
        std::size_t capacity = rowsPerPage;
        if (pages.empty()) {
            page.headingLines = heading;
            if (!heading.empty()) page.headingLines.emplace_back();
            capacity = std::max<std::size_t>(rowsPerFirstPage, 1);
        }
        // With 10 rows, a first page of 5 and 8 per page, the 11 printed rows fill pages of 5 and
        // 6.
        for (std::size_t n = 0; n < capacity && row < total; ++n, ++row) {
            std::vector<std::string> cells;
            for (std::size_t column = 0; column < 4; ++column) cells.push_back(TapeCell(rows, row, column));
            page.rows.push_back(std::move(cells));
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace torvane
