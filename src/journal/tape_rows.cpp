#include "journal/tape_rows.h"

#include <algorithm>
#include <cstring>

namespace torvane {

TapeRows& TapeRows::operator=(const TapeRows& other) {
    if (this == &other) return *this;
    clear();
    for (std::size_t i = 0; i < other.size(); ++i) {
        Append(other.Cell(i, 0), other.Cell(i, 1), other.Cell(i, 2), other.Cell(i, 3));
    }
    return *this;
}

char* TapeRows::Reserve(std::size_t n) {
    if (!text_.empty() && used_ + n <= text_[block_].capacity) return text_[block_].chars.get() + used_;
    // The next block, or a new one; a row longer than a block has one of its own size.
    std::size_t next = text_.empty() ? 0 : block_ + 1;
    while (next < text_.size() && text_[next].capacity < n)
        text_.erase(text_.begin() + static_cast<long>(next));
    if (next == text_.size()) {
        // A short tape takes little room: the blocks double in size up to their full size.
        const std::size_t capacity = std::max(n, std::min(kTextBlock, kFirstTextBlock << text_.size()));
        text_.push_back({std::make_unique_for_overwrite<char[]>(capacity), capacity});
    }
    block_ = next;
    used_ = 0;
    return text_[block_].chars.get();
}

void TapeRows::Append(std::string_view value, std::string_view label, std::string_view op,
                      std::string_view note) {
    const std::array<std::string_view, 4> cells{value, label, op, note};
    std::size_t total = 0;
    for (std::string_view cell : cells) total += cell.size();
    char* text = Reserve(total);
    Entry entry{text, {}};
    for (std::size_t i = 0; i < 4; ++i) {
        // The cells come from the writer's own texts, never from this store's blocks.
        if (!cells[i].empty()) std::memcpy(text, cells[i].data(), cells[i].size());
        text += cells[i].size();
        entry.size[i] = static_cast<std::uint16_t>(cells[i].size());
    }
    used_ += total;
    if (size_ == entries_.size() * kEntriesPerBlock) {
        entries_.push_back(std::make_unique_for_overwrite<Entry[]>(kEntriesPerBlock));
    }
    entries_[size_ / kEntriesPerBlock][size_ % kEntriesPerBlock] = entry;
    ++size_;
}

void TapeRows::ReplaceLast(std::string_view value, std::string_view label, std::string_view op,
                           std::string_view note) {
    // The new texts are gathered first: they may be the last row's own cells.
    std::string& joined = replacing_;
    joined.assign(value).append(label).append(op).append(note);
    const Entry& last = At(size_ - 1);
    // The last row's text is the last text written: its room is given back before the row is written again.
    const std::size_t total = std::size_t{last.size[0]} + last.size[1] + last.size[2] + last.size[3];
    if (total <= used_ && last.text == text_[block_].chars.get() + used_ - total) used_ -= total;
    --size_;
    const std::string_view all = joined;
    Append(all.substr(0, value.size()), all.substr(value.size(), label.size()),
           all.substr(value.size() + label.size(), op.size()),
           all.substr(value.size() + label.size() + op.size()));
}

void TapeRows::clear() {
    size_ = 0;
    block_ = 0;
    used_ = 0;
    if (text_.size() > kKeptTextBlocks) text_.resize(kKeptTextBlocks);
    const std::size_t keptEntries = kKeptTextBlocks * kTextBlock / 32 / kEntriesPerBlock;
    if (entries_.size() > keptEntries) entries_.resize(keptEntries);
}

}  // namespace torvane
