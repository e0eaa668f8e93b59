// The face layout: the hot-spot table, the keys drawn inside their hot spots, legends and hot-key marks.
#include "face/face_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "engine/key_codes.h"
#include "engine/key_table.h"

namespace torvane {
namespace {

std::string SizeName(FaceSize size) {
    return std::string("size ") + std::string(SizeSettingText(size));
}

void ExpectRect(const std::optional<FaceRect>& r, double left, double top, double width, double height) {
    ASSERT_TRUE(r.has_value());
    EXPECT_DOUBLE_EQ(r->left, left);
    EXPECT_DOUBLE_EQ(r->top, top);
    EXPECT_DOUBLE_EQ(r->width, width);
    EXPECT_DOUBLE_EQ(r->height, height);
}

TEST(FaceLayout, KeyGridOfThePicture) {
    // Rows top to bottom, columns left to right, as the picture lays the keys out.
    const int grid[8][5] = {{23, 24, 25, 26, 27}, {28, 29, 30, 31, 32}, {33, 34, 35, 36, 37},
                            {38, 39, 40, 41, 42}, {15, 7, 8, 9, 12},    {20, 4, 5, 6, 13},
                            {21, 1, 2, 3, 10},    {22, 0, 19, 14, 11}};
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 5; ++col) {
            SCOPED_TRACE(grid[row][col]);
            const auto place = KeyGridPlace(grid[row][col]);
            ASSERT_TRUE(place.has_value());
            EXPECT_EQ(place->row, row + 1);
            EXPECT_EQ(place->column, col + 1);
        }
    }
    EXPECT_EQ(KeyGridPlace(keys::kKeyOff)->row, 0);
    EXPECT_EQ(KeyGridPlace(keys::kKeyOnC)->column, 5);
    EXPECT_FALSE(KeyGridPlace(keys::kKeyTimeout).has_value());
    EXPECT_FALSE(KeyGridPlace(43).has_value());
    EXPECT_EQ(FaceKeyCodes().size(), 42u);
}

TEST(FaceLayout, HotSpotsAndOutlinesOfTheTable) {
    // Shared column lefts and row tops, the two row heights, and the separate Off and On/C rectangles.
    ExpectRect(HotSpotRect(FaceSize::Small, keys::kKeyCutSpeed), 25.2, 208, 44, 30.5);
    ExpectRect(HotSpotRect(FaceSize::Small, keys::kKeyPlus), 214.8, 471.4, 44, 33);
    ExpectRect(HotSpotRect(FaceSize::Medium, keys::kKeyHypotenuse), 154.27, 360.5, 54, 40);
    ExpectRect(HotSpotRect(FaceSize::Medium, keys::kKeyOnC), 265, 214, 65, 40);
    ExpectRect(HotSpotRect(FaceSize::Large, keys::kKeyOff), 241, 252.33, 52.67, 44);
    ExpectRect(HotSpotRect(FaceSize::Large, keys::kKey5), 181, 592, 61.67, 48);
    ExpectRect(OutlineRect(FaceSize::Small, keys::kKeyOnC), 210, 171.4, 43, 24);
    ExpectRect(OutlineRect(FaceSize::Medium, keys::kKeyMPlus), 36.4, 610.8, 47, 33.7);
    ExpectRect(OutlineRect(FaceSize::Large, keys::kKeyBackspace), 329.25, 482, 53.4, 36.5);
    EXPECT_FALSE(HotSpotRect(FaceSize::Small, keys::kKeyTimeout).has_value());
    EXPECT_FALSE(OutlineRect(FaceSize::Large, 44).has_value());
    ExpectRect(ResetSpotRect(), 168, 200, 17, 19);
}

TEST(FaceLayout, DisplayElementsAndFonts) {
    ExpectRect(DisplayElementRect(FaceSize::Small, 1), 33, 96, 200.33, 46.87);
    ExpectRect(DisplayElementRect(FaceSize::Small, 3), 0, 124, 289, 21.13);
    ExpectRect(DisplayElementRect(FaceSize::Medium, 2), 300.6, 100.5, 32.8, 78.53);
    ExpectRect(DisplayElementRect(FaceSize::Large, 0), 45.67, 111.2, 75.73, 40.8);
    EXPECT_DOUBLE_EQ(DisplayFontPixels(FaceSize::Small, 1), 22.0);
    EXPECT_DOUBLE_EQ(DisplayFontFactor(FaceSize::Medium, 3), 0.58);
    EXPECT_DOUBLE_EQ(DisplayFontFactor(FaceSize::Large, 2), 1.0);
    EXPECT_EQ(MarkFontPoints(FaceSize::Small), 6);
    EXPECT_EQ(MarkFontPoints(FaceSize::Medium), 11);
    EXPECT_EQ(MarkFontPoints(FaceSize::Large), 12);
}

