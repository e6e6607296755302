// The file-dialog layer's rules: which filter matches a file, what a saved name becomes.
#include <gtest/gtest.h>

#include "dialogs/mDialogFile.h"

namespace {

// Each description|patterns pair is one filter; Import has 7 pairs, and its first and TIFF and
// WMF/EMF pairs list several patterns.
const QString Import = QStringLiteral(
    "All supported images|*.png;*.gif;*.wmf;*.emf;*.bmp;*.tif;*.tiff;*.jpg|PNG images|*.png|GIF images|*.gif|"
    "WMF/EMF images|*.wmf;*.emf|BMP images|*.bmp|TIFF images|*.tif;*.tiff|JPG images|*.jpg");
const QString Documents = QStringLiteral("Icon|*.ico|Cursor|*.cur");

TEST(DialogFileTest, FilterIndexForFileMatchesTheExtensionInAnyCase) {
    struct Case {
        const QString& filter;
        const char* path;
        int index;
    };
    // Indexes count pairs from 1 in their written order, and 0 means no pair matches. For example,
    // q.BMP matches BMP images, the fifth pair, regardless of case.
    const Case cases[] = {
        {Documents, "/x/a.ico", 1}, {Documents, "/x/A.CUR", 2}, {Documents, "/x/a.png", 0},
        {Documents, "/x/noext", 0}, {Documents, "", 0},         {Import, "/p/q.BMP", 5},
        // A pattern list is no single pattern; the first exact one counts.
        {Import, "/p/q.png", 2},    {Import, "/p/q.tiff", 0},   {Import, "/p/q.wmf", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mDialogFile::FilterIndexForFile(c.filter, QString::fromUtf8(c.path)), c.index) << c.path;
}

TEST(DialogFileTest, FiltersBecomeQtNameFilters) {
    EXPECT_EQ(mDialogFile::NameFilters(Documents),
              (QStringList{QStringLiteral("Icon (*.ico)"), QStringLiteral("Cursor (*.cur)")}));
    // value(3) is the fourth pair, because the list is 0-based while filter indexes are 1-based. A
    // pattern list becomes space-separated inside the brackets.
    EXPECT_EQ(mDialogFile::NameFilters(Import).value(3), QStringLiteral("WMF/EMF images (*.wmf *.emf)"));
    EXPECT_EQ(mDialogFile::Patterns(Import).size(), 7);
}

TEST(DialogFileTest, SavedNamesTakeTheChosenFiltersExtension) {
    struct Case {
        const char* chosen;
        const char* pattern;
        const char* final;
    };
    // The pattern's extension is added unless the name already ends with it in any case; another
    // extension is kept and the new one appended, so picture.png becomes picture.png.ico. An empty
    // pattern leaves the name as chosen.
    const Case cases[] = {
        {"/d/a", "*.ico", "/d/a.ico"},
        {"/d/a.ico", "*.ico", "/d/a.ico"},
        {"/d/A.ICO", "*.ico", "/d/A.ICO"},
        {"/d/picture.png", "*.ico", "/d/picture.png.ico"},
        {"/d/c", "*.cur", "/d/c.cur"},
        {"/d/c.ico", "*.cur", "/d/c.ico.cur"},
        {"/d/x.pal", "", "/d/x.pal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const QString final = mDialogFile::FinalSaveName(QString::fromUtf8(c.chosen), QString::fromUtf8(c.pattern));
        EXPECT_EQ(final, QString::fromUtf8(c.final));
        // Save as gets the same name from the dialog's answer and the extension rule, so the
        // question about replacing a file was asked about the file really written.
        mDialogFile::SetDialogFunction([&c](const mDialogFile::Request&) {
            return mDialogFile::Answer{QString::fromUtf8(c.chosen), QString::fromUtf8(c.pattern)};
        });
        QString name = mDialogFile::ShowFileDialog(nullptr, {}, Documents, 0, QStringLiteral("Save"), false,
                                                   mDialogFile::View::List);
        mDialogFile::AppendFilterExtension(name);
        EXPECT_EQ(name, final);
    }
    // An empty function restores the default so that later tests do not get this stub.
    mDialogFile::SetDialogFunction({});
}

TEST(DialogFileTest, ACancelledDialogAnswersNothingAndAskedForTheMatchingFilter) {
    int index = -1;
    mDialogFile::SetDialogFunction([&index](const mDialogFile::Request& r) {
        index = r.filterIndex;
        // An empty Answer is a cancelled dialog.
        return mDialogFile::Answer{};
    });
    EXPECT_TRUE(mDialogFile::ShowFileDialog(nullptr, QStringLiteral("/x/b.cur"), Documents, 0, QStringLiteral("Save"),
                                            false, mDialogFile::View::List)
                    .isEmpty());
    // Index 2 is the Cursor pair, matched from the initial name's .cur extension.
    EXPECT_EQ(index, 2);
    mDialogFile::SetDialogFunction({});
}

}  // namespace
