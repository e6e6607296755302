#pragma once
// Icon and cursor groups stored inside Windows programs and libraries: PE32 and PE32+ images,
// 16-bit NE executables and icon libraries (.icl), and 32-bit .res files. List reads only the
// resource directories and the group directories; Build puts one group back together as a
// complete .ico or .cur document. Everything the file says (counts, offsets, sizes, nesting) is
// checked against its real length first; what cannot be read is refused or skipped with a
// message, never read past the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mResourceFile {

// The resource types this reader looks at.
constexpr uint16_t TypeCursor = 1;
constexpr uint16_t TypeIcon = 3;
constexpr uint16_t TypeGroupCursor = 12;
constexpr uint16_t TypeGroupIcon = 14;

// Bounds of what a file may claim, far above any real one.
constexpr size_t MaxEntriesWalked = 1000000;  // directory entries over the whole file
constexpr size_t MaxGroupImages = 999;        // as many formats as a document holds
constexpr int MaxNameUnits = 256;             // characters of a resource name

enum class Container { None, PE32, PE64, NE, Res };

// A resource of one of the four types, where its bytes lie in the file.
struct Item {
    uint16_t type = 0;
    bool named = false;  // groups only: a name instead of a numeric id
    uint16_t id = 0;
    std::string name;  // UTF-8
    uint16_t language = 0;
    uint64_t offset = 0;
    uint32_t size = 0;
};

// One record of a group's directory, as stored: the image is the RT_ICON / RT_CURSOR item with
// this id. A cursor group stores its heights doubled (colour and mask); height here is halved.
struct GroupImage {
    uint16_t id = 0;
    int width = 0;
    int height = 0;
    int bpp = 0;
    uint32_t bytes = 0;
};

struct Group {
    Item item;
    bool cursor = false;
    std::vector<GroupImage> images;
};

struct Listing {
    Container container = Container::None;
    std::vector<Group> groups;  // icon groups first, then cursor groups, in file order
    std::vector<Item> images;   // the RT_ICON and RT_CURSOR items
    std::vector<std::string> messages;  // what was skipped, and why
};

// Lists the groups of a file of size bytes at data. False (error says why) when the file is
// none of the four kinds or its resource directory cannot be found; a file without any group
// lists fine and empty.
bool List(const uint8_t* data, size_t size, Listing& out, std::string& error);

// One group rebuilt as a .ico (type 1) or .cur (type 2) document, its images in the group's
// order. Each directory record is made from the image's own header (a cursor's hot spot from
// the 4 bytes before its image); images the group names but the file lacks are skipped with a
// message. False when no image is left or the document would not fit.
struct Built {
    std::vector<uint8_t> bytes;
    std::vector<std::string> messages;
};
bool Build(const uint8_t* data, size_t size, const Listing& listing, size_t group, Built& out, std::string& error);

// "#32512" for a numeric id, the name itself otherwise.
std::string DisplayName(const Item& item);
// The group's name or id as a file name: no separators, no control or reserved characters.
std::string SafeFileName(const std::string& name);
// The file name --all and the explorer's save give the group: its name or id, with "-LANG"
// when the same kind and name exist in several languages, and the extension of its kind.
std::string OutputName(const Listing& listing, size_t group);
const char* ContainerName(Container container);

// Rebuilds the groups, checks each as a document (directory and image headers) and writes it
// beside and renamed into folder under its OutputName. One answer per group, in order.
struct Saved {
    std::string fileName;  // within the folder
    bool ok = false;
    std::string error;
    std::vector<std::string> messages;  // images skipped
};
std::vector<Saved> SaveGroups(const uint8_t* data, size_t size, const Listing& listing, const std::vector<size_t>& groups,
                              const std::string& folder);

}  // namespace mResourceFile
