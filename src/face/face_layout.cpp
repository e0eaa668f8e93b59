/*
 * Places every part of the calculator face in picture pixels from one constant table per size.
 * Table picks the size's SizeTable from kSizes. SchemeRect turns a key's grid place into a
 * rectangle from that table's hot-spot or outline scheme. FaceKey joins a key's hot spot, outline
 * and legend lines, the second legend (moved off the reset spot), and the hot-key mark cell.
 * ResetSpotOpenRect cuts the fixed reset spot down by every key hot spot over it. ResetPinhole
 * then cuts that part again by the display window, so the pinhole lands off the glass.
 */
#include "face/face_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/key_codes.h"
#include "engine/key_table.h"

namespace torvane {
namespace {

// One size's key placement: a left per column and a top per row shared by the keys of that column or row,
// one width, a height for rows 1..4 and one for rows 5..8, and separate rectangles for Off and On/C.
struct KeyScheme {
    // Indexed by column - 1; every key of a column shares this left edge.
    std::array<double, 5> columnLeft;
    // Indexed by row - 1 for grid rows 1..8; Off and On/C use their own rectangles instead.
    std::array<double, 8> rowTop;
    double width;
    double heightUpper;  // rows 1..4
    double heightLower;  // rows 5..8
    FaceRect off;
    FaceRect onClear;
};

// One entry per size, in Small, Medium, Large order; Table relies on that order.
struct SizeTable {
    double windowWidth;
    double windowHeight;
    int pictureHeight;
    KeyScheme hotSpots;
    KeyScheme outlines;
    std::array<FaceRect, 4> display;  // label, main, fraction, indicator line
    // Per display element; DisplayFontPixels multiplies it by 20, so the Small main element's 1.1
    // gives a 22-pixel em.
    std::array<double, 4> fontFactor;
    double displayMargin;  // around the display elements, for the liquid-crystal window
    // Below them: in the Large size the reset spot lies just under the indicator line, and a narrow margin
    // leaves its lower part on the bezel, off the glass.
    double displayBottomMargin;
    // Legend pixel sizes: rows 1..4, words (Off, On/C, Conv, Store, Rcl, M+), single characters of rows
    // 5..8, second legends.
    double legendPx;
    double wordPx;
    double bigPx;
    double secondPx;
    // Point size of the hot-key mark font: 6, 11 and 12 for the three sizes.
    int markPoints;
};

// The values follow the field order of SizeTable: window width and height, picture height, hot
// spots, outlines, display elements, font factors, the two display margins, the four legend pixel
// sizes, and the mark points. For example, Small has legendPx 6.5, wordPx 9, bigPx 15, secondPx 6
// and markPoints 6.
constexpr std::array<SizeTable, 3> kSizes{{
    {289,
     537,
     530,
     {{25.2, 73, 121, 167.2, 214.8},
      {208, 245, 281, 317, 355, 394, 434, 471.4},
      44,
      30.5,
      33,
      {159, 166.33, 37, 31},
      {205, 166.33, 52, 31}},
     {{29, 76, 124, 172, 219.5},
      {211.75, 248, 284.75, 321, 358, 397.2, 436, 475.33},
      35.5,
      25,
      27,
      {164, 171.4, 29, 24},
      {210, 171.4, 43, 24}},
     {{{33, 76, 75.73, 40.8}, {33, 96, 200.33, 46.87}, {240, 77, 18, 78.53}, {0, 124, 289, 21.13}}},
     {0.8, 1.1, 0.72, 0.45},
     6,
     6,
     6.5,
     9,
     15,
     6,
     6},
    {370,
     695,
     680,
     {{32, 93, 154.27, 215, 276.8},
      {267, 314, 360.5, 408, 456, 506, 556.4, 605.8},
      54,
      40,
      41,
      {205, 214.5, 46, 39},
      {265, 214, 65, 40}},
     {{36.4, 96.5, 157.6, 219.2, 280.9},
      {270.83, 317.6, 365, 411.8, 459.9, 509.9, 559.7, 610.8},
      47,
      32.3,
      33.7,
      {209, 219.9, 38, 30},
      {268.75, 220.1, 58, 31}},
     {{{40, 96.2, 75.73, 40.8},
       {98, 123.53, 200.33, 46.87},
       {300.6, 100.5, 32.8, 78.53},
       {30, 161, 308.4, 21.13}}},
     {1.0, 1.466667, 0.9, 0.58},
     8,
     8,
     8.5,
     12,
     20,
     7.5,
     11},
    {434,
     911.47,
     790,
     {{38, 110, 181, 253, 324},
      {314.33, 369, 423.67, 477.67, 533.33, 592, 650.4, 709.8},
      61.67,
      45,
      48,
      {241, 252.33, 52.67, 44},
      {313, 253, 72.67, 44}},
     {{42.75, 114, 185.6, 257, 329.25},
      {317.5, 372.4, 427.07, 482, 538, 596.5, 656, 715},
      53.4,
      36.5,
      40,
      {244.75, 257.7, 44, 35},
      {315.8, 257.7, 64, 36}},
     {{{45.67, 111.2, 75.73, 40.8},
       {114.27, 143.53, 221.33, 46.87},
       {352.6, 116.2, 42.8, 78.53},
       {53.67, 188.87, 308.4, 21.13}}},
     {1.066667, 1.866667, 1.0, 0.66667},
     9,
     2,
     9.5,
     13.5,
     22,
     8.5,
     12},
}};

// Maps the enum values 1..3 to entries 0..2, so only the three declared sizes may be passed.
const SizeTable& Table(FaceSize size) {
    return kSizes[static_cast<std::size_t>(static_cast<int>(size) - 1)];
}

// Key codes of the grid by row (1..8) and column (1..5).
constexpr int kGrid[8][5] = {
    {keys::kKeyCutSpeed, keys::kKeyRpm, keys::kKeyFeedRate, keys::kKeyBoltPattern, keys::kKeyThreadSize},
    {keys::kKeyTeeth, keys::kKeyFeedPerTooth, keys::kKeyCutFeed, keys::kKeyDiameter, keys::kKeyDrillSize},
    {keys::kKeyAdjacent, keys::kKeyOpposite, keys::kKeyHypotenuse, keys::kKeyAngle, keys::kKeyPercent},
    {keys::kKeyMm, keys::kKeyInch, keys::kKeyFractionBar, keys::kKeyThousandths, keys::kKeyBackspace},
    {keys::kKeyConv, keys::kKey7, keys::kKey8, keys::kKey9, keys::kKeyDivide},
    {keys::kKeyStore, keys::kKey4, keys::kKey5, keys::kKey6, keys::kKeyTimes},
    {keys::kKeyRcl, keys::kKey1, keys::kKey2, keys::kKey3, keys::kKeyMinus},
    {keys::kKeyMPlus, keys::kKey0, keys::kKeyPoint, keys::kKeyEquals, keys::kKeyPlus},
};

// Off and On/C are checked before the grid lookup because KeyGridPlace gives them row 0, and
// rowTop[row - 1] would then be out of range. Example: Small hot spots, row 2 column 3 gives {121,
// 245, 44, 30.5}, taking the rows 1..4 height.
std::optional<FaceRect> SchemeRect(const KeyScheme& s, int code) {
    if (code == keys::kKeyOff) return s.off;
    if (code == keys::kKeyOnC) return s.onClear;
    const auto place = KeyGridPlace(code);
    if (!place) return std::nullopt;
    const auto col = static_cast<std::size_t>(place->column - 1);
    const auto row = static_cast<std::size_t>(place->row - 1);
    return FaceRect{s.columnLeft[col], s.rowTop[row], s.width,
                    place->row <= 4 ? s.heightUpper : s.heightLower};
}

// Folds only ASCII capitals, whatever the locale; Latin-1 letters pass through unchanged.
char FoldLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Splits a legend into lines of at most maxChars characters: at spaces first, then after "/".
std::vector<std::string> BreakLegend(const std::string& legend, std::size_t maxChars) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // The test uses <= so that the word after the last space is still read; the loop ends through
    // the break once no further space is found. An empty legend yields no words and no lines, and
    // runs of spaces yield empty words that are dropped.
    while (start <= legend.size()) {
        const std::size_t space = legend.find(' ', start);
        const std::size_t end = space == std::string::npos ? legend.size() : space;
        std::string word = legend.substr(start, end - start);
        // A word too long for a line breaks after its last "/" that leaves a head short enough.
        while (word.size() > maxChars) {
            // rfind starting at maxChars - 1 finds the last slash that leaves a head of at most
            // maxChars characters. Example: "Wt/Vol" with maxChars 4 splits into "Wt/" and "Vol".
            // A long word with no usable slash stays whole, even if it is longer than a line.
            const std::size_t slash = word.rfind('/', maxChars - 1);
            if (slash == std::string::npos) break;
            words.push_back(word.substr(0, slash + 1));
            word = word.substr(slash + 1);
        }
        if (!word.empty()) words.push_back(word);
        if (space == std::string::npos) break;
        start = space + 1;
    }
    std::vector<std::string> lines;
    for (const std::string& w : words) {
        // A word joins the previous line only if the line plus a space plus the word still fits,
        // and never after a line that ends in "/". Example: "Rd Chip Thn" with maxChars 7 gives
        // "Rd Chip" (2+1+4 = 7) and then "Thn".
        if (!lines.empty() && lines.back().size() + 1 + w.size() <= maxChars && lines.back().back() != '/') {
            lines.back() += ' ' + w;
        } else {
            lines.push_back(w);
        }
    }
    return lines;
}

// A second legend whose line would lie over the open part of the reset spot moves beside it, over the rest of
// its key, one word a line, the last line where the single line was.
std::vector<FaceText> SecondLegendBesideResetSpot(const FaceText& line, const FaceRect& body,
                                                  const FaceRect& open) {
    // A line clear of the open part of the reset spot is returned unchanged as the only line.
    if (!line.box().intersects(open)) return {line};
    constexpr double kGap = 1.5;
    // The room to the right of the open part is used if it is at least 4 pixels wide inside the
    // key body; otherwise the words go to the left of it, from the body's left edge to the open
    // part less the gap.
    const double roomLeft = open.right() + kGap <= body.right() - 4 ? open.right() + kGap : body.left;
    const double roomRight = roomLeft == body.left ? open.left - kGap : body.right();
    std::vector<std::string> words;
    for (std::size_t start = 0; start < line.text.size();) {
        // min() turns npos into the end of the text, so the last word ends the loop. The check on
        // the next line drops empty words from doubled spaces.
        const std::size_t space = std::min(line.text.find(' ', start), line.text.size());
        if (space > start) words.push_back(line.text.substr(start, space - start));
        start = space + 1;
    }
    std::vector<FaceText> lines;
    const double pitch = 1.1 * line.pixelSize;
    for (std::size_t i = 0; i < words.size(); ++i) {
        FaceText word = line;
        word.text = words[i];
        // Each word gets the room's width as its drawing limit, so a word longer than the room is
        // drawn smaller.
        word.width = roomRight - roomLeft;
        word.centreX = (roomLeft + roomRight) / 2;
        word.left = word.centreX;
        // Words stack upward: the last word keeps the original baseline and each earlier word sits
        // one pitch higher. Example: three words at 6 pixels, pitch 6.6, baselines at -13.2, -6.6
        // and 0 from the original.
        word.baseline = line.baseline - static_cast<double>(words.size() - 1 - i) * pitch;
        lines.push_back(word);
    }
    return lines;
}

// Off and On/C use the word size, and rows 1..4 use the small legend size. In rows 5..8 a single
// character uses the big size and a word uses the word size; in Small, "7" is 15 pixels and "Conv"
// is 9. Codes without a place also reach this last rule.
double LegendPixels(const SizeTable& t, int code, const std::string& legend) {
    const auto place = KeyGridPlace(code);
    if (code == keys::kKeyOff || code == keys::kKeyOnC) return t.wordPx;
    if (place && place->row <= 4) return t.legendPx;
    return legend.size() == 1 ? t.bigPx : t.wordPx;
}

}  // namespace