TEST(FaceLayout, EveryKeyIsDrawnInsideItsHotSpotAndOnThePicture) {
    for (FaceSize size : kFaceSizes) {
        SCOPED_TRACE(SizeName(size));
        const FaceRect picture{0, 0, static_cast<double>(PictureWidth(size)),
                               static_cast<double>(PictureHeight(size))};
        EXPECT_EQ(PictureWidth(size), static_cast<int>(std::lround(WindowWidth(size))));
        const FaceRect glass = DisplayWindowRect(size);
        EXPECT_TRUE(picture.contains(glass));
        for (int field = 0; field < 4; ++field) {
            const FaceRect e = DisplayElementRect(size, field);
            // The Small indicator line spans the window; its height lies on the glass.
            if (e.width >= WindowWidth(size)) {
                EXPECT_TRUE(e.top >= glass.top && e.bottom() <= glass.bottom()) << "field " << field;
            } else {
                EXPECT_TRUE(glass.contains(e)) << "field " << field;
            }
        }
        for (int code : FaceKeyCodes()) {
            SCOPED_TRACE(code);
            const KeyFace key = FaceKey(size, code);
            EXPECT_TRUE(picture.contains(key.hotSpot));
            EXPECT_TRUE(key.hotSpot.contains(key.body));
            EXPECT_FALSE(glass.intersects(key.hotSpot));
            for (int other : FaceKeyCodes()) {
                if (other != code) {
                    EXPECT_FALSE(key.hotSpot.intersects(*HotSpotRect(size, other))) << other;
                }
            }
        }
    }
}

TEST(FaceLayout, PrintedLegendsComeFromTheKeyTable) {
    struct Case {
        int code;
        const char* legend;
        const char* second;
    };
    for (const Case& c :
         {Case{keys::kKey7, "7", "Feet"}, Case{keys::kKeyConv, "Conv", ""}, Case{keys::kKeyOnC, "On/C", ""},
          Case{keys::kKeyOff, "Off", ""}, Case{keys::kKeyStore, "Store", "Prefs"},
          Case{keys::kKeyRpm, "RPM", "3WMeasure"}, Case{keys::kKeyAdjacent, "Adj (x)", "ArcSine"},
          Case{keys::kKeyThousandths, "1/1000\"", ""}, Case{keys::kKeyBackspace, "<-", "SqRoot"},
          Case{keys::kKeyTimes, "*", "AC"}, Case{keys::kKeyCutSpeed, "Cut Speed", "Rd Chip Thn"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FaceLegend(c.code), c.legend);
        EXPECT_EQ(FaceSecondLegend(c.code), c.second);
    }
    std::set<std::string> names;
    for (int code : FaceKeyCodes()) {
        EXPECT_FALSE(KeyName(code).empty()) << code;
        EXPECT_TRUE(names.insert(KeyName(code)).second) << "two keys named " << KeyName(code);
    }
}

TEST(FaceLayout, KeyNamesAsTheyAreReadAloud) {
    struct Case {
        int code;
        const char* name;
    };
    for (const Case& c :
         {Case{keys::kKey7, "7"}, Case{keys::kKeyStore, "Store"}, Case{keys::kKeyConv, "Conv"},
          Case{keys::kKeyOnC, "On/C"}, Case{keys::kKeyMinus, "Minus"}, Case{keys::kKeyTimes, "Times"},
          Case{keys::kKeyPoint, "Point"}, Case{keys::kKeyFractionBar, "Fraction Bar"},
          Case{keys::kKeyBackspace, "Backspace"}, Case{keys::kKeyThousandths, "Thousandths"},
          Case{keys::kKeyTeeth, "Number of Teeth"}, Case{keys::kKeyMPlus, "Memory Plus"},
          Case{keys::kKeyMm, "Millimetres"}, Case{keys::kKeyAdjacent, "Adj (x)"},
          Case{keys::kKeyCutSpeed, "Cut Speed"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KeyName(c.code), c.name);
    }
    // No name is left as bare punctuation for a screen reader to spell out.
    for (int code : FaceKeyCodes()) {
        const std::string name = KeyName(code);
        EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](char ch) { return std::isalnum(ch) != 0; }))
            << code << " " << name;
    }
    EXPECT_EQ(SpokenLegend("+/-"), "Change Sign");
    EXPECT_EQ(SpokenLegend("Feet"), "Feet");
}

