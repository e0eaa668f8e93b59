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
constexpr char kRaisedMinus = '\xAF';

const std::string& Field(const Calc& c, int i) {
    return c.gasDisplayField[static_cast<std::size_t>(i)];
}

// The value of a row: the main field, a space and the fraction field.
std::string DisplayValue(const Calc& c) {
    return Field(c, 1) + " " + Field(c, 2);
}

// The label of a row: the label field, a space and the indicator line.
std::string DisplayLabel(const Calc& c) {
    return Field(c, 0) + " " + Field(c, 3);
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

void ExpandedTape::BeforeKey(const Calc& c, int code, std::string_view legend, bool journalFirst) {
    key_ = KeyContext{};
    key_.code = code;
    key_.second = HasKeyFlag(c, kKeySecond);
    key_.store = HasKeyFlag(c, kKeyStore);
    const bool rcl = HasKeyFlag(c, kKeyRcl);
    key_.prefixed = key_.store || rcl;

    // The key's text: its legend, with the keys that write no row of their own made empty.
    std::string text(legend);
    if ((code == keys::kKeyInch || code == keys::kKeyThousandths) && !key_.second) text.clear();
    if (code == keys::kKeyConv || code == keys::kKeyFractionBar || code == keys::kKeyOff ||
        code == keys::kKeyTimeout) {
        text.clear();
    }
    if (key_.second && code == keys::kKeyMinus) text = " +/-";
    if (code == keys::kKeyMm) text = " \\";
    if (rcl) text += " RCL";
    if (key_.store) text += " STORE";
    key_.keyText = text;

    key_.pendingBefore = PendingSlot(c) != nullptr;
    key_.operandBefore = HasKeyFlag(c, kKeyOperand) || c.gbEntering;
    // The operand a memory key or a store may finish (see AfterKey).
    if (code == keys::kKeyMPlus || key_.store) {
        key_.valueBefore = DisplayValue(c);
        key_.labelBefore = DisplayLabel(c);
    }
    if (key_.prefixed) return;

    // The display's minus in the label, and the mark of a value typed as a fraction that is kept as typed.
    const std::string& label = Field(c, 0);
    const std::string main = Trim(Field(c, 1));
    if (Contains(label, "_") && !Contains(label, "-")) key_.signPrefix = "- ";
    const auto point = main.find(c.gcDecimalSeparator);
    if (c.gtEntry.gbEntryBar || (point != std::string::npos && point + 1 != main.size() &&
                                 !Trim(Field(c, 2)).empty() && !Contains(label, "/"))) {
        key_.rawMark = "^";
    }

    // One-operand keys write their operand before the key runs.
    std::string word;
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
    if (!word.empty()) {
        const std::string operand = key_.signPrefix + Trim(DisplayValue(c)) + key_.rawMark;
        AddTapeRow(c, kRowOneOperand, operand, DisplayLabel(c) + word, "=", "");
    }

    if (journalFirst && code != keys::kKeyStore && code != keys::kKeyRcl) JournalKey(c, key_.keyText);
}

void ExpandedTape::AfterKey(const Calc& c, int code, bool journalFirst) {
    // A memory key or a store that finished a pending operation: its operand goes on the tape first, so
    // that the record holds every number keyed.
    const bool finishes =
        code == keys::kKeyMPlus || (key_.store && code >= keys::kKey1 && code <= keys::kKey9);
    if (finishes && key_.pendingBefore && key_.operandBefore && PendingSlot(c) == nullptr &&
        Trim(Field(c, 1)) != "Error") {
        AddTapeRow(c, kRowOperator, key_.valueBefore,
                   ReplaceAll(ReplaceAll(key_.labelBefore, "STORE", ""), "RCL", ""), "=", "");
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
        if (code != keys::kKeyConv) key_.keyText = " &" + Field(c, 0);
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
        AddTapeRow(c, kRowSignChange, DisplayValue(c), DisplayLabel(c) + " +/-", "", "");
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
        AddTapeRow(c, kRowOneOperand, key_.signPrefix + DisplayValue(c) + key_.rawMark, DisplayLabel(c), "",
                   "");
    }
    // The alpha choice: each letter shown is a row of its own.
    if (c.gixFunctionMode == FunctionMode::Alpha && !c.gbEntering) {
        AddTapeRow(c, kRowFunction, Trim(Field(c, 1)), "ALPHA", "", "");
    }
    previousCode_ = code;
    previousSecond_ = key_.second;
}

void ExpandedTape::JournalKey(const Calc& c, std::string keyText) {
    if (keyText == "On/&C") return;
    std::string note;
    for (std::string_view prefix : {"RCL", "STORE"}) {
        if (EndsWith(keyText, prefix)) {
            keyText = "&" + Field(c, 0);
            note = std::string(prefix);
            break;
        }
    }
    if (!Contains(keyText, "&") || c.gbPreferenceMode) return;
    std::string k = Trim(ReplaceAll(keyText, "&", ""));
    const std::string separator(1, c.gcDecimalSeparator);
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
                AddTapeRow(c, kRowMemoryPending, value + " " + fraction,
                           std::string(UnitWord(pending->flags & kUnitMask)), k, note);
            } else if (!k.empty() && k != separator) {
                AddTapeRow(c, kRowFunctionPending, Field(c, 1), DisplayLabel(c), k, note);
                lastRowIsOperand_ = true;
            }
            return;
        }
        if (c.gixLastKey != keys::kKey0) {
            if (Lower(k) == "inch" || k == separator || c.gbEntering) return;
            AddTapeRow(c, kRowFunction, Field(c, 1) + " " + Field(c, 2), DisplayLabel(c), k, note);
        } else if (!c.gbEntering) {
            AddTapeRow(c, kRowFunction, DisplayValue(c), DisplayLabel(c), "", note);
        }
        return;
    }
    WriteOperator(c, k);
}

