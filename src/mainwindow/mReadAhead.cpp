/*
 * Reads an icon or cursor file on a separate thread through std::async, and hands the finished
 * cIcon over when the same file is later opened. Pending pairs the name with the future that holds
 * the read's result.
 */
#include "mainwindow/mReadAhead.h"

#include <exception>
#include <utility>

#include "image/mXcursor.h"

namespace mReadAhead {

Pending Start(const std::string& name) {
    if (name.empty()) return {};
    Pending pending;
    pending.name = name;
    try {
        // The lambda captures name by value, so the thread keeps its own copy of the file name.
        pending.result = std::async(std::launch::async, [name] {
            Result result;
            if (mXcursor::FileOpensAsAnimation(name)) return result;
            result.icon = std::make_unique<cIcon>();
            result.read = result.icon->LoadReadableFromFile(name, result.skipped);
            return result;
        });
    } catch (const std::exception&) {
        return {};  // no thread: the open reads the file itself
    }
    return pending;
}

bool Take(Pending& pending, const std::string& name, cIcon& icon, std::vector<std::string>& skipped) {
    // For a different name the future is discarded, and a future from std::async waits for its
    // thread when destroyed.
    Pending taken = std::exchange(pending, Pending{});
    if (!taken.result.valid() || taken.name != name) return false;
    Result result;
    try {
        result = taken.result.get();
    } catch (const std::exception&) {
        return false;
    }
    // A failed read and a skipped animation (no icon made) both return false.
    if (!result.read || !result.icon) return false;
    icon.Swap(*result.icon);
    skipped = std::move(result.skipped);
    return true;
}

}  // namespace mReadAhead