std::string_view SizeSettingText(FaceSize size) {
    switch (size) {
        case FaceSize::Small:
            return "1";
        case FaceSize::Medium:
            return "2";
        case FaceSize::Large:
            return "3";
    }
    // Reached only for a value outside the three enumerators.
    return "1";
}

char SizeLetter(FaceSize size) {
    switch (size) {
        case FaceSize::Small:
            return 'S';
        case FaceSize::Medium:
            return 'M';
        case FaceSize::Large:
            return 'L';
    }
    return 'S';
}

bool SizeOffered(FaceSize size, double screenHeight) {
    switch (size) {
        case FaceSize::Small:
            return screenHeight >= 600;
        case FaceSize::Medium:
            return screenHeight >= 768;
        case FaceSize::Large:
            return screenHeight >= 966.66667;
    }
    return false;
}

FaceSize SizeFromSetting(std::string_view saved, double screenHeight) {
    if (saved == "1") return FaceSize::Small;
    if (saved == "2") return FaceSize::Medium;
    if (saved == "3") return FaceSize::Large;
    // With no valid saved value, Large is never chosen.
    return screenHeight >= 966.667 ? FaceSize::Medium : FaceSize::Small;
}

FaceSize LargestFittingSize(FaceSize wanted, double availableWidth, double availableHeight,
                            double chromeHeight) {
    // The loop stops above Small, so Small is returned without checking whether it fits. Example:
    // wanted Large with 370 pixels of width free: Large (434) fails; Medium (370) is taken if its
    // 680-pixel picture plus chromeHeight fits the height.
    for (int s = static_cast<int>(wanted); s > static_cast<int>(FaceSize::Small); --s) {
        const auto size = static_cast<FaceSize>(s);
        if (PictureWidth(size) <= availableWidth && PictureHeight(size) + chromeHeight <= availableHeight)
            return size;
    }
    return FaceSize::Small;
}

