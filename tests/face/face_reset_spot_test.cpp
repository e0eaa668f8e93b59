// The reset spot on the drawn face. A click that reaches it resets the calculator without a question, so the
// key hot spots lie above it, and where no key hot spot covers it the face draws nothing the user aims at:
// no key, legend or hot-key mark, only the pinhole that shows what the spot is.
#include <gtest/gtest.h>

#include <string>

#include "engine/key_codes.h"
#include "face/face_layout.h"

namespace torvane {
namespace {

std::string SizeName(FaceSize size) {
    return std::string("size ") + std::string(SizeSettingText(size));
}

bool UnderKeyHotSpot(FaceSize size, double x, double y) {
    for (int code : FaceKeyCodes()) {
        if (HotSpotRect(size, code)->contains(x, y)) return true;
    }
    return false;
}

TEST(FaceResetSpot, OpenPartIsTheSpotLessTheKeyHotSpots) {
    const FaceRect spot = ResetSpotRect();
    for (FaceSize size : kFaceSizes) {
        SCOPED_TRACE(SizeName(size));
        const FaceRect open = ResetSpotOpenRect(size);
        EXPECT_TRUE(spot.contains(open));
        EXPECT_GT(open.width, 4);
        EXPECT_GT(open.height, 4);
        // Every quarter pixel of the spot: in the open part exactly when no key hot spot covers it.
        for (double y = spot.top + 0.125; y < spot.bottom(); y += 0.25) {
            for (double x = spot.left + 0.125; x < spot.right(); x += 0.25) {
                ASSERT_EQ(open.contains(x, y), !UnderKeyHotSpot(size, x, y)) << "at " << x << ", " << y;
            }
        }
    }
    // In the Small size the Bolt Pattern key covers the spot from its row's top down.
    const FaceRect small = ResetSpotOpenRect(FaceSize::Small);
    EXPECT_DOUBLE_EQ(small.top, 200);
    EXPECT_DOUBLE_EQ(small.bottom(), HotSpotRect(FaceSize::Small, keys::kKeyBoltPattern)->top);
    EXPECT_TRUE(HotSpotRect(FaceSize::Small, keys::kKeyBoltPattern)->intersects(spot));
}

TEST(FaceResetSpot, NothingTheUserAimsAtLiesOnItsOpenPart) {
    for (FaceSize size : kFaceSizes) {
        SCOPED_TRACE(SizeName(size));
        const FaceRect open = ResetSpotOpenRect(size);
        for (int code : FaceKeyCodes()) {
            SCOPED_TRACE(code);
            const KeyFace key = FaceKey(size, code);
            EXPECT_FALSE(key.body.intersects(open));
            for (const FaceText& line : key.lines) EXPECT_FALSE(line.box().intersects(open)) << line.text;
            for (const FaceText& line : key.second) EXPECT_FALSE(line.box().intersects(open)) << line.text;
            if (const auto mark = HotKeyMarkRect(size, code)) {
                EXPECT_FALSE(mark->intersects(open));
            }
        }
    }
}

TEST(FaceResetSpot, SecondLegendBesideTheSpotStaysOverItsKey) {
    // "Thread Class" over Bolt Pattern would lie on the Small spot: it stands right of it, a word a line,
    // over the rest of the key; in the larger sizes it is one line centred over the key.
    const KeyFace small = FaceKey(FaceSize::Small, keys::kKeyBoltPattern);
    ASSERT_EQ(small.second.size(), 2u);
    EXPECT_EQ(small.second[0].text, "Thread");
    EXPECT_EQ(small.second[1].text, "Class");
    for (const FaceText& line : small.second) {
        EXPECT_GT(line.box().left, ResetSpotOpenRect(FaceSize::Small).right());
        EXPECT_LE(line.box().right(), small.body.right());
    }
    EXPECT_LT(small.second[0].baseline, small.second[1].baseline);
    for (FaceSize size : {FaceSize::Medium, FaceSize::Large}) {
        const KeyFace key = FaceKey(size, keys::kKeyBoltPattern);
        ASSERT_EQ(key.second.size(), 1u);
        EXPECT_EQ(key.second[0].text, "Thread Class");
        EXPECT_DOUBLE_EQ(key.second[0].centreX, key.body.centreX());
    }
}

TEST(FaceResetSpot, PinholeLiesInTheOpenPartOffTheGlass) {
    for (FaceSize size : kFaceSizes) {
        SCOPED_TRACE(SizeName(size));
        const FaceCircle hole = ResetPinhole(size);
        ASSERT_GT(hole.radius, 1.5);
        const FaceRect bounds{hole.centreX - hole.radius, hole.centreY - hole.radius, 2 * hole.radius,
                              2 * hole.radius};
        EXPECT_TRUE(ResetSpotOpenRect(size).contains(bounds));
        EXPECT_FALSE(DisplayWindowRect(size).intersects(bounds));
    }
}

}  // namespace
}  // namespace torvane
