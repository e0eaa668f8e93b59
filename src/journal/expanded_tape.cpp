// The tape decisions of a key press, the key journal and the row writer.
#include "journal/expanded_tape.h"

#include <array>

#include "journal/tape_strings.h"
#include "journal/tape_value.h"
#include "journal/tape_words.h"
#include "numeric/keys.h"

namespace torvane {
namespace {

using namespace tape;
using namespace std::string_view_literals;

// Row codes: what kind of line the writer is handed.
enum RowCode {
    kRowOperator = 6,
    kRowMemoryPending = 8,
    kRowFunction = 9,
    kRowResult = 14,
    kRowFunctionPending = 16,
    kRowSeparator = 18,
    kRowOneOperand = 21,
    kRowStoredValue = 32,
    kRowDrillStep = 38,
    kRowSignChange = 39,
};

constexpr std::int16_t kNoKey = 255;
constexpr char kTimes = '\xD7';
constexpr char kDivide = '\xF7';

const std::string& Field(const Calc& c, int i) {
    return c.gasDisplayField[static_cast<std::size_t>(i)];
}

// The value of a row: the main field, a space and the fraction field.
Joined DisplayValue(const Calc& c) {
    return {Field(c, 1), " ", Field(c, 2)};
}

// The label of a row: the label field, a space and the indicator line, and a word after them.
Joined DisplayLabel(const Calc& c, std::string_view word = {}) {
    return {Field(c, 0), " ", Field(c, 3), word};
}

// The operation stack's top slot, when it holds an arithmetic operation still waiting for its operand.
const Register* PendingSlot(const Calc& c) {
    if (c.giStackTop < 0) return nullptr;
    const Register& top = c.reg(eRegChain + 1 + c.giStackTop);
    return (top.flags2 & kOperatorMask) < 4 ? &top : nullptr;
}

// The unit word of a pending operand, for a memory key's row.
std::string_view UnitWord(int unit) {
    switch (unit) {
        case 4:
        case 32:
        case 36:
            return " inch";
        case 8:
        case 24:
            return " feet";
        case 12:
            return " mm";
        case 16:
            return " cm";
        case 20:
            return " m";
        case 28:
            return " feet inch";
        case 40:
            return " ton";
        case 41:
            return " lbs";
        case 44:
            return " met ton";
        case 45:
            return " kg";
        case 47:
            return " gram";
        case 48:
            return " dms";
        default:
            return "";
    }
}

bool IsArithmetic(std::string_view k) {
    return k == "+" || k == "-" || k == std::string_view(&kTimes, 1) || k == std::string_view(&kDivide, 1);
}

bool IsArithmeticKey(int lastKey) {
    return lastKey == keys::kKeyPlus || lastKey == keys::kKeyMinus || lastKey == keys::kKeyTimes ||
           lastKey == keys::kKeyDivide;
}

}  // namespace

void ExpandedTape::KeyContext::Reset() {
    code = -1;
    second = prefixed = store = false;
    keyText.clear();
    signPrefix = {};
    rawMark = {};
    pendingBefore = operandBefore = false;
    valueBefore.clear();
    labelBefore.clear();
}

void ExpandedTape::BeforeKey(const Calc& c, int code, std::string_view legend, bool journalFirst) {
    key_.Reset();
    key_.code = code;
    key_.second = HasKeyFlag(c, kKeySecond);
    key_.store = HasKeyFlag(c, kKeyStore);
    const bool rcl = HasKeyFlag(c, kKeyRcl);
    key_.prefixed = key_.store || rcl;

    // The key's text: its legend, with the keys that write no row of their own made empty.
    std::string& text = key_.keyText;
    text.assign(legend);
    if ((code == keys::kKeyInch || code == keys::kKeyThousandths) && !key_.second) text.clear();
    if (code == keys::kKeyConv || code == keys::kKeyFractionBar || code == keys::kKeyOff ||
        code == keys::kKeyTimeout) {
        text.clear();
    }
    if (key_.second && code == keys::kKeyMinus) text = " +/-";
    if (code == keys::kKeyMm) text = " \\";
    if (rcl) text += " RCL";
    if (key_.store) text += " STORE";

    key_.pendingBefore = PendingSlot(c) != nullptr;
    key_.operandBefore = HasKeyFlag(c, kKeyOperand) || c.gbEntering;
    // The operand a memory key or a store may finish (see AfterKey).
    if (code == keys::kKeyMPlus || key_.store) {
        DisplayValue(c).AssignTo(key_.valueBefore);
        DisplayLabel(c).AssignTo(key_.labelBefore);
    }
    if (key_.prefixed) return;

    // One-operand keys write their operand before the key runs.
    std::string_view word;
    if (key_.second) {
        if (code == keys::kKeyPercent) word = " SQUARED";
        if (code == keys::kKeyBackspace) word = " SQRT";
        if (code == keys::kKeyDivide) word = " 1/x";
        // Deg<>DMS of a typed number: the number before its conversion.
        if (code == keys::kKeyPoint && c.gbEntering) word = " ";
    } else {
        if (code == keys::kKeyThousandths && c.gbEntering) word = " /1000\"";
        if (code == keys::kKeyPercent) word = "%";
    }
    // The display's minus in the label, and the mark of a value typed as a fraction that is kept as typed:
    // only the operand rows of these keys write them.
    if (!word.empty() || code == keys::kKeyBackspace || code == keys::kKeyThousandths) {
        const std::string& label = Field(c, 0);
        const std::string_view main = TrimView(Field(c, 1));
        if (Contains(label, "_") && !Contains(label, "-")) key_.signPrefix = "- ";
        const auto point = main.find(c.gcDecimalSeparator);
        if (c.gtEntry.gbEntryBar || (point != std::string_view::npos && point + 1 != main.size() &&
                                     !TrimView(Field(c, 2)).empty() && !Contains(label, "/"))) {
            key_.rawMark = "^";
        }
    }
    if (!word.empty()) {
        DisplayValue(c).AssignTo(scratch_);
        AddTapeRow(c, kRowOneOperand, {key_.signPrefix, TrimView(scratch_), key_.rawMark},
                   DisplayLabel(c, word), "=", "");
    }

    if (journalFirst && code != keys::kKeyStore && code != keys::kKeyRcl) JournalKey(c, key_.keyText);
}

void ExpandedTape::AfterKey(const Calc& c, int code, bool journalFirst) {
    // A memory key or a store that finished a pending operation: its operand goes on the tape first, so
    // that the record holds every number keyed.
    const bool finishes =
        code == keys::kKeyMPlus || (key_.store && code >= keys::kKey1 && code <= keys::kKey9);
    if (finishes && key_.pendingBefore && key_.operandBefore && PendingSlot(c) == nullptr &&
        TrimView(Field(c, 1)) != "Error") {
        Replace(key_.labelBefore, "STORE", "");
        Replace(key_.labelBefore, "RCL", "");
        AddTapeRow(c, kRowOperator, key_.valueBefore, key_.labelBefore, "=", "");
    }

    if (key_.prefixed) {
        if (code == keys::kKeyPoint) {
            constexpr std::array<const char*, 3> kTotals{" & TTL", " & AVG", " & CNT"};
            key_.keyText = key_.store ? " & M+" : kTotals[c.giKeyRepeatCount % 3];
        }
        const std::size_t before = rows_.size();
        JournalKey(c, key_.keyText);
        // A recalled operand of a pending operation: the operator key joins its row.
        if (!key_.store && key_.pendingBefore && rows_.size() > before) lastRowIsOperand_ = true;
    } else if (!journalFirst) {
        if (code != keys::kKeyConv) key_.keyText.assign(" &").append(Field(c, 0));
        if (code < keys::kKey1 || code > keys::kKey9) {
            if (code == keys::kKeyTimes && key_.second) {
                AddTapeRow(c, kRowSeparator, "", "", "", "");  // All Clear
            } else {
                JournalKey(c, key_.keyText);
            }
        }
    }

    // Rows after the key.
    // A sign changed while typing is carried by the operand's own row.
    if (code == keys::kKeyMinus && Contains(key_.keyText, "+/-") && !c.gbEntering) {
        AddTapeRow(c, kRowSignChange, DisplayValue(c), DisplayLabel(c, " +/-"), "", "");
    }
    if (c.gixLastKey == keys::kKeyEquals && code != keys::kKeyStore && code != keys::kKeyConv) {
        // A unit key after "=" converts the result: its row is marked.
        const bool conversion = code != keys::kKeyEquals;
        if (code != keys::kKeyThousandths || key_.second) {
            AddTapeRow(c, kRowResult, DisplayValue(c), DisplayLabel(c), "", conversion ? "conv" : "");
        }
    }
    if (c.gixFunctionMode == FunctionMode::DrillShown &&
        (code == keys::kKeyPlus || code == keys::kKeyMinus)) {
        AddTapeRow(c, kRowDrillStep, DisplayValue(c), DisplayLabel(c), "", "");
    }
    if (code == keys::kKeyPoint && !c.gbEntering) {
        AddTapeRow(c, kRowResult, DisplayValue(c), DisplayLabel(c), "", key_.second ? "conv" : "");
    }
    if ((code == keys::kKeyBackspace || code == keys::kKeyThousandths) && !c.gbEntering) {
        AddTapeRow(c, kRowOneOperand, {key_.signPrefix, Field(c, 1), " ", Field(c, 2), key_.rawMark},
                   DisplayLabel(c), "", "");
    }
    // The alpha choice: each letter shown is a row of its own.
    if (c.gixFunctionMode == FunctionMode::Alpha && !c.gbEntering) {
        AddTapeRow(c, kRowFunction, TrimView(Field(c, 1)), "ALPHA", "", "");
    }
    previousCode_ = code;
    previousSecond_ = key_.second;
}

void ExpandedTape::JournalKey(const Calc& c, std::string_view keyText) {
    if (keyText == "On/&C") return;
    // A key after Store or Rcl: the label names the key.
    std::string_view note;
    for (std::string_view prefix : {"RCL", "STORE"}) {
        if (EndsWith(keyText, prefix)) {
            keyText = Field(c, 0);
            note = prefix;
            break;
        }
    }
    if ((note.empty() && !Contains(keyText, "&")) || c.gbPreferenceMode) return;
    word_.assign(keyText);
    std::erase(word_, '&');
    TrimInPlace(word_);
    const std::string_view k = word_;
    const std::string_view separator(&c.gcDecimalSeparator, 1);
    const bool isOperator = k == "+" || k == "-" || k == "*" || k == "/" || k == "sqrt" || k == "=";

    if (!isOperator && c.gixLastKey != kNoKey) {
        if (IsPlainNumber(k, c.gcDecimalSeparator)) {
            if (c.gixLastKey == keys::kKeyDrillSize) {
                AddTapeRow(c, kRowStoredValue, DisplayValue(c), DisplayLabel(c), "", note);
            }
            return;
        }
        if (const Register* pending = PendingSlot(c)) {
            if (k == "M+" || k == "M-") {
                std::string fraction = ReplaceAll(ReplaceAll(Field(c, 2), " ", ""), "//", "/");
                std::string value = ReplaceAll(Trim(Field(c, 1)), separator, ".");
                if (c.gtEntry.gbEntryBar) value = "^ " + value;
                AddTapeRow(c, kRowMemoryPending, {value, " ", fraction}, UnitWord(pending->flags & kUnitMask),
                           k, note);
            } else if (!k.empty() && k != separator) {
                AddTapeRow(c, kRowFunctionPending, Field(c, 1), DisplayLabel(c), k, note);
                lastRowIsOperand_ = true;
            }
            return;
        }
        if (c.gixLastKey != keys::kKey0) {
            if (EqualsLower(k, "inch") || k == separator || c.gbEntering) return;
            AddTapeRow(c, kRowFunction, DisplayValue(c), DisplayLabel(c), k, note);
        } else if (!c.gbEntering) {
            AddTapeRow(c, kRowFunction, DisplayValue(c), DisplayLabel(c), "", note);
        }
        return;
    }
    WriteOperator(c, k);
}

void ExpandedTape::WriteOperator(const Calc& c, std::string_view k) {
    if (k == "/") k = std::string_view(&kDivide, 1);
    if (k == "*") k = std::string_view(&kTimes, 1);
    const int lastKey = c.gixLastKey;
    const bool review = c.gbTapeReview;
    const bool afterEquals = lastKey == keys::kKeyEquals;
    // After Conv the operator keys are +/-, pi, 1/x and AC: no operator to correct.
    const bool afterOperator = IsArithmeticKey(lastKey) && !(lastKey == previousCode_ && previousSecond_);

    // + and - step a drill size or an alpha letter: no operator of the tape.
    const FunctionMode mode = c.gixFunctionMode;
    if ((k == "+" || k == "-") && (mode == FunctionMode::DrillLookup || mode == FunctionMode::DrillShown ||
                                   mode == FunctionMode::Alpha)) {
        return;
    }
    // A second operator replaces the first; an operator after a finished value is that value's operator.
    if (lastKey == kNoKey || (k == "=" && (review || afterEquals)) || (IsArithmetic(k) && afterOperator)) {
        const bool keep =
            afterEquals || (review && (lastKey == keys::kKeyPlus || lastKey == keys::kKeyMinus));
        if (!keep) SetLastOperator(k);
        if (lastKey == kNoKey || afterOperator) return;
    }
    if (operator_) operator_(k);
    if (!IsArithmetic(k) && k != "=") return;
    if (c.gixFunctionMode == FunctionMode::Alpha || lastKey == keys::kKeyDrillSize) return;
    // An operand recalled or computed by a function key already has its row: the operator joins it, and
    // the function's name moves to the label.
    if (lastRowIsOperand_ && !c.gbEntering && !rows_.empty()) {
        const std::size_t last = rows_.size() - 1;
        scratch_.assign(rows_.Cell(last, 1)).append(" ").append(rows_.Cell(last, 2));
        rows_.ReplaceLast(rows_.Cell(last, 0), TrimView(scratch_), k, rows_.Cell(last, 3));
        lastRowIsOperand_ = false;
        Changed(last);
        return;
    }
    if (lastRowIsResult_ && !c.gbEntering && !rows_.empty() && LastOperator().empty()) {
        SetLastOperator(k);
        lastRowIsResult_ = false;
        return;
    }
    if (c.gixFunctionMode == FunctionMode::Alpha || lastKey == keys::kKeyDrillSize || afterEquals) return;
    AddTapeRow(c, kRowOperator, DisplayValue(c), DisplayLabel(c), k, "");
}

std::string_view ExpandedTape::LastOperator() const {
    return rows_.Cell(rows_.size() - 1, 2);
}

void ExpandedTape::SetLastOperator(std::string_view op) {
    if (rows_.empty()) return;
    const std::size_t last = rows_.size() - 1;
    rows_.ReplaceLast(rows_.Cell(last, 0), rows_.Cell(last, 1), op, rows_.Cell(last, 3));
    Changed(last);
}

void ExpandedTape::AddTapeRow(const Calc& c, int code, const Joined& valueText, const Joined& labelText,
                              std::string_view opText, std::string_view noteText) {
    // Filters: nothing while off, pasting, in preference mode, for error, test and build displays.
    if (!c.gbCalculatorOn || pasting_ || c.gbPreferenceMode || opText == "000I") return;
    // The cells are built in the writer's own texts, whose storage stays from row to row.
    std::string& value = value_;
    std::string& label = label_;
    std::string& op = op_;
    std::string& note = note_;
    valueText.AssignTo(value);
    labelText.AssignTo(label);
    // What the label and the value hold, learnt in one scan of each: a word whose characters a text does not
    // all hold is not in it, and a pass that changes characters the text lacks is skipped.
    HeldChars labelChars(label);
    const HeldChars valueChars(value);
    // Nothing for the build and test displays either: told by the label field, which starts the label.
    const std::string& labelField = Field(c, 0);
    if ((labelChars.MayHold("BLD") && Contains(labelField, "BLD")) ||
        (labelChars.Has('8') && Contains(labelField, "8888")) ||
        (labelChars.MayHold("1_0") && Contains(labelField, "1_01"))) {
        return;
    }
    op.assign(opText);
    note.assign(noteText);
    // A blank label stays blank through every rule below: most rows have one, and skip the label's rules.
    if (labelChars.OnlySpaces()) label.clear();
    // The label as the filters below see it. They look for words without spaces, which its runs of spaces,
    // collapsed or not, cannot change: the trimmed label does.
    const std::string_view trimmedLabel = TrimView(label);
    if (code == kRowResult && (c.gbTapeReview || trimmedLabel == "ALPHA")) return;
    if ((labelChars.MayHold("STD") && Contains(label, "STD")) || op == "STD"sv || op == "CONST"sv ||
        (valueChars.MayHold("8/") && TrimView(value) == "88/88")) {
        return;
    }
    if (EqualsLower(TrimView(op), "off(z)") || EqualsLower(trimmedLabel, "off(z)") ||
        EqualsLower(op, "1/1000\" (u)")) {
        return;
    }
    if ((labelChars.MayHold("ERO") && ContainsUpper(label, "ERROR")) ||
        (valueChars.MayHold("ERO") && ContainsUpper(value, "ERROR"))) {
        return;
    }
    if (code == kRowOperator && trimmedLabel == "ALPHA") return;
    if (trimmedLabel == "RCL") return;
    if (StartsWith(trimmedLabel, "SIZE") && op != "THRED"sv) return;

    CleanLabelWords(label, op, code == kRowFunction,
                    code == kRowFunction && c.gixLastKey == keys::kKeyDrillSize, labelChars);
    if (op == "DMS"sv || op == "\xB0"sv) return;

    CleanValueText(value, valueChars);  // the value is as scanned
    CleanLabelMarks(label, value, labelChars);
    // The operator and note are short and mostly plain; an empty note has nothing to clean.
    CollapseSpacesInPlace(op);
    UpperInPlace(op);
    if (!note.empty()) CollapseSpacesInPlace(note);
    if (code == kRowSeparator) value.clear(), label.clear(), op.clear(), note.clear();

    // A result after repeated "=": the row before it was an "=" too.
    if (c.gixLastKey == keys::kKeyEquals && c.giKeyRepeatCount > 0 && code == kRowResult && !rows_.empty() &&
        LastOperator() != "CONV") {
        SetLastOperator("=");
    }

    if (code != kRowSeparator && value.empty() && TrimView(label).empty() && TrimView(op).empty() &&
        TrimView(note).empty()) {
        return;
    }

    // The value column. The label's "$" goes first: the value's steps never read the label.
    ValueColumnInputs in;
    in.op = op;
    in.fraction = Field(c, 2);
    in.entryBar = c.gtEntry.gbEntryBar;
    in.separator = c.gcDecimalSeparator;
    in.format = format_;
    in.entering = c.gbEntering;
    in.separatorRow = code == kRowSeparator;
    // The label is short now, and upper-cased: what it holds is learnt again.
    labelChars = HeldChars(label);
    if (labelChars.Has('$')) Replace(label, "$", "");
    if (ValueColumn(value, in, scratch_)) {
        label.clear();
        op.clear();
    }

    LabelColumn(label, labelChars);  // the label only lost its "$"
    if (op == label) op.clear();
    const HeldChars opChars(op);
    OperatorColumn(op, opChars);
    if (opChars.HasLineBreak()) DropLineBreaks(op);  // the operator column's words bring none
    TrimInPlace(op);
    if (!note.empty()) {
        DropLineBreaks(note);
        TrimInPlace(note);
    }
    if (code == kRowSeparator) {
        label.clear();
    } else {
        if (labelChars.HasLineBreak()) DropLineBreaks(label);  // the label column's words bring none
        TrimInPlace(label);
    }
    if (code == kRowSeparator || (code == kRowFunction && op == "_"sv)) op.clear();
    rows_.Append(value, label, op, note);
    lastRowIsOperand_ = false;
    lastRowIsResult_ = code != kRowOperator && code != kRowSeparator && code != kRowFunctionPending &&
                       code != kRowMemoryPending && !(code == kRowOneOperand && LastOperator() == "=");
    Changed(rows_.size() - 1);
}

void ExpandedTape::ResetJournal() {
    key_.Reset();
    lastRowIsResult_ = false;
    lastRowIsOperand_ = false;
}

void ExpandedTape::Clear() {
    rows_.clear();
    lastRowIsResult_ = false;
    lastRowIsOperand_ = false;
    Changed(0);
}

void ExpandedTape::AddSeparatorRow() {
    rows_.Append("", "", "", "");
    lastRowIsResult_ = false;
    lastRowIsOperand_ = false;
    Changed(rows_.size() - 1);
}

void ExpandedTape::Changed(std::size_t first) {
    if (changed_) changed_(first);
}

}  // namespace torvane