std::string PictureFileName(std::string_view model, FaceSize size, int pixelRatio) {
    std::string name = std::string(model) + SizeLetter(size);
    if (pixelRatio > 1) name += "@" + std::to_string(pixelRatio) + "x";
    return name + ".png";
}

int FacePixelRatioFor(double devicePixelRatio) {
    // A ratio a hair above a whole number (1.0000001 from a scale computation) counts as that number.
    const int wanted = static_cast<int>(std::ceil(devicePixelRatio - 1e-3));
    // Examples: 1.5 gives ceil(1.499) = 2; 0.5 gives 1; 4 is clamped to 3.
    return std::clamp(wanted, kFacePixelRatios.front(), kFacePixelRatios.back());
}

double WindowWidth(FaceSize size) {
    return Table(size).windowWidth;
}
double WindowHeight(FaceSize size) {
    return Table(size).windowHeight;
}
int PictureWidth(FaceSize size) {
    // Rounds the table's window width: 289, 370 and 434. The picture height is a separate entry
    // from the window height.
    return static_cast<int>(std::lround(Table(size).windowWidth));
}
int PictureHeight(FaceSize size) {
    return Table(size).pictureHeight;
}

bool KeyOnFace(int code) {
    // Accepts every code from 0 through kKeyBackspace except kKeyTimeout; FaceKeyCodes lists them
    // in ascending order.
    return code >= 0 && code <= keys::kKeyBackspace && code != keys::kKeyTimeout;
}

