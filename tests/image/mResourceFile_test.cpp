// The resource reader on files written at test time: the four containers, groups rebuilt into
// documents whose images are the stored bytes, and hostile variants of each field it trusts.
#include <gtest/gtest.h>

#include <functional>

#include "image/cIcon.h"
#include "image/mIconInfo.h"
#include "image/mResourceFile.h"
#include "support/ParamName.h"
#include "support/ResourceFixtures.h"

using namespace ResourceFixtures;
using mResourceFile::Container;

namespace {

// One container format run through the same tests: the kind List must report, a builder that turns
// the sample resources into that format's bytes, and whether the format keeps languages.
struct ContainerCase {
    const char* name;
    Container container;
    std::function<Bytes(const std::vector<Resource>&)> make;
    // False for both NE cases; the listing test then expects language 0 wherever PE and RES expect
    // 1033 or 1031.
    bool languages;
};

// gtest prints a parameter through PrintTo, and the case name is all it shows.
void PrintTo(const ContainerCase& c, std::ostream* os) { *os << c.name; }

// NE appears twice, once with MakeNE's default and once with 9 passed; both must list and rebuild
// the same groups.
const ContainerCase kContainers[] = {
    {"PE32", Container::PE32, [](const std::vector<Resource>& r) { return MakePE(r, false); }, true},
    {"PE32plus", Container::PE64, [](const std::vector<Resource>& r) { return MakePE(r, true); }, true},
    {"NE", Container::NE, [](const std::vector<Resource>& r) { return MakeNE(r); }, false},
    {"NE_shift9", Container::NE, [](const std::vector<Resource>& r) { return MakeNE(r, 9); }, false},
    {"RES", Container::Res, [](const std::vector<Resource>& r) { return MakeRes(r); }, true},
};

class ResourceContainer : public ::testing::TestWithParam<ContainerCase> {};

// Returns the first sample resource with this type, numeric id and language, skipping named ones,
// or nullptr. It matches a rebuilt image back to the bytes it came from.
const Resource* Find(const std::vector<Resource>& list, uint16_t type, uint16_t id, uint16_t lang) {
    for (const Resource& r : list)
        if (r.type == type && r.id == id && r.name.empty() && r.language == lang) return &r;
    return nullptr;
}

TEST_P(ResourceContainer, ListsEveryGroupWithNameLanguageAndImages) {
    const std::vector<Resource> sample = SampleResources();
    const Bytes file = GetParam().make(sample);
    mResourceFile::Listing listing;
    std::string error;
    ASSERT_TRUE(mResourceFile::List(file.data(), file.size(), listing, error)) << error;
    EXPECT_EQ(listing.container, GetParam().container);
    // The streamed text is built only when the check fails, that is when messages is non-empty, so
    // front() has an element to read.
    EXPECT_TRUE(listing.messages.empty()) << listing.messages.front();
    struct Expected {
        bool cursor;
        std::string name;
        uint16_t lang;
        size_t images;
    };
    // Icon groups first, then cursor groups; in the PE tree named entries come before ids.
    std::vector<Expected> expected;
    // For NE both values are 0, so the two APP/ICON groups differ only in their place in the
    // listing.
    const uint16_t us = GetParam().languages ? 1033 : 0, de = GetParam().languages ? 1031 : 0;
    if (GetParam().container == Container::PE32 || GetParam().container == Container::PE64)
        expected = {{false, "APP/ICON", de, 1}, {false, "APP/ICON", us, 1}, {false, "#1", us, 4},
                    {true, "HAND", us, 1}, {true, "#32512", us, 2}};
    else
        expected = {{false, "#1", us, 4}, {false, "APP/ICON", us, 1}, {false, "APP/ICON", de, 1},
                    {true, "#32512", us, 2}, {true, "HAND", us, 1}};
    // Five groups in all: the named icon group in two languages, icon group #1 with four images,
    // and two cursor groups.
    ASSERT_EQ(listing.groups.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const mResourceFile::Group& g = listing.groups[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(g.cursor, expected[i].cursor);
        // As the expected values show, a numeric id reads as "#" and the number, and a name reads
        // as stored.
        EXPECT_EQ(mResourceFile::DisplayName(g.item), expected[i].name);
        EXPECT_EQ(g.item.language, expected[i].lang);
        EXPECT_EQ(g.images.size(), expected[i].images);
    }
    // The group directory's own values, cursor heights halved back.
    const auto arrow = std::find_if(listing.groups.begin(), listing.groups.end(),
                                    [](const auto& g) { return g.cursor && g.item.id == 32512; });
    // ASSERT stops the test here, before end() would be dereferenced below.
    ASSERT_NE(arrow, listing.groups.end());
    EXPECT_EQ(arrow->images[1].width, 48);
    EXPECT_EQ(arrow->images[1].height, 48);
    EXPECT_EQ(arrow->images[1].bpp, 32);
}

// Each listed group is built into a document that cIcon must load, with one entry per group image
// whose bytes are exactly the source resource's data.
TEST_P(ResourceContainer, RebuiltGroupsHoldTheStoredImagesAndHotSpots) {
    const std::vector<Resource> sample = SampleResources();
    const Bytes file = GetParam().make(sample);
    mResourceFile::Listing listing;
    std::string error;
    ASSERT_TRUE(mResourceFile::List(file.data(), file.size(), listing, error)) << error;
    for (size_t g = 0; g < listing.groups.size(); ++g) {
        const mResourceFile::Group& group = listing.groups[g];
        SCOPED_TRACE(mResourceFile::DisplayName(group.item));
        mResourceFile::Built built;
        ASSERT_TRUE(mResourceFile::Build(file.data(), file.size(), listing, g, built, error)) << error;
        EXPECT_TRUE(built.messages.empty());
        cIcon icon;
        ASSERT_TRUE(icon.LoadFromBytes(built.bytes.data(), built.bytes.size(), false)) << icon.LastError();
        EXPECT_EQ(icon.ResourceType(), group.cursor ? 2 : 1);
        ASSERT_EQ(size_t(icon.Count()), group.images.size());
        for (int i = 0; i < icon.Count(); ++i) {
            const mResourceFile::GroupImage& want = group.images[size_t(i)];
            // The NE sample has no languages: an image id is found in any.
            const Resource* source = nullptr;
            // The group's own language is tried first, so a PE group in 1031 finds its 1031 image
            // and not the 1033 one with the same id.
            for (const uint16_t lang : {group.item.language, uint16_t(1033), uint16_t(1031)})
                if (!source) source = Find(sample, group.cursor ? 1 : 3, want.id, lang);
            ASSERT_NE(source, nullptr);
            // A cursor resource begins with a four-byte hot spot, two 16-bit values, which the
            // built document keeps out of the image. The stored image is therefore the data minus
            // those four bytes.
            const size_t skip = group.cursor ? 4 : 0;
            const IconDirEntry& dir = icon.DirEntry(i);
            // Size and bytes must both match, so the builder copies each image as stored rather
            // than re-encoding it.
            ASSERT_EQ(dir.bytesInRes, source->data.size() - skip);
            EXPECT_TRUE(std::equal(source->data.begin() + long(skip), source->data.end(),
                                   built.bytes.begin() + dir.imageOffset));
            EXPECT_EQ(icon.Width(i), want.width);
            EXPECT_EQ(icon.Height(i), want.height);
            EXPECT_EQ(icon.BPP(i), want.bpp);
            // In this sample only the 256-wide images are PNG; every smaller one must read as a
            // bitmap.
            EXPECT_EQ(icon.IsPng(i), want.width == 256);
            if (group.cursor) {
                // The hot spot is read little-endian from the resource itself: x from the first
                // two bytes, y from the next two.
                EXPECT_EQ(icon.HotSpotX(i), mLittleEndian::Get16(source->data.data()));
                EXPECT_EQ(icon.HotSpotY(i), mLittleEndian::Get16(source->data.data() + 2));
            }
        }
    }
}

// Cut anywhere, a file is refused or lists less; what it builds is a readable document.
TEST_P(ResourceContainer, EveryTruncationIsRefusedOrReadInBounds) {
    const Bytes whole = GetParam().make(SampleResources());
    // Every length below 4096 is tried, then every 61st length (4096, 4157, …), so the long tail
    // is sampled rather than cut at every byte.
    for (size_t length = 0; length < whole.size(); length += length < 4096 ? 1 : 61) {
        const Bytes cut(whole.begin(), whole.begin() + long(length));
        mResourceFile::Listing listing;
        std::string error;
        // A refusal must always carry a non-empty error.
        if (!mResourceFile::List(cut.data(), cut.size(), listing, error)) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        for (size_t g = 0; g < listing.groups.size(); ++g) {
            mResourceFile::Built built;
            // Build may refuse a group of a cut file. Only a document it does produce must pass
            // Inspect.
            if (!mResourceFile::Build(cut.data(), cut.size(), listing, g, built, error)) continue;
            mIconInfo::ResourceInfo info;
            EXPECT_TRUE(mIconInfo::Inspect(built.bytes.data(), built.bytes.size(), info, error, false))
                << "cut at " << length << ": " << error;
        }
    }
}

// Every entry of kContainers runs all three tests above.
INSTANTIATE_TEST_SUITE_P(Containers, ResourceContainer, ::testing::ValuesIn(kContainers), ParamName::Printed());

// ----- hostile PE files: one field broken at a time -----

struct HostileCase {
    const char* name;
    // Writes into a PE built from the sample resources, using the layout's recorded offsets to
    // find the field.
    std::function<void(Bytes&, const PELayout&)> damage;
    bool refused;          // List answers false
    const char* message;   // in the error, or in one of the listing's or the build's messages
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// The file offset of the resource root's first type directory (the cursors, type 1).
size_t FirstTypeDir(const Bytes& b, const PELayout& l) {
    // Offset 20 of a resource directory is its first entry's offset dword, after the 16-byte
    // header and the entry's id. The high bit marks a subdirectory; masking it leaves an offset
    // from the start of the resource section.
    return l.rsrc + (mLittleEndian::Get32(b.data() + l.rsrc + 20) & 0x7FFFFFFF);
}

// The first six cases break headers that List needs, so it refuses. The rest leave the file
// listable, and the damage must surface as a message.
const HostileCase kHostile[] = {
    {"lfanew_past_end", [](Bytes& b, const PELayout&) { Put32(b, 0x3C, 0x7FFFFFF0); }, true, "without a Windows header"},
    {"section_count_huge", [](Bytes& b, const PELayout& l) { Put16(b, l.peHeader + 6, 0xFFFF); }, true, "section table"},
    {"no_resource_directory_slot",
     [](Bytes& b, const PELayout& l) { Put32(b, l.optionalHeader + 92, 2); }, true, "no resource data directory"},
    {"resource_rva_unmapped",
     [](Bytes& b, const PELayout& l) { Put32(b, l.optionalHeader + 96 + 16, 0x900000); }, true, "outside the file"},
    {"rsrc_raw_offset_past_end",
     [](Bytes& b, const PELayout& l) { Put32(b, l.sectionTable + 40 + 20, 0x7FFFFF00); }, true, "outside the file"},
    {"root_counts_in_the_millions",
     [](Bytes& b, const PELayout& l) { Put16(b, l.rsrc + 12, 0xFFFF), Put16(b, l.rsrc + 14, 0xFFFF); }, true,
     "entries run past"},
    {"name_directory_loops_to_root",
     [](Bytes& b, const PELayout& l) { Put32(b, FirstTypeDir(b, l) + 20, 0x80000000u); }, false, "loop"},
    {"language_level_nests_deeper",
     [](Bytes& b, const PELayout& l) {
         // The first name's language directory: its entry points to a directory, not data.
         const size_t languages = l.rsrc + (mLittleEndian::Get32(b.data() + FirstTypeDir(b, l) + 20) & 0x7FFFFFFF);
         // Sets the high bit and points at the last directory in the layout, so a language entry
         // leads to yet another directory level.
         Put32(b, languages + 20, 0x80000000u | uint32_t(l.directories.back() - l.rsrc));
     },
     false, "deeper than three levels"},
    {"subdirectory_past_end",
     [](Bytes& b, const PELayout& l) { Put32(b, FirstTypeDir(b, l) + 20, 0xFFFFFFF0u); }, false, "outside the file"},
    {"data_size_past_end", [](Bytes& b, const PELayout& l) { Put32(b, l.dataEntries[0] + 4, 0x7FFFFFFF); }, false,
     "lies outside the file"},
    {"data_rva_unmapped", [](Bytes& b, const PELayout& l) { Put32(b, l.dataEntries[0], 0x100); }, false,
     "lies outside the file"},
    {"name_string_past_end",
     [](Bytes& b, const PELayout& l) {
         // The icon-group type directory: its first entry is the named group.
         for (size_t d : l.directories) {
             // Offset 16 is the first entry's name-or-id field; its high bit means the entry is
             // named.
             const uint32_t name = mLittleEndian::Get32(b.data() + d + 16);
             // The root is skipped, and the named-entry count at offset 12 must be non-zero.
             if (d != l.rsrc && (name & 0x80000000u) && mLittleEndian::Get16(b.data() + d + 12) > 0) {
                 // Keeps the named bit but points the string far past the end of the file.
                 Put32(b, d + 16, 0x80FFFFF0u);
                 // Only the first matching directory is damaged.
                 return;
             }
         }
     },
     false, "name lies outside"},
    {"group_counts_in_the_millions",
     [](Bytes& b, const PELayout& l) {
         // Resource 4 of the sample is icon group 1.
         const size_t data = mLittleEndian::Get32(b.data() + l.dataEntries[4]) - 0x2000 + l.rsrc;
         // The data entry's RVA becomes a file offset on the assumption that the resource section
         // starts at RVA 0x2000. Offset 4 of group data is its image count.
         Put16(b, data + 4, 0xFFFF);
     },
     false, "claims 65535 images"},
    {"group_names_a_missing_image",
     [](Bytes& b, const PELayout& l) {
         const size_t data = mLittleEndian::Get32(b.data() + l.dataEntries[4]) - 0x2000 + l.rsrc;
         // The first group entry starts at 6, and its 16-bit image id lies 12 bytes in. The sample
         // has no image 99.
         Put16(b, data + 6 + 12, 99);
     },
     false, "image 99 of group #1 does not exist"},
    {"cursor_without_image_after_hot_spot",
     [](Bytes& b, const PELayout& l) { Put32(b, l.dataEntries[9] + 4, 4); }, false, "no image after its hot spot"},
};

class ResourceHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(ResourceHostile, IsRefusedOrSkippedWithAMessage) {
    PELayout layout;
    Bytes file = MakePE(SampleResources(), false, &layout);
    GetParam().damage(file, layout);
    mResourceFile::Listing listing;
    std::string error;
    // List must refuse exactly the cases marked refused.
    const bool listed = mResourceFile::List(file.data(), file.size(), listing, error);
    EXPECT_EQ(listed, !GetParam().refused) << error;
    // The expected text may appear in any one place: List's error, the listing's messages, a build
    // error or a build's messages.
    std::vector<std::string> said = listing.messages;
    said.push_back(error);
    // A refused file skips the loop; its error alone must carry the expected text.
    for (size_t g = 0; listed && g < listing.groups.size(); ++g) {
        mResourceFile::Built built;
        std::string buildError;
        if (mResourceFile::Build(file.data(), file.size(), listing, g, built, buildError)) {
            mIconInfo::ResourceInfo info;
            // A group that still builds after the damage must give a document Inspect accepts.
            EXPECT_TRUE(mIconInfo::Inspect(built.bytes.data(), built.bytes.size(), info, buildError, false)) << buildError;
        } else {
            said.push_back(buildError);
        }
        said.insert(said.end(), built.messages.begin(), built.messages.end());
    }
    const bool found = std::any_of(said.begin(), said.end(), [](const std::string& s) {
        return s.find(GetParam().message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "no message says '" << GetParam().message << "'";
}

INSTANTIATE_TEST_SUITE_P(Fields, ResourceHostile, ::testing::ValuesIn(kHostile), ParamName::Printed());

TEST(ResourceFile, RefusesOtherFilesAndListsFilesWithoutGroups) {
    mResourceFile::Listing listing;
    std::string error;
    // A bare ICO header is none of the containers and is refused, as is a null pointer with size
    // zero.
    const Bytes ico = {0, 0, 1, 0, 0, 0};
    EXPECT_FALSE(mResourceFile::List(ico.data(), ico.size(), listing, error));
    EXPECT_FALSE(mResourceFile::List(nullptr, 0, listing, error));
    // A PE with no resources still lists, with no groups.
    const Bytes empty = MakePE({});
    ASSERT_TRUE(mResourceFile::List(empty.data(), empty.size(), listing, error)) << error;
    EXPECT_TRUE(listing.groups.empty());
}

TEST(ResourceFile, CursorGroupsWithUndoubledHeightsComeOutByTheImages) {
    // Some linkers store a cursor group's heights undoubled: the images' headers decide.
    const Bytes image = CursorImage(BitmapImage(32, 32, 4, 1), 7, 9);
    // Cursor image id 1 under type 1, and its group id 100 under type 12, naming that image at 32
    // by 32.
    const Bytes file = MakePE({{1, "", 1, 0, image},
                               {12, "", 100, 0, GroupData(true, {{32, 32, 4, 1, uint32_t(image.size())}}, false)}});
    mResourceFile::Listing listing;
    mResourceFile::Built built;
    std::string error;
    ASSERT_TRUE(mResourceFile::List(file.data(), file.size(), listing, error)) << error;
    ASSERT_TRUE(mResourceFile::Build(file.data(), file.size(), listing, 0, built, error)) << error;
    cIcon icon;
    ASSERT_TRUE(icon.LoadFromBytes(built.bytes.data(), built.bytes.size())) << icon.LastError();
    EXPECT_EQ(icon.Width(0), 32);
    // The height comes out as 32, taken from the image's own header.
    EXPECT_EQ(icon.Height(0), 32);
    EXPECT_EQ(icon.HotSpotX(0), 7);
    EXPECT_EQ(icon.HotSpotY(0), 9);
}

TEST(ResourceFile, OutputNamesAreSafeAndCarryTheLanguageOnlyWhenNeeded) {
    const struct {
        const char* in;
        const char* out;
    } names[] = {{"APP", "APP"}, {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"}, {"..", "__"}, {".hidden", "_hidden"},
                 {"", "_"}, {"tab\there", "tab_here"}, {"图标", "图标"}};
    // Path and reserved characters and tabs become underscores, as does a leading dot. An empty
    // name becomes "_", and non-ASCII letters pass through unchanged.
    for (const auto& n : names) EXPECT_EQ(mResourceFile::SafeFileName(n.in), n.out) << n.in;
    // A 300-character name is cut to at most 120 bytes.
    EXPECT_LE(mResourceFile::SafeFileName(std::string(300, 'x')).size(), 120u);

    const Bytes file = MakePE(SampleResources());
    mResourceFile::Listing listing;
    std::string error;
    ASSERT_TRUE(mResourceFile::List(file.data(), file.size(), listing, error));
    std::vector<std::string> out;
    for (size_t g = 0; g < listing.groups.size(); ++g) out.push_back(mResourceFile::OutputName(listing, g));
    // Only APP/ICON, the name present in two languages, carries a language suffix. Numeric ids
    // drop the "#", and the extension follows the group kind.
    EXPECT_EQ(out, (std::vector<std::string>{"APP_ICON-1031.ico", "APP_ICON-1033.ico", "1.ico", "HAND.cur", "32512.cur"}));
}

}  // namespace
