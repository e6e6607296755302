#pragma once
// The file named on the command line, read on a thread of its own while the window is built:
// for a file of many formats that read is most of the wait, and building the window does not
// need it. Opening that same file then takes the result instead of reading.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "image/cIcon.h"

namespace mReadAhead {

// What cIcon::LoadReadableFromFile gave.
struct Result {
    std::unique_ptr<cIcon> icon;
    std::vector<std::string> skipped;
    bool read = false;
};

struct Pending {
    std::string name;  // the file, in the local 8-bit encoding an open names it by
    std::future<Result> result;
};

// Starts reading the icon or cursor name. An animated or Xcursor file, which opens another
// way, is not read (nothing pending), nor is anything when no thread can be started.
Pending Start(const std::string& name);

// When pending is a read of name that succeeded: its resource swapped into icon, its skipped
// images into skipped, and true. Otherwise false, and the caller reads the file itself; a read
// that failed is read again so that its message comes from the read that shows it. Nothing is
// pending afterwards.
bool Take(Pending& pending, const std::string& name, cIcon& icon, std::vector<std::string>& skipped);

}  // namespace mReadAhead