std::vector<int> FaceKeyCodes() {
    std::vector<int> codes;
    for (int code = 0; code <= keys::kKeyBackspace; ++code) {
        if (KeyOnFace(code)) codes.push_back(code);
    }
    return codes;
}

std::optional<KeyPlace> KeyGridPlace(int code) {
    if (code == keys::kKeyOff) return KeyPlace{0, 4};
    if (code == keys::kKeyOnC) return KeyPlace{0, 5};
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 5; ++col) {
            // Linear search of kGrid; a code not in the grid has no place.
            if (kGrid[row][col] == code) return KeyPlace{row + 1, col + 1};
        }
    }
    return std::nullopt;
}

std::optional<FaceRect> HotSpotRect(FaceSize size, int code) {
    return SchemeRect(Table(size).hotSpots, code);
}

std::optional<FaceRect> OutlineRect(FaceSize size, int code) {
    return SchemeRect(Table(size).outlines, code);
}

FaceRect ResetSpotRect() {
    // 255 by 285 twips at 2520, 3000 twips, at 15 twips a pixel.
    return {168, 200, 17, 19};
}

FaceRect ResetSpotOpenRect(FaceSize size) {
    FaceRect open = ResetSpotRect();
    for (int code : FaceKeyCodes()) {
        // The dereference relies on every code from FaceKeyCodes having a hot spot.
        const FaceRect hot = *HotSpotRect(size, code);
        if (!hot.intersects(open)) continue;
        // A hot spot across the spot's whole width takes its top or bottom; else its left or right side.
        if (hot.left <= open.left && hot.right() >= open.right()) {
            if (hot.top > open.top) {
                open.height = hot.top - open.top;
            } else {
                const double bottom = open.bottom();
                open.top = std::min(hot.bottom(), bottom);
                open.height = bottom - open.top;
            }
        } else if (hot.left > open.left) {
            open.width = hot.left - open.left;
        } else {
            const double right = open.right();
            open.left = std::min(hot.right(), right);
            open.width = right - open.left;
        }
    }
    return open;
}

