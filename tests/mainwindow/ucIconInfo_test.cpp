/*
 * Checks the status bar ucIconInfo: where its five panels and its size grip fall for a given width
 * and window state, and its fixed height of 18. It also checks that set texts are stored but drawn
 * only after Refresh, how read-outs end in "..." and how CompactPath shortens paths, that a hint
 * stands in for the file name, and the cursor and drag behaviour over the grip. The fixture docks
 * the bar along the bottom of a 300-high host and gives it an 8-pixel font without antialiasing.
 * That font keeps the panels at their design widths and paints text pixels in exactly the
 * ButtonText colour.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QWidget>

#include "mainwindow/ucIconInfo.h"

namespace {

using Span = std::pair<int, int>;  // left, right (exclusive)

// Returns a half-open span because QRect::right() is left+width-1. With this form, adjacent spans
// share end and start values, and a zero-width grip gives equal ends.
Span SpanOf(const QRect& r) { return {r.left(), r.left() + r.width()}; }

// A host window with the bar along its bottom edge, as the main window docks it.
class IconInfoTest : public ::testing::Test {
protected:
    IconInfoTest() : bar_(new ucIconInfo(&host_)) {
        // The font must be set before the layout is measured. Every pixel position in the tests
        // assumes the 8-pixel font.
        bar_->setFont(SmallFont());
        host_.show();
    }
    // Small enough for the panels' design widths.
    static QFont SmallFont() {
        QFont small = QApplication::font();
        small.setPixelSize(8);
        // Without antialiasing, each text pixel is either the face colour or exactly the ink
        // colour, which the ink counting needs.
        small.setStyleStrategy(QFont::NoAntialias);
        return small;
    }

    void Place(int width) {
        host_.resize(width, 300);
        // The bar keeps the full host width and sits in its bottom BarHeight rows.
        bar_->setGeometry(0, 300 - ucIconInfo::BarHeight, width, ucIconInfo::BarHeight);
    }

    QImage Shot() const { return bar_->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRgb Face() const { return bar_->palette().color(QPalette::Button).rgb(); }

    void SendMouse(QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
                   Qt::MouseButtons buttons) {
        // Sending the event straight to the bar lets the test choose local and screen positions
        // separately. The drag test uses this to place the press at a screen point far from the
        // window.
        QMouseEvent event(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar_, &event);
    }

    QWidget host_;
    ucIconInfo* bar_;
};

TEST_F(IconInfoTest, PanelsAndGripFollowTheWidthAndTheWindowState) {
    struct Case {
        int width;
        bool maximized;
        Span panels[5];  // the file, TextInfo1 to TextInfo3, the zoom
        Span grip;
    };
    // At 629 the grip takes the last 18 pixels, 611 to 629, and the third read-out ends where the
    // grip starts. The fixed panels are 155, 100, 150 and 44 wide with 2-pixel gaps, so the file
    // panel gets 611 - 457 = 154. The screen order is file, zoom, TextInfo1, TextInfo2, TextInfo3,
    // with the zoom panel last in the array. Maximised, the grip is gone, every panel moves 18
    // right and the file panel grows to 172.
    const Case cases[] = {
        {629, false, {{0, 154}, {202, 352}, {354, 454}, {456, 611}, {156, 200}}, {611, 629}},
        {629, true, {{0, 172}, {220, 370}, {372, 472}, {474, 629}, {174, 218}}, {629, 629}},
        {1000, false, {{0, 525}, {573, 723}, {725, 825}, {827, 982}, {527, 571}}, {982, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.maximized ? " maximised" : " normal"));
        host_.setWindowState(c.maximized ? Qt::WindowMaximized : Qt::WindowNoState);
        Place(c.width);
        EXPECT_EQ(SpanOf(bar_->BarRect()), Span(0, c.width));
        EXPECT_EQ(SpanOf(bar_->GripRect()), c.grip);
        for (int i = 0; i < ucIconInfo::PanelCount; ++i) {
            EXPECT_EQ(SpanOf(bar_->PanelRect(i)), c.panels[i]) << "panel " << i + 1;
            EXPECT_EQ(bar_->PanelRect(i).top(), 0);
            EXPECT_EQ(bar_->PanelRect(i).height(), 18);
            // The text area: 4 pixels in on either side, 2 from the top.
            EXPECT_EQ(SpanOf(bar_->TextRect(i)), Span(c.panels[i].first + 4, c.panels[i].second - 4));
            // The text area runs from 2 to the bottom of the 18-pixel bar.
            EXPECT_EQ(bar_->TextRect(i).top(), 2);
            EXPECT_EQ(bar_->TextRect(i).height(), 16);
        }
    }
}

TEST_F(IconInfoTest, PanelsWidenForAFontTheirReadOutsWouldNotFit) {
    QFont large = bar_->font();
    // At 22 pixels the read-outs are wider than the design widths, so the panels must grow to show
    // them whole.
    large.setPixelSize(22);
    bar_->setFont(large);
    Place(1000);
    const QStringList readOuts = {QStringLiteral("12 image/s: 1,234,567 bytes"), QStringLiteral("-12,-3 256x256"),
                                  QStringLiteral("RGB: 255,255,255 Alpha: 255")};
    bar_->SetTextInfo1(readOuts[0]);
    bar_->SetTextInfo2(readOuts[1]);
    bar_->SetTextInfo3(readOuts[2]);
    bar_->SetTextZoom(QStringLiteral("6400%"));
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(bar_->DisplayedText(i), readOuts[i - 1]) << "panel " << i + 1 << " cuts its read-out";
        // The zoom panel sits just before TextInfo1 on screen, so it is TextInfo1's left
        // neighbour.
        const int before = i == 1 ? int(ucIconInfo::ZoomPanel) : i - 1;
        // right() is the last pixel, so right()+3 == left leaves two empty columns between the
        // panels.
        EXPECT_EQ(bar_->PanelRect(before).right() + 3, bar_->PanelRect(i).left()) << "two pixels apart";
    }
    EXPECT_EQ(bar_->DisplayedText(ucIconInfo::ZoomPanel), QStringLiteral("6400%"));
    EXPECT_EQ(bar_->PanelRect(0).right() + 3, bar_->PanelRect(ucIconInfo::ZoomPanel).left());
    // Widening happens at the cost of the file panel. The last read-out still ends at the grip
    // (1000 - 18), and the file panel still starts at 0.
    EXPECT_EQ(SpanOf(bar_->PanelRect(3)).second, 982);
    EXPECT_EQ(bar_->PanelRect(0).left(), 0);
}

TEST_F(IconInfoTest, MaximisingAloneRemovesTheGrip) {
    Place(629);
    EXPECT_EQ(bar_->GripRect().width(), 18);
    // Only the window state changes here, so the grip follows the host's state and not the bar's
    // width.
    host_.setWindowState(Qt::WindowMaximized);  // the bar keeps its width
    EXPECT_EQ(bar_->GripRect().width(), 0);
    EXPECT_EQ(SpanOf(bar_->PanelRect(3)), Span(474, 629));
    host_.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(SpanOf(bar_->GripRect()), Span(611, 629));
}

TEST_F(IconInfoTest, WithoutAWindowToResizeThereIsNoGrip) {
    ucIconInfo loose;
    loose.setFont(SmallFont());
    loose.resize(629, 18);
    loose.show();
    // A bar with no parent has no window to resize. The last panel then runs to the right edge, as
    // when maximised.
    EXPECT_EQ(loose.GripRect().width(), 0);
    EXPECT_EQ(SpanOf(loose.PanelRect(3)), Span(474, 629));
    QWidget host;
    loose.setParent(&host);
    host.show();
    loose.show();
    loose.resize(629, 18);
    // Once the bar is inside a normal host window, the grip comes back at the same place as in the
    // docked case.
    EXPECT_EQ(SpanOf(loose.GripRect()), Span(611, 629));
    // The bar is a stack object declared before host, so host is destroyed first and would delete
    // its child. The bar would then be destroyed a second time at scope end. Detaching it first
    // keeps one owner.
    loose.setParent(nullptr);
}

TEST_F(IconInfoTest, TheBarIsAlways18High) {
    bar_->resize(629, 40);
    // The asked height of 40 is not kept, and sizeHint also reports 18, so layouts give the bar
    // that height.
    EXPECT_EQ(bar_->height(), 18);
    EXPECT_EQ(bar_->sizeHint().height(), 18);
}

TEST_F(IconInfoTest, TextsAreStoredAndShownOnlyOnRefresh) {
    Place(629);
    EXPECT_TRUE(bar_->TextFile().isEmpty());
    EXPECT_TRUE(bar_->TextInfo1().isEmpty());
    EXPECT_TRUE(bar_->TextInfo2().isEmpty());
    EXPECT_TRUE(bar_->TextInfo3().isEmpty());

    const QImage empty = Shot();
    bar_->SetTextFile("[Untitled]");
    bar_->SetTextInfo1("1 image/s: 2,216 bytes");
    bar_->SetTextInfo2("3,4 10x6");
    bar_->SetTextInfo3("RGB: 255,0,0 Entry: 9");
    EXPECT_EQ(bar_->TextInfo1(), "1 image/s: 2,216 bytes");
    EXPECT_EQ(Shot(), empty);  // also when the window repaints

    bar_->Refresh();
    const QImage shown = Shot();
    const QRgb ink = bar_->palette().color(QPalette::ButtonText).rgb();
    // Panels 0 to 3 are the file and the three read-outs. Each must gain ink after Refresh and
    // have had none before, which shows that the earlier setters drew nothing.
    for (int i = 0; i < 4; ++i) {
        const QRect area = bar_->TextRect(i);
        int inkPixels = 0;
        int inkBefore = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                inkPixels += shown.pixel(x, y) == ink;
                inkBefore += empty.pixel(x, y) == ink;
            }
        EXPECT_GT(inkPixels, 5) << "panel " << i + 1;
        EXPECT_EQ(inkBefore, 0) << "panel " << i + 1;
    }
}

TEST_F(IconInfoTest, TextsStayInsideTheirPanels) {
    Place(629);
    const QString wide(200, QLatin1Char('W'));
    bar_->SetTextFile(wide);
    bar_->SetTextInfo1(wide);
    bar_->SetTextInfo2(wide);
    // A newline in the last read-out must not push a second line out of its panel.
    bar_->SetTextInfo3(wide + "\n" + wide);
    bar_->Refresh();
    const QImage shot = Shot();
    const QRgb face = Face();
    const auto columnIsFace = [&](int x) {
        for (int y = 0; y < 18; ++y)
            if (shot.pixel(x, y) != face) return false;
        return true;
    };
    for (int i = 0; i < 4; ++i) {
        const QRect panel = bar_->PanelRect(i);
        const int right = panel.left() + panel.width();
        SCOPED_TRACE(i + 1);
        // Between the edge and the text area on both sides, nothing but the face colour.
        for (int x : {panel.left() + 1, panel.left() + 3, right - 4, right - 2}) {
            // Columns 1 and 3 from the left and 4 and 2 from the right lie between the panel's
            // edge and its 4-pixel text margin. The 200 W's must be clipped before they reach
            // these columns.
            for (int y = 1; y < 17; ++y) EXPECT_EQ(shot.pixel(x, y), face) << x << "," << y;
        }
        if (i < 3) {  // the 2-pixel gap to the next panel
            EXPECT_TRUE(columnIsFace(right));
            EXPECT_TRUE(columnIsFace(right + 1));
        }
        // The top row is the sunken edge, darker than the face; the text starts below it.
        EXPECT_LT(qGray(shot.pixel(panel.left() + 10, 0)), qGray(face));
        EXPECT_EQ(shot.pixel(panel.left() + 10, 1), face);
    }
}

TEST_F(IconInfoTest, TheGripIsDrawnOnlyWhenTheWindowCanBeResized) {
    const auto gripInk = [&] {
        const QImage shot = Shot();
        int count = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 611; x < 629; ++x) count += shot.pixel(x, y) != Face();
        return count;
    };
    Place(629);
    EXPECT_GT(gripInk(), 0);
    host_.setWindowState(Qt::WindowMaximized);
    // Panel 4 now reaches the edge: only its sunken edge lines cross the corner.
    const QImage shot = Shot();
    // At row 9 only the last read-out's face shows from 611 up to two columns short of the bar's
    // right edge. The grip's marks are gone, and the panel's own edge lines are the only other
    // pixels in the corner.
    for (int x = 611; x < 627; ++x) EXPECT_EQ(shot.pixel(x, 9), Face()) << x;
}

TEST_F(IconInfoTest, LongPathsAreShortenedForDisplayOnly) {
    Place(629);
    const QString path =
        "/home/someone/a folder with a long name/another deep folder/and one more/icons/app.ico";
    bar_->SetTextFile(path);
    bar_->Refresh();
    const QString shown = bar_->DisplayedText(0);
    EXPECT_EQ(bar_->TextFile(), path);
    // The shortened path keeps its first folder and its file name and puts "..." between them.
    EXPECT_TRUE(shown.endsWith("/app.ico")) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("/home/")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("...")) << shown.toStdString();
    EXPECT_LE(QFontMetrics(bar_->font()).horizontalAdvance(shown), bar_->TextRect(0).width());
}

TEST_F(IconInfoTest, AHintTakesTheFilesPlaceWithoutReplacingIt) {
    Place(1000);
    bar_->SetTextFile("/icons/app.ico");
    bar_->SetTextHint("Enter merges");
    bar_->Refresh();
    EXPECT_EQ(bar_->DisplayedText(0), "Enter merges");
    EXPECT_EQ(bar_->TextFile(), "/icons/app.ico");
    // A long hint ends in an ellipsis like the read-outs, inside the panel.
    bar_->SetTextHint(QString(300, QLatin1Char('W')));
    // A hint is elided like the read-outs rather than shortened like a path. Clearing it with an
    // empty string shows the file again.
    EXPECT_TRUE(bar_->DisplayedText(0).endsWith("..."));
    EXPECT_LE(QFontMetrics(bar_->font()).horizontalAdvance(bar_->DisplayedText(0)), bar_->TextRect(0).width());
    bar_->SetTextHint(QString());
    EXPECT_EQ(bar_->DisplayedText(0), "/icons/app.ico");
}

TEST_F(IconInfoTest, TooWideInformationEndsInAnEllipsis) {
    Place(629);
    const QFontMetrics metrics(bar_->font());
    struct Case {
        int panel;
        QString text;
    };
    const Case cases[] = {
        {1, "65535 image/s: 4,294,967,295 bytes and more"},
        {2, "255,255 256x256 and a good deal more"},
        {3, "RGB: 255,255,255 Alpha: 255 and then some text"},
        {3, "RGB: 1,2,3"},
        {3, "two\nlines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        bar_->SetTextInfo1(c.panel == 1 ? c.text : QString());
        bar_->SetTextInfo2(c.panel == 2 ? c.text : QString());
        bar_->SetTextInfo3(c.panel == 3 ? c.text : QString());
        // DisplayedText is read here without Refresh, so it reflects the stored text as soon as it
        // is set.
        const QString shown = bar_->DisplayedText(c.panel);
        const int width = bar_->TextRect(c.panel).width();
        QString line = c.text;
        // The displayed text is compared with the newline turned into a space, so a read-out
        // always shows as one line.
        line.replace('\n', ' ');
        EXPECT_LE(metrics.horizontalAdvance(shown), width);
        if (metrics.horizontalAdvance(line) <= width) {
            EXPECT_EQ(shown, line);
        } else {
            ASSERT_TRUE(shown.endsWith("...")) << shown.toStdString();
            EXPECT_TRUE(line.startsWith(shown.chopped(3))) << shown.toStdString();
            // The longest start that fits: one character more would not.
            const QString longer = line.left(shown.size() - 3 + 1) + "...";
            EXPECT_GT(metrics.horizontalAdvance(longer), width);
        }
    }
}

struct CompactCase {
    const char* name;
    QString path;
    QString shown;  // the width given is exactly the width of this text
};

TEST(CompactPath, KeepsTheStartAndTheLastNameAroundAnEllipsis) {
    // The escaped bytes form one four-byte UTF-8 sequence, which QString holds as two UTF-16 code
    // units. A cut between those two units would be caught by this case.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Each width is exactly that of the expected text, so the result must match it character for
    // character. When space runs short, the leading part of the path is shortened first and the
    // last name is kept. Once even ".../name" is too wide, the path is dropped and the start of
    // the name is kept with "...". Without any separator, the text is simply cut.
    const CompactCase cases[] = {
        {"middle of the folders", "/home/user/projects/icons/app.ico", "/home/u.../app.ico"},
        {"no folder left", "/home/user/projects/icons/app.ico", ".../app.ico"},
        {"a folder keeps its trailing separator", "/home/user/projects/icons/", "/home/.../icons/"},
        {"a name too long keeps its start", "/tmp/averyveryverylongname.ico", "averyv..."},
        {"no separator", "[Untitled]", "[Unti..."},
        {"separator only in front", "/averyveryverylongname.ico", "/avery..."},
        {"whole characters only", "/x/" + smile + smile + smile + smile + smile + ".ico",
         smile + smile + "..."},
    };
    const QFontMetrics metrics(QApplication::font());
    for (const CompactCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = metrics.horizontalAdvance(c.shown);
        EXPECT_EQ(ucIconInfo::CompactPath(c.path, metrics, width), c.shown);
    }
}

TEST(CompactPath, TextThatFitsStaysAndNulEndsIt) {
    const QFontMetrics metrics(QApplication::font());
    const QString path = "/home/user/app.ico";
    EXPECT_EQ(ucIconInfo::CompactPath(path, metrics, metrics.horizontalAdvance(path)), path);
    // A NUL ends the text, so anything after it is never shown, even with room to spare.
    EXPECT_EQ(ucIconInfo::CompactPath(path + QChar(0) + "rest", metrics, 1000), path);
    EXPECT_EQ(ucIconInfo::CompactPath(QString(), metrics, 0), QString());
    // A width narrower than "..." alone, or a negative width, gives an empty result rather than a
    // partial ellipsis.
    EXPECT_EQ(ucIconInfo::CompactPath(path, metrics, metrics.horizontalAdvance("...") - 1), QString());
    EXPECT_EQ(ucIconInfo::CompactPath(path, metrics, -50), QString());
}

TEST(CompactPath, NeverWiderThanAsked) {
    const QFontMetrics metrics(QApplication::font());
    const QString paths[] = {
        "/home/someone/a folder with a long name/another deep folder/icons/app.ico",
        "/usr/share/icons/hicolor/256x256/apps/an-application-with-a-long-name.ico",
        "relative/path/file.cur",
        "no-separators-at-all-but-quite-long.ico",
    };
    for (const QString& path : paths) {
        const int full = metrics.horizontalAdvance(path);
        // Sweeping every width from 0 to a little past the full width covers every cut point. The
        // result never exceeds the width, is the whole path once it fits, and otherwise is empty
        // or contains "...".
        for (int width = 0; width <= full + 5; ++width) {
            const QString shown = ucIconInfo::CompactPath(path, metrics, width);
            ASSERT_LE(metrics.horizontalAdvance(shown), width) << path.toStdString() << " " << width;
            if (width >= full) {
                ASSERT_EQ(shown, path);
            } else if (!shown.isEmpty()) {
                ASSERT_TRUE(shown.contains("...")) << shown.toStdString();
            }
        }
    }
}

TEST_F(IconInfoTest, PointerShowsSizingOnlyOverTheGrip) {
    host_.setWindowState(Qt::WindowNoState);
    Place(629);
    struct Case {
        bool maximized;
        QPoint at;
        Qt::CursorShape shape;
    };
    // The grip covers columns 611 to 628, so 611 is on it and 610 is not. When the window is
    // maximised there is no grip, so there is no sizing cursor.
    const Case cases[] = {
        {false, {620, 9}, Qt::SizeFDiagCursor},
        {false, {611, 0}, Qt::SizeFDiagCursor},
        {false, {610, 9}, Qt::ArrowCursor},
        {false, {100, 9}, Qt::ArrowCursor},
        {true, {620, 9}, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << (c.maximized ? " maximised" : ""));
        host_.setWindowState(c.maximized ? Qt::WindowMaximized : Qt::WindowNoState);
        // Each case first moves over the grip so the pointer starts from the same state. An arrow
        // result then shows that the second move reset the cursor rather than never changing it.
        SendMouse(QEvent::MouseMove, {620, 9}, {620, 9}, Qt::NoButton, Qt::NoButton);
        SendMouse(QEvent::MouseMove, c.at, c.at, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(bar_->cursor().shape(), c.shape);
    }
}

TEST_F(IconInfoTest, DraggingTheGripResizesTheWindow) {
    Place(629);
    const QSize before = host_.size();
    // The resize follows the change in screen position, 40 by 30 from the press, so the host grows
    // by exactly that much whatever the local positions are.
    const QPoint start(2000, 1000);  // screen position of the press
    SendMouse(QEvent::MouseButtonPress, {620, 9}, start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, {660, 39}, start + QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, {660, 39}, start + QPoint(40, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(host_.size(), before + QSize(40, 30));

    // Away from the grip, or with the right button, a drag does nothing.
    const QSize after = host_.size();
    SendMouse(QEvent::MouseButtonPress, {300, 9}, start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, {340, 39}, start + QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, {340, 39}, start + QPoint(40, 30), Qt::LeftButton, Qt::NoButton);
    // Five pixels in from the right edge is inside the grip, so only the right button, and later
    // the maximised state, keeps these drags from resizing.
    const int right = bar_->width() - 5;
    SendMouse(QEvent::MouseButtonPress, {right, 9}, start, Qt::RightButton, Qt::RightButton);
    SendMouse(QEvent::MouseMove, {right, 39}, start + QPoint(40, 30), Qt::NoButton, Qt::RightButton);
    SendMouse(QEvent::MouseButtonRelease, {right, 39}, start + QPoint(40, 30), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(host_.size(), after);

    // A maximised window has no grip to drag.
    host_.setWindowState(Qt::WindowMaximized);
    SendMouse(QEvent::MouseButtonPress, {right, 9}, start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, {right, 39}, start + QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, {right, 39}, start + QPoint(40, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(host_.size(), after);
}

}  // namespace
