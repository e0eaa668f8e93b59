// The rows of the expanded tape and the store that holds them.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// One line of the tape, Latin-1 like the display: value (right-aligned), label, operator (right-aligned)
// and note.
struct TapeRow {
    std::string value;
    std::string label;
    std::string op;
    std::string note;

    bool operator==(const TapeRow&) const = default;
};

// The rows, their texts packed one after another in blocks of a fixed size: a row once written never moves,
// appending to a long tape copies nothing, and a row takes little more room than its text. A row is read as a
// TapeRow (a copy) or cell by cell.
class TapeRows {
  public:
    class Iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TapeRow;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TapeRow;

        Iterator() = default;
        Iterator(const TapeRows* rows, std::size_t at) : rows_(rows), at_(at) {}

        TapeRow operator*() const { return (*rows_)[at_]; }
        TapeRow operator[](difference_type n) const { return (*rows_)[Offset(n)]; }
        Iterator& operator++() { return *this += 1; }
        Iterator operator++(int) {
            Iterator was = *this;
            ++*this;
            return was;
        }
        Iterator& operator--() { return *this -= 1; }
        Iterator operator--(int) {
            Iterator was = *this;
            --*this;
            return was;
        }
        Iterator& operator+=(difference_type n) {
            at_ = Offset(n);
            return *this;
        }
        Iterator& operator-=(difference_type n) { return *this += -n; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.at_ <=> b.at_; }

      private:
        std::size_t Offset(difference_type n) const {
            return static_cast<std::size_t>(static_cast<difference_type>(at_) + n);
        }

        const TapeRows* rows_ = nullptr;
        std::size_t at_ = 0;
    };
    using value_type = TapeRow;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = TapeRow;
    using const_reference = TapeRow;
    using iterator = Iterator;
    using const_iterator = Iterator;

    TapeRows() = default;
    TapeRows(std::initializer_list<TapeRow> rows) {
        for (const TapeRow& row : rows) push_back(row);
    }
    TapeRows(const TapeRows& other) { *this = other; }
    TapeRows& operator=(const TapeRows& other);
    TapeRows(TapeRows&&) noexcept = default;
    TapeRows& operator=(TapeRows&&) noexcept = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // A cell of a row: 0 value, 1 label, 2 operator, 3 note. The view holds until the row is replaced or the
    // rows are cleared.
    std::string_view Cell(std::size_t row, std::size_t column) const {
        const Entry& e = At(row);
        std::size_t from = 0;
        for (std::size_t i = 0; i < column; ++i) from += e.size[i];
        return {e.text + from, e.size[column]};
    }
    TapeRow operator[](std::size_t row) const {
        return {std::string(Cell(row, 0)), std::string(Cell(row, 1)), std::string(Cell(row, 2)),
                std::string(Cell(row, 3))};
    }
    TapeRow front() const { return (*this)[0]; }
    TapeRow back() const { return (*this)[size_ - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size_}; }

    // A row added at the end.
    void Append(std::string_view value, std::string_view label, std::string_view op, std::string_view note);
    void push_back(const TapeRow& row) { Append(row.value, row.label, row.op, row.note); }
    // The last row written again with other texts (the texts may be the last row's own cells).
    void ReplaceLast(std::string_view value, std::string_view label, std::string_view op,
                     std::string_view note);
    // No rows. The first blocks stay for the rows written next; a very long tape's further blocks are freed.
    void clear();

    friend bool operator==(const TapeRows& a, const TapeRows& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (std::size_t column = 0; column < 4; ++column) {
                if (a.Cell(i, column) != b.Cell(i, column)) return false;
            }
        }
        return true;
    }

  private:
    // Where a row's texts are: the four cells one after another.
    struct Entry {
        const char* text;
        std::array<std::uint16_t, 4> size;
    };
    static constexpr std::size_t kEntriesPerBlock = 256;
    static constexpr std::size_t kFirstTextBlock = 1024;
    static constexpr std::size_t kTextBlock = 16384;
    static constexpr std::size_t kKeptTextBlocks = 16;

    const Entry& At(std::size_t row) const {
        return entries_[row / kEntriesPerBlock][row % kEntriesPerBlock];
    }
    // Room for n characters at the end of the text blocks.
    char* Reserve(std::size_t n);

    std::vector<std::unique_ptr<Entry[]>> entries_;
    struct TextBlock {
        std::unique_ptr<char[]> chars;
        std::size_t capacity = 0;
    };
    std::vector<TextBlock> text_;
    std::size_t block_ = 0;  // the text block being filled, and how much of it is used
    std::size_t used_ = 0;
    std::size_t size_ = 0;
    std::string replacing_;  // the texts of a row written again, gathered
};

}  // namespace torvane