FaceCircle ResetPinhole(FaceSize size) {
    FaceRect room = ResetSpotOpenRect(size);
    // Off the glass: below it when the glass reaches into the spot.
    const FaceRect glass = DisplayWindowRect(size);
    // In Large, the glass reaches down to 212 (indicator bottom 210 plus the 2-pixel bottom
    // margin). It overlaps the whole 17-by-19 open spot, so the room becomes y 213..219.
    if (glass.intersects(room)) {
        const double bottom = room.bottom();
        room.top = std::min(glass.bottom() + 1, bottom);
        room.height = bottom - room.top;
    }
    // The radius is half the room's smaller side less 0.5, at most 2.5 and never negative. Large:
    // min(17, 6) / 2 - 0.5 = 2.5, centred at 176.5, 216.
    const double radius = std::max(0.0, std::min(2.5, std::min(room.width, room.height) / 2 - 0.5));
    return {room.centreX(), room.centreY(), radius};
}

FaceRect FaceText::box() const {
    // Ascender and descender of the legend fonts, with a little to spare.
    const double top = baseline - 0.8 * pixelSize;
    const double bottom = baseline + 0.25 * pixelSize;
    // A positive width (a second legend) gives a box of that width centred on centreX; otherwise
    // the box covers one cell per character from left.
    const double w = width > 0 ? width : static_cast<double>(text.size()) * kLegendAdvance * pixelSize;
    const double l = width > 0 ? centreX - width / 2 : left;
    return {l, top, w, bottom - top};
}

FaceRect DisplayElementRect(FaceSize size, int field) {
    // An out-of-range field is clamped to 0..3, so it reads the label or the indicator line.
    return Table(size).display[static_cast<std::size_t>(std::clamp(field, 0, 3))];
}

double DisplayFontFactor(FaceSize size, int field) {
    return Table(size).fontFactor[static_cast<std::size_t>(std::clamp(field, 0, 3))];
}

double DisplayFontPixels(FaceSize size, int field) {
    // Example: Medium main element, 1.466667 × 20 ≈ 29.3 pixels.
    return DisplayFontFactor(size, field) * 20.0;
}