void ExpandedTape::WriteOperator(const Calc& c, std::string k) {
    if (k == "/") k = std::string(1, kDivide);
    if (k == "*") k = std::string(1, kTimes);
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
        TapeRow& last = rows_.back();
        last.label = Trim(last.label + " " + last.op);
        lastRowIsOperand_ = false;
        SetLastOperator(k);
        return;
    }
    if (lastRowIsResult_ && !c.gbEntering && !rows_.empty() && rows_.back().op.empty()) {
        SetLastOperator(k);
        lastRowIsResult_ = false;
        return;
    }
    if (c.gixFunctionMode == FunctionMode::Alpha || lastKey == keys::kKeyDrillSize || afterEquals) return;
    AddTapeRow(c, kRowOperator, DisplayValue(c), DisplayLabel(c), k, "");
}

void ExpandedTape::SetLastOperator(std::string_view op) {
    if (rows_.empty()) return;
    rows_.back().op = std::string(op);
    Changed(rows_.size() - 1);
}

void ExpandedTape::AddTapeRow(const Calc& c, int code, std::string value, std::string label, std::string op,
                              std::string note) {
    // Filters: nothing while off, pasting, in preference mode, for error, test and build displays.
    if (!c.gbCalculatorOn || pasting_ || c.gbPreferenceMode || op == "000I") return;
    std::string trimmedLabel = label;
    CollapseSpacesInPlace(trimmedLabel);
    TrimInPlace(trimmedLabel);
    if (code == kRowResult && (c.gbTapeReview || trimmedLabel == "ALPHA")) return;
    if (Contains(label, "STD") || op == "STD" || op == "CONST" || TrimView(value) == "88/88") return;
    if (EqualsLower(TrimView(op), "off(z)") || EqualsLower(TrimView(label), "off(z)") ||
        EqualsLower(op, "1/1000\" (u)")) {
        return;
    }
    if (ContainsUpper(label, "ERROR") || ContainsUpper(value, "ERROR")) return;
    if (code == kRowOperator && trimmedLabel == "ALPHA") return;
    if (trimmedLabel == "RCL") return;
    if (StartsWith(trimmedLabel, "SIZE") && op != "THRED") return;

    CleanLabelWords(label, op, code == kRowFunction,
                    code == kRowFunction && c.gixLastKey == keys::kKeyDrillSize);
    if (op == "DMS" || op == "\xB0") return;

    CollapseSpacesInPlace(value);
    UpperInPlace(value);
    Replace(value, "//", "/");
    Replace(value, " / ", "/");
    const std::string& labelField = Field(c, 0);
    if (Contains(labelField, "BLD") || Contains(labelField, "8888") || Contains(labelField, "1_01")) return;
    if (EndsWith(value, "_")) value.back() = '-';

    CleanLabelMarks(label, value);
    CollapseSpacesInPlace(op);
    UpperInPlace(op);
    CollapseSpacesInPlace(note);
    if (code == kRowSeparator) value.clear(), label.clear(), op.clear(), note.clear();

    // A result after repeated "=": the row before it was an "=" too.
    if (c.gixLastKey == keys::kKeyEquals && c.giKeyRepeatCount > 0 && code == kRowResult && !rows_.empty() &&
        rows_.back().op != "CONV") {
        SetLastOperator("=");
    }

    if (code != kRowSeparator && value.empty() && TrimView(label).empty() && TrimView(op).empty() &&
        TrimView(note).empty()) {
        return;
    }

    // The value column.
    const char separator = c.gcDecimalSeparator;
    DropLineBreaks(value);
    TrimInPlace(value);
    if (c.gtEntry.gbEntryBar) {
        if (!value.empty() && value.back() == separator) value.pop_back();
        const char raisedMinus[] = {separator, kRaisedMinus};
        Replace(value, std::string_view(raisedMinus, 2), "^ -");
    }
    if (EndsWith(op, "_") && !StartsWith(value, "-")) value.insert(0, "-");
    if (Contains(value, "OFLO")) {
        value = "OFLO";
        label.clear();
        op.clear();
    } else if (!Contains(value, "/") && Contains(Field(c, 2), "/")) {
        std::string fraction = Field(c, 2);
        DropLineBreaks(fraction);
        Replace(fraction, "//", "/");
        value += ' ';
        value += fraction;
        CollapseSpacesInPlace(value);
        Replace(value, " / ", "/");
    }
    TrimInPlace(value);
    if (EndsWith(value, "/")) value.pop_back();
    Replace(label, "$", "");
    // A raw entry keeps its digits as keyed; the mark itself is not written.
    const bool raw = Contains(value, "^");
    if (raw) Replace(value, "^", "");
    CollapseSpacesInPlace(value);
    TrimInPlace(value);
    // The display's minus stands apart from the digits; on the tape it is the number's sign.
    if (StartsWith(value, "- ")) value.erase(1, 1);
    // A whole number is written with its separator, typed or computed alike.
    if (IsPlainNumber(value, separator) && value.find(separator) == std::string::npos) value += separator;
    if (!raw && value.find(separator) != std::string::npos) {
        value = FormatTapeValue(value, format_, c.gbEntering, separator);
    }
    if (code == kRowSeparator) value.clear();
    Replace(value, "--", "-");

    TapeRow row;
    row.value = std::move(value);
    label = LabelColumn(std::move(label));
    if (op == label) op.clear();
    if (code != kRowSeparator) {
        DropLineBreaks(label);
        TrimInPlace(label);
        row.label = std::move(label);
    }
    op = OperatorColumn(std::move(op));
    DropLineBreaks(op);
    TrimInPlace(op);
    if (!(code == kRowSeparator || (code == kRowFunction && op == "_"))) row.op = std::move(op);
    DropLineBreaks(note);
    TrimInPlace(note);
    row.note = std::move(note);
    rows_.push_back(std::move(row));
    lastRowIsOperand_ = false;
    lastRowIsResult_ = code != kRowOperator && code != kRowSeparator && code != kRowFunctionPending &&
                       code != kRowMemoryPending && !(code == kRowOneOperand && rows_.back().op == "=");
    Changed(rows_.size() - 1);
}

void ExpandedTape::ResetJournal() {
    key_ = KeyContext{};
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
    rows_.push_back(TapeRow{});
    lastRowIsResult_ = false;
    lastRowIsOperand_ = false;
    Changed(rows_.size() - 1);
}

void ExpandedTape::Changed(std::size_t first) {
    if (changed_) changed_(first);
}

}  // namespace torvane
