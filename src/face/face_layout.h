// The calculator face in its three picture sizes: where every key, press outline, display element and
// hot-key mark lies, and the legends printed on and above the keys. The desktop program places its hot
// spots from these tables and the face generator draws the pictures from the same tables, so the drawn
// keys and the hot spots cannot drift apart. All values are in pixels of the picture.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// The picture sizes as the settings key "Size" numbers them.
enum class FaceSize { Small = 1, Medium = 2, Large = 3 };
inline constexpr std::array<FaceSize, 3> kFaceSizes{FaceSize::Small, FaceSize::Medium, FaceSize::Large};

struct FaceRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    double centreX() const { return left + width / 2; }
    double centreY() const { return top + height / 2; }
    bool contains(double x, double y) const { return x >= left && x < right() && y >= top && y < bottom(); }
    bool contains(const FaceRect& r) const {
        return r.left >= left && r.top >= top && r.right() <= right() && r.bottom() <= bottom();
    }
    bool intersects(const FaceRect& r) const {
        return r.left < right() && left < r.right() && r.top < bottom() && top < r.bottom();
    }
};

// Settings text of a size ("1", "2", "3") and its letter in picture file names ("S", "M", "L").
std::string_view SizeSettingText(FaceSize size);
char SizeLetter(FaceSize size);

// Whether the size menu offers a size on a screen of this height in pixels: Small from 600, Medium from
// 768, Large from 966.667.
bool SizeOffered(FaceSize size, double screenHeight);

// The size of a saved "Size" value: "1", "2", "3"; anything else chooses by the screen height (Medium from
// 966.667 pixels, else Small; never Large). A saved size is applied even where the menu does not offer it.
FaceSize SizeFromSetting(std::string_view saved, double screenHeight);

// The size to start in: wanted when its window (the picture and chromeHeight pixels of menu bar and title)
// fits the screen's free area, else the largest smaller size that fits; Small when none does.
FaceSize LargestFittingSize(FaceSize wanted, double availableWidth, double availableHeight,
                            double chromeHeight);

// The picture file of a model ("6141" or "6145") and size: "6141S.png" .. "6145L.png"; drawn for a device
// pixel ratio of 2 or 3, "6141S@2x.png" .. "6145L@3x.png".
std::string PictureFileName(std::string_view model, FaceSize size, int pixelRatio = 1);
// The device pixel ratios the face pictures are drawn for, and the whole ratio a screen's ratio rounds up to.
inline constexpr std::array<int, 3> kFacePixelRatios{1, 2, 3};
int FacePixelRatioFor(double devicePixelRatio);

// The window size of the layout table (the width is the picture's; the window's height is fitted to the
// picture once it is loaded).
double WindowWidth(FaceSize size);
double WindowHeight(FaceSize size);

// The picture drawn for a size: WindowWidth wide, tall enough for the bottom row of keys and a margin.
int PictureWidth(FaceSize size);
int PictureHeight(FaceSize size);

// The keys that have a place on the picture: every code 0..42 except 17.
bool KeyOnFace(int code);
std::vector<int> FaceKeyCodes();

// Where a key sits: row 0 is the row above the grid (Off, On/C), rows 1..8 the grid; columns 1..5.
struct KeyPlace {
    int row = 0;
    int column = 0;
};
std::optional<KeyPlace> KeyGridPlace(int code);

// The hot spot of a key (the area a click presses it in) and its press outline, slightly inside the hot
// spot; the key is drawn inside its outline. Empty for codes without a place on the picture.
std::optional<FaceRect> HotSpotRect(FaceSize size, int code);
std::optional<FaceRect> OutlineRect(FaceSize size, int code);