FaceRect DisplayWindowRect(FaceSize size) {
    const SizeTable& t = Table(size);
    double left = t.display[0].left;
    double top = t.display[0].top;
    double right = t.display[0].right();
    double bottom = t.display[0].bottom();
    for (std::size_t i = 1; i < 4; ++i) {
        const FaceRect& r = t.display[i];
        // The Small indicator line spans the whole window; only its height counts there.
        if (r.width < t.windowWidth) {
            left = std::min(left, r.left);
            right = std::max(right, r.right());
        }
        top = std::min(top, r.top);
        bottom = std::max(bottom, r.bottom());
    }
    const double m = t.displayMargin;
    // The margin is added on the left, right and top; the bottom uses displayBottomMargin instead.
    return {left - m, top - m, right - left + 2 * m, bottom - top + m + t.displayBottomMargin};
}

KeyStyle KeyStyleOf(int code) {
    // The checks run in order, and the ranges depend on the numbering of the key codes. Anything
    // matching none of them is a function key.
    if ((code >= keys::kKey0 && code <= keys::kKey9) || code == keys::kKeyPoint) return KeyStyle::Digit;
    if (code >= keys::kKeyMinus && code <= keys::kKeyEquals) return KeyStyle::Operator;
    if (code == keys::kKeyConv) return KeyStyle::Second;
    if (code == keys::kKeyOnC || code == keys::kKeyOff) return KeyStyle::Power;
    if (code >= keys::kKeyStore && code <= keys::kKeyMPlus) return KeyStyle::Memory;
    return KeyStyle::Function;
}

std::string FaceLegend(int code) {
    const KeyDef& def = KeyDefinition(kModelFull, code);
    // A map legend is returned as it stands, without accelerator stripping.
    if (def.mainLegend.empty()) return std::string(def.mapLegend);
    std::string_view legend = def.mainLegend;
    // A trailing "(&x)" only carries the bench's accelerator letter.
    if (legend.size() >= 4 && legend.substr(legend.size() - 4, 2) == "(&" && legend.back() == ')') {
        legend.remove_suffix(4);
        while (!legend.empty() && legend.back() == ' ') legend.remove_suffix(1);
    }
    return StripAccelerator(legend);
}

std::string FaceSecondLegend(int code) {
    return std::string(KeyDefinition(kModelFull, code).secondLegend);
}

std::string SpokenLegend(std::string_view legend) {
    // The legends whose symbols a screen reader would read as punctuation or letter by letter.
    static constexpr std::pair<std::string_view, std::string_view> kSpoken[] = {
        {"-", "Minus"},
        {"+", "Plus"},
        {"/", "Divide"},
        {"*", "Times"},
        {"=", "Equals"},
        {".", "Point"},
        {"%", "Percent"},
        {"\\", "Fraction Bar"},
        {"1/1000\"", "Thousandths"},
        {"<-", "Backspace"},
        {"# Teeth", "Number of Teeth"},
        {"+/-", "Change Sign"},
        {"1/x", "Reciprocal"},
        {"x^2", "x Squared"},
        {"AC", "All Clear"},
        {"M+", "Memory Plus"},
        {"M-", "Memory Minus"},
        {"MR/C", "Memory Recall or Clear"},
        {"Deg<>DMS", "Degrees to or from Degrees Minutes Seconds"},
        {"Rd Chip Thn", "Radial Chip Thinning"},
        {"3WMeasure", "Three Wire Measure"},
        {"%Thread", "Percent Thread"},
        {"SqRoot", "Square Root"},
        {"Wt/Vol", "Weight per Volume"},
        {"Kg", "Kilograms"},
        {"lb", "Pounds"},
        {"cm", "Centimetres"},
        {"m", "Metres"},
        {"mm", "Millimetres"},
    };
    // Exact, case-sensitive match, first entry wins; a legend not in the list is returned
    // unchanged.
    for (const auto& [printed, spoken] : kSpoken) {
        if (legend == printed) return std::string(spoken);
    }
    return std::string(legend);
}

std::string KeyName(int code) {
    return SpokenLegend(FaceLegend(code));
}

