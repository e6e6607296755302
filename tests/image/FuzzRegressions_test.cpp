// Inputs the fuzzers once found faults with: each must get the answer the fuzz targets demand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/cDIB.h"
#include "image/cIcon.h"
#include "image/mIconInfo.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Lists every entry of a folder under TARNEK_TEST_DATA, in whatever order directory_iterator
// yields them; a missing folder throws, and an empty one fails the ASSERT_FALSE in the caller.
std::vector<std::filesystem::path> Inputs(const char* folder) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TARNEK_TEST_DATA) + "/" + folder))
        paths.push_back(entry.path());
    return paths;
}

Bytes Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep the first iterator from being parsed as a function parameter
    // declaration; a file that cannot be opened reads as empty.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(FuzzRegressions, IconsGetTheSameAnswerFromTheListingAndTheReader) {
    const auto paths = Inputs("ico-regressions");
    ASSERT_FALSE(paths.empty());
    for (const auto& path : paths) {
        const Bytes b = Read(path);
        cIcon icon;
        const bool loaded = icon.LoadFromBytes(b.data(), b.size());
        mIconInfo::ResourceInfo info;
        std::string error;
        const bool inspected = mIconInfo::Inspect(b.data(), b.size(), info, error);
        // The header check and the full reader must agree. When Inspect refuses, the load refuses
        // with the same text; when Inspect accepts, a load may fail only on undecodable PNG data.
        if (!inspected) {
            EXPECT_FALSE(loaded) << path;
            EXPECT_EQ(error, icon.LastError()) << path;
        } else if (!loaded) {
            EXPECT_NE(icon.LastError().find("bad PNG data"), std::string::npos) << path << ": " << icon.LastError();
        }
        if (loaded) {
            // A loaded input must reach a fixed point after one save: loading the saved bytes and
            // saving again gives the same bytes.
            const Bytes saved = icon.SaveToBytes();
            cIcon again;
            ASSERT_TRUE(again.LoadFromBytes(saved.data(), saved.size())) << path;
            EXPECT_EQ(again.SaveToBytes(), saved) << path;
        } else {
            EXPECT_EQ(icon.Count(), 0) << path;
        }
    }
}

TEST(FuzzRegressions, PackedBitmapsNeverGrow) {
    // The path climbs out of the test data folder to reach the packed-bitmap input folder.
    const auto paths = Inputs("../../data/fuzz/fuzz_packed_dib");
    ASSERT_FALSE(paths.empty());
    for (const auto& path : paths) {
        const Bytes b = Read(path);
        cDIB dib;
        // Inputs the bitmap reader refuses are skipped; accepted ones must repack no larger than
        // they came in and stretch onto a 16 x 16, 32-bit target.
        if (!dib.CreateFromPackedDIB(b.data(), b.size())) continue;
        EXPECT_LE(dib.PackedDIB().size(), b.size()) << path;
        cDIB target;
        target.Create(16, 16, 32);
        EXPECT_TRUE(dib.Stretch(target, 0, 0, 16, 16, 0, 0, 0, 0, RasterOp::SrcCopy)) << path;
    }
}

}  // namespace
