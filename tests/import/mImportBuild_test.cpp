// The import builder's whole run as the command line asks for it, linked without Qt: the
// outcomes are values naming what failed and the surface it refers to.
#include <gtest/gtest.h>

#include <string>

#include "image/cDIB.h"
#include "image/cIcon.h"
#include "image/mImportBuild.h"

namespace {

// Builds a w x h 32-bit picture whose bytes follow position: blue x * 9, green y * 5, red 10 on
// every third column and 200 elsewhere, and alpha 0 on columns 0 and 1 but 255 from column 2. The
// pixels are written as B, G, R, A bytes.
cDIB Striped(int w, int h) {
    cDIB dib;
    EXPECT_TRUE(dib.Create(w, h, 32));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = dib.ScanLine(y) + x * 4;
            // The two transparent columns let the picked-colour test check that pixels which are
            // already transparent come out as 0.
            p[0] = uint8_t(x * 9), p[1] = uint8_t(y * 5), p[2] = x % 3 ? 200 : 10, p[3] = x < 2 ? 0 : 255;
        }
    return dib;
}

// A request whose only sizes are the given extra sides. Every other choice keeps its default.
mImportBuild::Request Sizes(std::initializer_list<int> sides) {
    mImportBuild::Request r;
    r.choices.extraSides = sides;
    return r;
}

}  // namespace

// Each case gives a picture, a request and the failure it must produce. For the two "outside"
// failures it also gives the surface size the outcome must report. In "pick below", y 30 equals
// the height of a picture that fits the preview, so the reported surface is the picture's own 40 x
// 30. In "hot spot outside the smallest", y 16 is outside the 16 x 16 format, and that format is
// reported even though 32 is listed first.
TEST(ImportBuild, OutcomesNameTheFailureAndItsSurface) {
    using mImportBuild::Failure;
    struct Case {
        const char* what;
        int pictureW, pictureH;
        mImportBuild::Request request;
        Failure failure;
        int width, height;
    };
    // A request for one 16 x 16 format with a colour picked at x, y.
    auto pick = [](int x, int y) {
        mImportBuild::Request r = Sizes({16});
        r.hasPick = true, r.pickX = x, r.pickY = y;
        return r;
    };
    // A cursor request for the given sides with the hot spot at x, y.
    auto cursor = [](std::initializer_list<int> sides, int x, int y) {
        mImportBuild::Request r = Sizes(sides);
        r.cursor = true, r.hotSpotX = x, r.hotSpotY = y;
        return r;
    };
    const Case cases[] = {
        {"plain", 40, 30, Sizes({16, 48}), Failure::None, 0, 0},
        {"pick inside", 40, 30, pick(39, 29), Failure::None, 0, 0},
        // The pick is on the preview picture: 600 x 300 is fitted to 256 x 128.
        {"pick outside the preview", 600, 300, pick(256, 5), Failure::PickOutside, 256, 128},
        {"pick below", 40, 30, pick(3, 30), Failure::PickOutside, 40, 30},
        {"hot spot in every format", 40, 30, cursor({16, 32}, 15, 15), Failure::None, 0, 0},
        {"hot spot outside the smallest", 40, 30, cursor({32, 16}, 3, 16), Failure::HotSpotOutside, 16, 16},
        {"empty picture", 0, 0, Sizes({16}), Failure::Picture, 0, 0},
    };
    for (const Case& c : cases) {
        // A zero width selects a default-constructed cDIB, which is the empty-picture case.
        const cDIB picture = c.pictureW ? Striped(c.pictureW, c.pictureH) : cDIB();
        cIcon icon;
        const mImportBuild::Outcome made = mImportBuild::ImportPicture(picture, c.request, icon);
        EXPECT_EQ(made.failure, c.failure) << c.what;
        // The outcome converts to true exactly when its failure is None.
        EXPECT_EQ(bool(made), c.failure == Failure::None) << c.what;
        if (c.failure == Failure::PickOutside || c.failure == Failure::HotSpotOutside) {
            EXPECT_EQ(made.width, c.width) << c.what;
            EXPECT_EQ(made.height, c.height) << c.what;
        }
        if (!made) continue;
        // A successful build has one format per requested side. It has resource type 2 for a
        // cursor and 1 otherwise.
        EXPECT_EQ(icon.Count(), int(c.request.choices.extraSides.size())) << c.what;
        EXPECT_EQ(icon.ResourceType(), c.request.cursor ? 2 : 1) << c.what;
        // This loop runs only for cursor requests. It checks that every format carries the
        // requested hot spot.
        for (int i = 0; c.request.cursor && i < icon.Count(); ++i) {
            EXPECT_EQ(icon.HotSpotX(i), c.request.hotSpotX) << c.what;
            EXPECT_EQ(icon.HotSpotY(i), c.request.hotSpotY) << c.what;
        }
    }
}

TEST(ImportBuild, PickedColourIsTakenFromThePreviewPicture) {
    // Pixel 5,0 is opaque: every pixel of exactly its value becomes transparent in the format.
    const cDIB picture = Striped(16, 16);
    mImportBuild::Request request = Sizes({16});
    request.hasPick = true, request.pickX = 5, request.pickY = 0;
    cIcon icon;
    ASSERT_TRUE(mImportBuild::ImportPicture(picture, request, icon));
    // The 16 x 16 picture fits the preview unscaled, so the preview pixel at 5,0 is the source
    // pixel there.
    const uint32_t picked = picture.PixelBGRA(5, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint32_t before = picture.PixelBGRA(x, y);
            const uint32_t after = icon.oXORDIB(0).PixelBGRA(x, y);
            // Columns 0 and 1 have alpha 0 and must also come out as 0. All other pixels must be
            // unchanged, because the 16 x 16 format matches the picture.
            if (before == picked || (before >> 24) == 0) EXPECT_EQ(after, 0u) << x << "," << y;
            else EXPECT_EQ(after, before) << x << "," << y;
        }
}

TEST(ImportBuild, RefusalTexts) {
    // RefusalText gives the message shown for each refusal, and an empty string for None.
    EXPECT_EQ(mImportBuild::RefusalText(mImportBuild::Refusal::NoSize), "Choose import format/s please.");
    EXPECT_EQ(mImportBuild::RefusalText(mImportBuild::Refusal::CustomDuplicate),
              "Custom format already has been selected.");
    EXPECT_EQ(mImportBuild::RefusalText(mImportBuild::Refusal::None), "");
}
