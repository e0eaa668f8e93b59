// The expanded tape: the rows the journal writes from each key and the display it produced. One object per
// engine; the front ends show, save, print and copy its rows.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "journal/tape_journal.h"
#include "journal/tape_rows.h"
#include "journal/tape_strings.h"

namespace torvane {

class ExpandedTape final : public TapeJournal {
  public:
    void BeforeKey(const Calc& calc, int code, std::string_view legend, bool journalFirst) override;
    void AfterKey(const Calc& calc, int code, bool journalFirst) override;
    void ResetJournal() override;
    void PastingChanged(bool pasting) override { pasting_ = pasting; }
    void TapeFormatLoaded(const TapeFormat& format) override { format_ = format; }

    // The rows written since the tape was last cleared, oldest first.
    const TapeRows& Rows() const { return rows_; }
    const TapeFormat& Format() const { return format_; }

    // Clear Tape: no rows.
    void Clear();
    // The reset command of the picture window: one empty row marks where the calculator was reset.
    void AddSeparatorRow();

    // Called after the rows changed, with the index of the first row that changed or was added (rows
    // before it are as they were). A row once written changes only by an operator correction of the last
    // row; Clear reports 0.
    void SetChangedHandler(std::function<void(std::size_t)> handler) { changed_ = std::move(handler); }

    // Called with every operator text the journal goes on with ("+", "\xF7", "=", ...), Latin-1: the
    // bench's developer record.
    void SetOperatorHandler(std::function<void(std::string_view)> handler) { operator_ = std::move(handler); }

  private:
    // What the journal knows of the key being pressed, from before its cycle. Its texts keep their storage
    // from key to key.
    struct KeyContext {
        int code = -1;
        bool second = false;
        bool prefixed = false;  // Store or Rcl was pending
        bool store = false;
        std::string keyText;
        std::string_view signPrefix;
        std::string_view rawMark;
        bool pendingBefore = false;  // an arithmetic operation was pending
        bool operandBefore = false;  // an operand was in the display since that operation
        std::string valueBefore;
        std::string labelBefore;

        void Reset();
    };

    void JournalKey(const Calc& c, std::string_view keyText);
    void WriteOperator(const Calc& c, std::string_view k);
    void AddTapeRow(const Calc& c, int code, const tape::Joined& value, const tape::Joined& label,
                    std::string_view op, std::string_view note);
    std::string_view LastOperator() const;  // of the last row; there is one
    void SetLastOperator(std::string_view op);
    void Changed(std::size_t first);

    TapeRows rows_;
    TapeFormat format_;
    KeyContext key_;
    // The row writer's working texts: a row's four cells are built here, then copied into the row.
    std::string value_;
    std::string label_;
    std::string op_;
    std::string note_;
    std::string scratch_;  // a joined or cleaned text handed to the writer
    std::string word_;     // the key's word in the key journal
    bool pasting_ = false;
    int previousCode_ = -1;  // the key before this one, and whether Conv came before it
    bool previousSecond_ = false;
    bool lastRowIsResult_ = false;   // the last row holds a finished value with no operator yet
    bool lastRowIsOperand_ = false;  // the last row is an operand a function key gave
    std::function<void(std::size_t)> changed_;
    std::function<void(std::string_view)> operator_;
};

}  // namespace torvane
