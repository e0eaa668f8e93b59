// The rows of the expanded tape and the store that holds them.
#pragma once

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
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

// The rows in blocks of a fixed number: a row once written never moves, so appending to a long tape copies
// nothing, and a row cleared away keeps its cells' storage for the row written next in its place.
class TapeRows {
  public:
    static constexpr std::size_t kBlockRows = 512;

    template <bool Const>
    class Iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TapeRow;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const TapeRow*, TapeRow*>;
        using reference = std::conditional_t<Const, const TapeRow&, TapeRow&>;
        using Rows = std::conditional_t<Const, const TapeRows, TapeRows>;

        Iterator() = default;
        Iterator(Rows* rows, std::size_t at) : rows_(rows), at_(at) {}
        operator Iterator<true>() const { return {rows_, at_}; }

        reference operator*() const { return (*rows_)[at_]; }
        pointer operator->() const { return &(*rows_)[at_]; }
        reference operator[](difference_type n) const { return (*rows_)[Offset(n)]; }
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

        Rows* rows_ = nullptr;
        std::size_t at_ = 0;
    };
    using value_type = TapeRow;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = TapeRow&;
    using const_reference = const TapeRow&;
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    TapeRows() = default;
    TapeRows(std::initializer_list<TapeRow> rows) {
        for (const TapeRow& row : rows) push_back(row);
    }
    TapeRows(const TapeRows& other) {
        for (const TapeRow& row : other) push_back(row);
    }
    TapeRows& operator=(const TapeRows& other) {
        if (this != &other) {
            clear();
            for (const TapeRow& row : other) push_back(row);
        }
        return *this;
    }
    TapeRows(TapeRows&&) noexcept = default;
    TapeRows& operator=(TapeRows&&) noexcept = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const TapeRow& operator[](std::size_t i) const { return blocks_[i / kBlockRows][i % kBlockRows]; }
    TapeRow& operator[](std::size_t i) { return blocks_[i / kBlockRows][i % kBlockRows]; }
    const TapeRow& front() const { return (*this)[0]; }
    const TapeRow& back() const { return (*this)[size_ - 1]; }
    TapeRow& back() { return (*this)[size_ - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }

    // A new row at the end with four empty cells, whose storage may be a cleared row's.
    TapeRow& emplace_back() {
        if (size_ == blocks_.size() * kBlockRows) blocks_.push_back(std::make_unique<TapeRow[]>(kBlockRows));
        TapeRow& row = (*this)[size_++];
        row.value.clear();
        row.label.clear();
        row.op.clear();
        row.note.clear();
        return row;
    }
    void push_back(const TapeRow& row) { emplace_back() = row; }

    // No rows. The first blocks stay for the rows written next; a very long tape's further blocks are freed.
    void clear() {
        size_ = 0;
        if (blocks_.size() > kKeptBlocks) blocks_.resize(kKeptBlocks);
    }

    friend bool operator==(const TapeRows& a, const TapeRows& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i])) return false;
        }
        return true;
    }

  private:
    static constexpr std::size_t kKeptBlocks = 32;

    std::vector<std::unique_ptr<TapeRow[]>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace torvane
