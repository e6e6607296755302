#include <gtest/gtest.h>

#include <cstring>

#include "image/ColorValue.h"
#include "image/cDIB.h"

namespace {

// The two encodings meet at a 32-bit surface pixel: a colour value with red in the low byte
// must land as the bytes blue, green, red, alpha.
TEST(ColorValue, ConversionsMatchTheSurfaceLayout) {
    const struct {
        uint8_t r, g, b, a;
    } cases[] = {{255, 0, 0, 255}, {0, 255, 0, 1}, {0, 0, 255, 128}, {0x12, 0x34, 0x56, 0}};
    for (const auto& c : cases) {
        const uint32_t color = ColorValue::RGB(c.r, c.g, c.b);
        EXPECT_EQ(ColorValue::Red(color), c.r);
        EXPECT_EQ(ColorValue::Green(color), c.g);
        EXPECT_EQ(ColorValue::Blue(color), c.b);
        const uint32_t argb = ColorValue::ToARGB(color, c.a);
        EXPECT_EQ(ColorValue::FromARGB(argb), color);
        EXPECT_EQ(ColorValue::AlphaOf(argb), c.a);
        cDIB dib;
        ASSERT_TRUE(dib.Create(1, 1, 32));
        const uint8_t bytes[4] = {c.b, c.g, c.r, c.a};
        std::memcpy(dib.lpBits(), bytes, 4);
        EXPECT_EQ(dib.PixelBGRA(0, 0), argb);
    }
    EXPECT_EQ(ColorValue::RGB(255, 0, 0), 0x0000FFu);
    EXPECT_EQ(ColorValue::GreyLevel(255, 0, 0), 76);
    EXPECT_EQ(ColorValue::GreyLevel(255, 255, 255), 255);
}

}  // namespace