TEST(FaceLayout, PixelRatioPicksTheNextSharperPicture) {
    struct Case {
        double ratio;
        int picture;
    };
    for (const Case& c : {Case{0.5, 1}, Case{1.0, 1}, Case{1.0000001, 1}, Case{1.25, 2}, Case{1.5, 2},
                          Case{2.0, 2}, Case{2.5, 3}, Case{3.0, 3}, Case{4.0, 3}}) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(FacePixelRatioFor(c.ratio), c.picture);
    }
}

TEST(FaceLayout, LegendsFitTheirKeys) {
    for (FaceSize size : kFaceSizes) {
        SCOPED_TRACE(SizeName(size));
        for (int code : FaceKeyCodes()) {
            SCOPED_TRACE(code);
            const KeyFace key = FaceKey(size, code);
            ASSERT_FALSE(key.lines.empty());
            EXPECT_LE(key.lines.size(), 2u);
            std::string joined;
            for (const FaceText& line : key.lines) {
                const double right =
                    line.left + static_cast<double>(line.text.size()) * kLegendAdvance * line.pixelSize;
                EXPECT_GE(line.left, key.body.left) << line.text;
                EXPECT_LE(right, key.body.right()) << line.text;
                EXPECT_GT(line.baseline - 0.7 * line.pixelSize, key.body.top) << line.text;
                EXPECT_LT(line.baseline, key.body.bottom()) << line.text;
                if (!joined.empty() && joined.back() != '/') joined += ' ';
                joined += line.text;
            }
            // Broken only at spaces and after "/": the lines put together give the legend.
            EXPECT_EQ(joined, FaceLegend(code));
            std::string secondJoined;
            for (const FaceText& line : key.second) {
                // Above its own key, clear of every key's cap (those of the row above included).
                EXPECT_LT(line.baseline, key.body.top) << line.text;
                for (int other : FaceKeyCodes()) {
                    EXPECT_FALSE(line.box().intersects(FaceKey(size, other).body))
                        << line.text << " over key " << other;
                }
                if (!secondJoined.empty()) secondJoined += ' ';
                secondJoined += line.text;
            }
            EXPECT_EQ(secondJoined, FaceSecondLegend(code));
        }
    }
}

TEST(FaceLayout, MarksSitUnderTheHotKeyLetter) {
    int marked = 0;
    for (int code : FaceKeyCodes()) marked += KeyHasMark(code) ? 1 : 0;
    EXPECT_EQ(marked, 24);
    EXPECT_FALSE(KeyHasMark(keys::kKeyBackspace));
    EXPECT_FALSE(KeyHasMark(keys::kKey7));
    EXPECT_FALSE(KeyHasMark(keys::kKeyMPlus));

    for (FaceSize size : kFaceSizes) {
        SCOPED_TRACE(SizeName(size));
        for (int code : FaceKeyCodes()) {
            SCOPED_TRACE(code);
            const auto mark = HotKeyMarkRect(size, code);
            ASSERT_EQ(mark.has_value(), KeyHasMark(code));
            if (!mark) continue;
            const KeyFace key = FaceKey(size, code);
            EXPECT_TRUE(key.hotSpot.contains(*mark));
            // The mark is one cell wide, under a character of a legend line that is the key's character.
            const char wanted = KeyDefinition(kModelFull, code).defaultChar;
            bool found = false;
            for (const FaceText& line : key.lines) {
                const double advance = kLegendAdvance * line.pixelSize;
                const double cell = (mark->left - line.left) / advance;
                const auto index = static_cast<long>(std::lround(cell));
                if (std::abs(cell - static_cast<double>(index)) > 1e-9 || index < 0 ||
                    index >= static_cast<long>(line.text.size()) ||
                    std::abs(mark->top - line.baseline - 1) > 1e-9) {
                    continue;
                }
                const char c = line.text[static_cast<std::size_t>(index)];
                EXPECT_EQ(std::tolower(static_cast<unsigned char>(c)),
                          std::tolower(static_cast<unsigned char>(wanted)));
                EXPECT_DOUBLE_EQ(mark->width, advance);
                found = true;
            }
            EXPECT_TRUE(found);
        }
    }
    // On/C's mark is under its "n", Cut Speed's under the "t" of "Cut".
    const KeyFace onc = FaceKey(FaceSize::Small, keys::kKeyOnC);
    EXPECT_DOUBLE_EQ(HotKeyMarkRect(FaceSize::Small, keys::kKeyOnC)->left,
                     onc.lines[0].left + 1 * kLegendAdvance * onc.lines[0].pixelSize);
    const KeyFace cut = FaceKey(FaceSize::Large, keys::kKeyCutSpeed);
    EXPECT_DOUBLE_EQ(HotKeyMarkRect(FaceSize::Large, keys::kKeyCutSpeed)->left,
                     cut.lines[0].left + 2 * kLegendAdvance * cut.lines[0].pixelSize);
}