// The hidden reset spot: 17 by 19 pixels at 168, 200 in every size. A click on it resets the calculator
// without a question, so the key hot spots lie above it: where they overlap it, the key takes the click.
FaceRect ResetSpotRect();
// The part of the reset spot that a click reaches: the spot less the key hot spots over it (in the Small
// size the Bolt Pattern key covers its lower part). Nothing the user aims at is drawn there but the pinhole.
FaceRect ResetSpotOpenRect(FaceSize size);
// The small recessed hole the face draws in the open part of the reset spot, off the display glass, so that
// the spot is seen for what it is.
struct FaceCircle {
    double centreX = 0;
    double centreY = 0;
    double radius = 0;
};
FaceCircle ResetPinhole(FaceSize size);

// The four display elements: 0 label, 1 main, 2 fraction, 3 indicator line.
FaceRect DisplayElementRect(FaceSize size, int field);
// Font size of a display element as its pixel size (factor 1 gives a 20-pixel em).
double DisplayFontFactor(FaceSize size, int field);
double DisplayFontPixels(FaceSize size, int field);
// The liquid-crystal window drawn under the four display elements (the glass; its dark bezel is drawn
// around it).
FaceRect DisplayWindowRect(FaceSize size);

// --- Legends ---

// What kind of key a key is, for the colour the face gives it.
enum class KeyStyle { Digit, Operator, Function, Memory, Second, Power };
KeyStyle KeyStyleOf(int code);

// The legend printed on a key: the key table's main legend without its keyboard accelerator, less a
// trailing "(x)" group that exists only to carry the bench's letter ("Conv(&X)" is printed "Conv",
// "Adj (x) (&n)" is printed "Adj (x)"). Keys without a main legend print their key-map legend ("<-").
std::string FaceLegend(int code);
// The second legend printed above a key (the key table's second legend); empty when none.
std::string FaceSecondLegend(int code);
// The name of a key as a person reads it aloud, for its hot spot's accessible name and tooltip: its printed
// legend, the symbols spelled out ("-" is "Minus", "<-" is "Backspace").
std::string KeyName(int code);
// A legend as a person reads it aloud: words stay, symbols and abbreviations are spelled out ("+/-" is
// "Change Sign", "x^2" is "x Squared").
std::string SpokenLegend(std::string_view legend);

// Legend characters sit in cells of a fixed advance so that the hot-key marks can be placed under a
// letter without measuring text: the legend font is monospaced with this advance in ems.
inline constexpr double kLegendAdvance = 1229.0 / 2048.0;

// One line of text on the face, Latin-1. For a key's main legend, left is the left edge of the first
// character cell; for a second legend, the text is centred on centreX and drawn no wider than width (a
// longer text is drawn smaller).
struct FaceText {
    std::string text;
    double left = 0;
    double centreX = 0;
    double baseline = 0;
    double pixelSize = 0;
    double width = 0;

    // The box the line's glyphs can reach: the cells of a main legend, or width about centreX; from the
    // ascender line to the descender line.
    FaceRect box() const;
};

// Everything the face shows of one key.
struct KeyFace {
    int code = 0;
    KeyStyle style = KeyStyle::Function;
    FaceRect hotSpot;
    FaceRect body;                // the key cap, drawn at its outline
    std::vector<FaceText> lines;  // the main legend, one or two lines, in cells of kLegendAdvance
    // The second legend above the key: one line, or one word a line where the open part of the reset spot
    // leaves it only a narrow room beside the spot. Empty when the key has none.
    std::vector<FaceText> second;
    std::optional<FaceRect> mark;  // the cell of the hot-key letter, for the mark under it
};

KeyFace FaceKey(FaceSize size, int code);

// The keys that carry a hot-key mark: On/C, Off, Conv, Stor, Rcl and the keys of rows 1..4 but backspace.
bool KeyHasMark(int code);
// The mark of a key: the rectangle under its hot-key letter (the letter of its printed legend that is its
// keyboard character). Empty for keys without a mark.
std::optional<FaceRect> HotKeyMarkRect(FaceSize size, int code);
// Font size of the marks in points: 6 for Small (at 96 dots per inch), 11 for Medium, 12 for Large.
int MarkFontPoints(FaceSize size);

}  // namespace torvane
