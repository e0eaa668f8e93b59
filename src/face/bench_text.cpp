// The developer bench's texts and keyboard.
#include "face/bench_text.h"

#include "engine/key_map.h"
#include "engine/tape_ring.h"
#include "numeric/primitives.h"
#include "numeric/units.h"

namespace torvane {
namespace {

constexpr std::array<std::string_view, kAuxiliaryCount> kCaptions{"",
                                                                  "",
                                                                  "",
                                                                  "",
                                                                  "",
                                                                  "",
                                                                  "",
                                                                  "",
                                                                  "",
                                                                  "Record Off",
                                                                  "&_",
                                                                  "Clear",
                                                                  "&< Lift All Keys Up",
                                                                  "&> Hold Following Key Down",
                                                                  "&^ Hardware Reset"};

// Operation-stack slot s is register 60 + s.
constexpr int kStackSlot0 = eRegChain + 1;
constexpr int kStackSlots = 16;
constexpr std::uint8_t kOpensParenthesis = 0x80;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Hex(int code) {
    constexpr std::string_view kDigitsHex = "0123456789ABCDEF";
    auto value = static_cast<unsigned>(code);
    std::string text;
    do {
        text.insert(text.begin(), kDigitsHex[value % 16]);
        value /= 16;
    } while (value != 0);
    return text;
}

std::string RegisterDigits(const Register& r) {
    return std::to_string(r.decimal) + "_" + r.digits();
}

}  // namespace

std::string_view AuxiliaryCaption(int index, bool recording) {
    if (index < 0 || index >= kAuxiliaryCount) return {};
    if (index == kAuxRecord && recording) return "Record On";
    return kCaptions[static_cast<std::size_t>(index)];
}

BenchAction BenchKeyboard::Type(char c, int model) {
    BenchAction action;
    if (static_cast<unsigned char>(c) <= 32) return action;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');

    if (jumperDigits_ >= 0) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            jumperDigits_ = -1;
            return action;
        }
        action.record = std::string(1, c);
        jumperValue_ = jumperValue_ * 16 + static_cast<unsigned>(digit);
        if (++jumperDigits_ == 2) {
            jumperDigits_ = -1;
            action.kind = BenchAction::Kind::Jumpers;
            action.value = static_cast<int>(jumperValue_);
        }
        return action;
    }
    if (c == '&') {
        jumperDigits_ = 0;
        jumperValue_ = 0;
        action.record = "&";
        return action;
    }

    const int code = BenchKeyForCharacter(model, c);
    if (code >= 0) {
        action.kind = BenchAction::Kind::Key;
        action.value = code;
        return action;
    }
    const std::string wanted{'&', c};
    for (int i = 0; i < kAuxiliaryCount; ++i) {
        std::string caption(AuxiliaryCaption(i));
        for (char& ch : caption)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (caption.find(wanted) != std::string::npos) {
            action.kind = BenchAction::Kind::Auxiliary;
            action.value = i;
            return action;
        }
    }
    return action;
}

std::string DisplayFieldsRecord(const std::array<std::string, 4>& fields) {
    std::string out;
    for (const std::string& field : fields) {
        out += '|';
        for (char ch : field)
            if (static_cast<unsigned char>(ch) >= 32) out += ch;
    }
    out += '\n';
    return out;
}

std::string SolutionText(const Calc& c) {
    const EntryBuffer& e = c.gtEntry;
    std::string out = RegisterDigits(c.reg(eRegEntry));
    for (const std::string& part :
         {std::to_string(e.giEntryState), e.gsEntryInches, e.gsEntryNumerator, e.gsEntryDenominator}) {
        out += '_';
        out += part;
    }
    out += '\n';
    out += RegisterDigits(c.reg(eRegX));
    return out;
}

std::string StackOperationText(int code) {
    switch (code) {
        case 0:
            return "-";
        case 1:
            return "+";
        case 2:
            return "\xF7";  // Latin-1 division sign
        case 3:
            return "X";
        case 5:
            return "=";
        default:
            return Hex(code);
    }
}

std::vector<StackRow> StackRows(const Calc& c) {
    std::vector<StackRow> rows;
    for (int s = 0; s < kStackSlots; ++s) {
        const int r = kStackSlot0 + s;
        const Register& reg = c.reg(r);
        rows.push_back({s == c.giStackTop ? "->" : "", (reg.flags2 & kOpensParenthesis) != 0 ? "(" : "",
                        reg.debugText.str(), std::to_string(reg.flags & kUnitMask),
                        std::to_string(DimensionOf(c, r)), StackOperationText(reg.flags2 & kOperatorMask)});
    }
    return rows;
}

std::vector<RingRow> RingRows(const Calc& c) {
    std::vector<RingRow> rows;
    for (int s = 0; s < kTapeSlots; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const int number = c.gaiTapeRingNumber[i];
        rows.push_back({s == c.giTapeWrite ? "->" : "", number == 255 ? "" : std::to_string(number),
                        std::to_string(c.gaiTapeRingCode[i]), c.gaTapeRing[i].debugText.str()});
    }
    return rows;
}

}  // namespace torvane
