// The file read while the window is built: an open of that same file gets exactly what reading it
// then would give, and anything else is read by the open itself.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <ostream>

#include "image/cIcon.h"
#include "mainwindow/mReadAhead.h"
#include "support/ParamName.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Two 32-bit formats stored as PNG data; spoiled, the second's data chunk has a bad CRC.
Bytes TwoFormats(bool spoiled) {
    cIcon icon;
    for (int side : {16, 32}) {
        const int i = icon.AddFormat(side, side, 32);
        for (int k = 0; k < icon.oXORDIB(i).Size(); ++k) icon.oXORDIB(i).lpBits()[k] = uint8_t(k * 5 + side);
    }
    Bytes file = icon.SaveToBytes(PngPolicy::All);
    if (spoiled) file[file.size() - 13] ^= 1;  // the CRC of the chunk before the last IEND
    return file;
}

struct Case {
    const char* name;
    Bytes content;           // empty: no such file
    bool taken;              // the open takes the read
    bool nameOfAnotherFile;  // the open names a different file
    size_t skipped = 0;      // images the read left out
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ReadAhead : public ::testing::TestWithParam<Case> {
protected:
    std::string Write(const char* name, const Bytes& content) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        if (!content.empty()) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char*>(content.data()), qint64(content.size()));
        }
        return QFile::encodeName(path).toStdString();
    }
    QTemporaryDir dir;
};

TEST_P(ReadAhead, GivesWhatReadingThenWouldGive) {
    const Case& c = GetParam();
    const std::string name = Write("read.ico", c.content);
    const std::string other = Write("other.ico", TwoFormats(false));
    mReadAhead::Pending pending = mReadAhead::Start(name);
    cIcon icon;
    std::vector<std::string> skipped;
    EXPECT_EQ(mReadAhead::Take(pending, c.nameOfAnotherFile ? other : name, icon, skipped), c.taken);
    EXPECT_FALSE(pending.result.valid()) << "nothing is left pending";
    if (!c.taken) return;
    cIcon direct;
    std::vector<std::string> directSkipped;
    ASSERT_TRUE(direct.LoadReadableFromFile(name, directSkipped));
    EXPECT_EQ(skipped.size(), c.skipped);
    EXPECT_EQ(skipped, directSkipped);
    EXPECT_EQ(icon.SaveToBytes(), direct.SaveToBytes());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadAhead,
    ::testing::Values(Case{"icon", TwoFormats(false), true, false},
                      Case{"icon with an unreadable image", TwoFormats(true), true, false, 1},
                      Case{"read of another file", TwoFormats(false), false, true},
                      Case{"no such file", {}, false, false},
                      Case{"animated cursor", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'C', 'O', 'N'}, false, false},
                      Case{"not an icon", {'h', 'e', 'l', 'l', 'o'}, false, false}),
    ParamName::Printed());

}  // namespace