bool KeyHasMark(int code) {
    if (code == keys::kKeyOnC || code == keys::kKeyOff || code == keys::kKeyConv || code == keys::kKeyStore ||
        code == keys::kKeyRcl) {
        return true;
    }
    // The range from kKeyCutSpeed to kKeyThousandths depends on the key-code numbering.
    return code >= keys::kKeyCutSpeed && code <= keys::kKeyThousandths;
}

KeyFace FaceKey(FaceSize size, int code) {
    const SizeTable& t = Table(size);
    KeyFace face;
    face.code = code;
    face.style = KeyStyleOf(code);
    const auto hot = HotSpotRect(size, code);
    const auto outline = OutlineRect(size, code);
    // A code without a place gets only its code and style, with no legend, second legend or mark.
    if (!hot || !outline) return face;
    face.hotSpot = *hot;
    face.body = *outline;

    const std::string legend = FaceLegend(code);
    const double px = LegendPixels(t, code, legend);
    const double advance = kLegendAdvance * px;
    const double padding = 1.5;
    // Characters per line: the body width less 1.5 pixels of padding on each side, divided by the
    // cell advance, at least 1. Small row 1: (35.5 - 3) / (0.6001 × 6.5) ≈ 8.33, so 8 characters.
    const auto maxChars =
        static_cast<std::size_t>(std::max(1.0, std::floor((face.body.width - 2 * padding) / advance)));
    const std::vector<std::string> lines = BreakLegend(legend, maxChars);
    const double pitch = 1.15 * px;
    // Centres the block of lines on the body's middle, then lowers every baseline by 0.33 em. With
    // two lines at 6.5 pixels, the first baseline is centreY - 3.74 + 2.15.
    const double firstBaseline =
        face.body.centreY() - static_cast<double>(lines.size() - 1) * pitch / 2 + 0.33 * px;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FaceText line;
        line.text = lines[i];
        line.pixelSize = px;
        line.centreX = face.body.centreX();
        // Each line is centred on the body by its cell count, since every character has the same
        // advance.
        line.left = line.centreX - static_cast<double>(lines[i].size()) * advance / 2;
        line.baseline = firstBaseline + static_cast<double>(i) * pitch;
        face.lines.push_back(line);
    }

    const std::string second = FaceSecondLegend(code);
    if (!second.empty()) {
        FaceText text;
        text.text = second;
        text.pixelSize = t.secondPx;
        text.centreX = face.body.centreX();
        text.left = text.centreX;
        text.baseline = face.body.top - 0.35 * t.secondPx;
        // As wide as the key's pitch.
        const double scale = static_cast<double>(PictureWidth(size)) / PictureWidth(FaceSize::Small);
        text.width = face.hotSpot.width + 2 * scale;
        face.second = SecondLegendBesideResetSpot(text, face.body, ResetSpotOpenRect(size));
    }

    if (KeyHasMark(code)) {
        // The mark goes under the first character, in any line, whose folded form matches the
        // key's folded default character. The mark sits 1 pixel below the baseline and is at least
        // 2 pixels high. If no line contains that character, the key has no mark.
        const char wanted = FoldLower(KeyDefinition(kModelFull, code).defaultChar);
        for (const FaceText& line : face.lines) {
            const auto at = std::find_if(line.text.begin(), line.text.end(),
                                         [wanted](char c) { return FoldLower(c) == wanted; });
            if (at == line.text.end()) continue;
            const double cellLeft = line.left + static_cast<double>(at - line.text.begin()) * advance;
            face.mark = FaceRect{cellLeft, line.baseline + 1, advance, std::max(2.0, 0.2 * line.pixelSize)};
            break;
        }
    }
    return face;
}

std::optional<FaceRect> HotKeyMarkRect(FaceSize size, int code) {
    if (!KeyHasMark(code)) return std::nullopt;
    // Builds the whole key face only to return its mark.
    return FaceKey(size, code).mark;
}

int MarkFontPoints(FaceSize size) {
    return Table(size).markPoints;
}

}  // namespace torvane