TEST(FaceLayout, SizesBySettingAndScreen) {
    struct Case {
        const char* saved;
        double screen;
        FaceSize expected;
    };
    for (const Case& c : {Case{"1", 1200, FaceSize::Small}, Case{"2", 500, FaceSize::Medium},
                          Case{"3", 700, FaceSize::Large},  // applied although the menu does not offer it
                          Case{"", 599, FaceSize::Small}, Case{"", 768, FaceSize::Small},
                          Case{"", 966.666, FaceSize::Small}, Case{"", 966.667, FaceSize::Medium},
                          Case{"4", 2000, FaceSize::Medium}, Case{" 3", 2000, FaceSize::Medium}}) {
        SCOPED_TRACE(std::string("\"") + c.saved + "\" at " + std::to_string(c.screen));
        EXPECT_EQ(SizeFromSetting(c.saved, c.screen), c.expected);
    }
    // The size to start in fits the screen's free area with its menu bar and title (30 pixels here).
    const double large = PictureHeight(FaceSize::Large) + 30;
    const double medium = PictureHeight(FaceSize::Medium) + 30;
    EXPECT_EQ(LargestFittingSize(FaceSize::Large, 2000, large, 30), FaceSize::Large);
    EXPECT_EQ(LargestFittingSize(FaceSize::Large, 2000, large - 1, 30), FaceSize::Medium);
    EXPECT_EQ(LargestFittingSize(FaceSize::Large, PictureWidth(FaceSize::Large) - 1, 2000, 30),
              FaceSize::Medium);
    EXPECT_EQ(LargestFittingSize(FaceSize::Large, 2000, medium - 1, 30), FaceSize::Small);
    EXPECT_EQ(LargestFittingSize(FaceSize::Medium, 2000, 2000, 30), FaceSize::Medium);
    EXPECT_EQ(LargestFittingSize(FaceSize::Large, 100, 100, 30), FaceSize::Small);
    EXPECT_FALSE(SizeOffered(FaceSize::Small, 599));
    EXPECT_TRUE(SizeOffered(FaceSize::Small, 600));
    EXPECT_FALSE(SizeOffered(FaceSize::Medium, 767));
    EXPECT_TRUE(SizeOffered(FaceSize::Medium, 768));
    EXPECT_FALSE(SizeOffered(FaceSize::Large, 966));
    EXPECT_TRUE(SizeOffered(FaceSize::Large, 967));
    EXPECT_EQ(PictureFileName("6141", FaceSize::Small), "6141S.png");
    EXPECT_EQ(PictureFileName("6145", FaceSize::Medium), "6145M.png");
    EXPECT_EQ(PictureFileName("6145", FaceSize::Large), "6145L.png");
    EXPECT_EQ(PictureFileName("6141", FaceSize::Small, 1), "6141S.png");
    EXPECT_EQ(PictureFileName("6141", FaceSize::Medium, 2), "6141M@2x.png");
    EXPECT_EQ(PictureFileName("6145", FaceSize::Large, 3), "6145L@3x.png");
    EXPECT_EQ(SizeSettingText(FaceSize::Large), "3");
}

}  // namespace
}  // namespace torvane
