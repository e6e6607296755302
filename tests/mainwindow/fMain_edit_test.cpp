// The main window driven as a user would: the edit menu, the selection pop-up menu, the clipboard watch and the text box.
#include "fMainFixture.h"

namespace fMainTesting {
namespace {

// Checks that the edit menu is second in the menu bar and lists undo, redo, cut, copy, paste,
// clear and select all, with two separators and their shortcuts, in that order; it also checks
// that the selection pop-up menu never appears in the bar.
TEST_F(FMainEditTest, EditMenuHasItsCaptionsAndShortcutsInOrder) {
    const QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_GE(bar.size(), 2);
    // After the File menu.
    EXPECT_EQ(bar[1]->menu(), window->mnuEditTop());
    for (QAction* top : bar) EXPECT_NE(top->menu(), window->mnuFrameSelectionTop());
    // Rows with id 0 are not checked against mnuEdit; a caption of "-" marks a separator, which
    // has no text or shortcut to compare.
    struct Item { int id; const char* caption; QKeySequence key; };
    const Item items[] = {
        {fMain::EditUndo, "撤销", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {fMain::EditRedo, "恢复", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {0, "-", {}},
        {fMain::EditCut, "剪切", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {fMain::EditCopy, "复制", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {fMain::EditPaste, "粘贴", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {fMain::EditClear, "清除", QKeySequence(Qt::Key_Delete)},
        {0, "-", {}},
        {fMain::EditSelectAll, "全选", QKeySequence(Qt::CTRL | Qt::Key_A)},
    };
    const QList<QAction*> actions = window->mnuEditTop()->actions();
    // Checking the count first stops the indexed loop from reading past the menu's actions.
    ASSERT_EQ(actions.size(), int(std::size(items)));
    for (int i = 0; i < int(std::size(items)); ++i) {
        if (items[i].id != 0) {
            EXPECT_EQ(actions[i], window->mnuEdit(items[i].id)) << i;
        }
        if (std::string(items[i].caption) == "-") {
            EXPECT_TRUE(actions[i]->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(actions[i]->text(), QString::fromUtf8(items[i].caption)) << i;
        EXPECT_EQ(actions[i]->shortcut(), items[i].key) << i;
    }

    // The pop-up menu: its own caption, never in the menu bar, merge as the default item.
    QMenu* popup = window->mnuFrameSelectionTop();
    EXPECT_EQ(popup->title(), QStringLiteral("选区"));
    const char* const popupCaptions[] = {"合并", "-", "剪切", "复制", "粘贴", "-", "取消"};
    // The second separator has its own id, PopupCancelSeparator, so it is also checked against
    // mnuFrameSelection; the first separator, with id 0, is checked only as a separator.
    const int popupIds[] = {fMain::PopupMerge, 0, fMain::PopupCut, fMain::PopupCopy, fMain::PopupPaste,
                            fMain::PopupCancelSeparator, fMain::PopupCancel};
    ASSERT_EQ(popup->actions().size(), 7);
    for (int i = 0; i < 7; ++i) {
        QAction* a = popup->actions()[i];
        if (popupIds[i] != 0) {
            EXPECT_EQ(window->mnuFrameSelection(popupIds[i]), a) << i;
        }
        if (std::string(popupCaptions[i]) == "-")
            EXPECT_TRUE(a->isSeparator()) << i;
        else
            EXPECT_EQ(a->text(), QString::fromUtf8(popupCaptions[i])) << i;
    }
    EXPECT_EQ(popup->defaultAction(), window->mnuFrameSelection(fMain::PopupMerge));
}

TEST_F(FMainEditTest, UndoAndRedoAreEnabledByTheHistoryOfTheCurrentFormat) {
    // A new document has no history, so both items start disabled.
    EXPECT_FALSE(Enabled(fMain::EditUndo));
    EXPECT_FALSE(Enabled(fMain::EditRedo));
    const uint32_t before = Rgb(3, 3);
    // A press and release on one pixel paints it with colour A, which reads back as 0xFF0000.
    Drag({At(3, 3), At(3, 3)});
    ASSERT_EQ(Rgb(3, 3), 0xFF0000u);
    EXPECT_TRUE(Enabled(fMain::EditUndo));
    EXPECT_FALSE(Enabled(fMain::EditRedo));

    window->Undo();
    EXPECT_EQ(Rgb(3, 3), before);
    EXPECT_FALSE(Enabled(fMain::EditUndo));
    EXPECT_TRUE(Enabled(fMain::EditRedo));
    // The canvas shows the restored format.
    EXPECT_EQ(canvas->Composite().PixelBGRA(3, 3) & 0xFFFFFFu, canvas->Composite().PixelBGRA(4, 4) & 0xFFFFFFu);

    window->Redo();
    EXPECT_EQ(Rgb(3, 3), 0xFF0000u);
    EXPECT_TRUE(Enabled(fMain::EditUndo));
    EXPECT_FALSE(Enabled(fMain::EditRedo));

    // A change after an undo drops the redo state.
    window->Undo();
    // A new stroke at (5, 5) after the undo disables redo for good, and pixel (3, 3) stays as it
    // was before.
    Drag({At(5, 5), At(5, 5)});
    EXPECT_TRUE(Enabled(fMain::EditUndo));
    EXPECT_FALSE(Enabled(fMain::EditRedo));
    EXPECT_EQ(Rgb(3, 3), before);
}

TEST_F(FMainEditTest, CutAndClearAreEnabledWhileASelectionExists) {
    EXPECT_FALSE(Enabled(fMain::EditCut));
    EXPECT_FALSE(Enabled(fMain::EditClear));
    // Copy and select all are enabled without a selection, unlike cut and clear.
    EXPECT_FALSE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainCut));
    EXPECT_TRUE(Enabled(fMain::EditCopy));
    EXPECT_TRUE(Enabled(fMain::EditSelectAll));
    // Each step runs on the state the earlier steps left; selection says whether cut, clear and
    // the main toolbar's cut button must be enabled afterwards.
    struct Step { const char* what; std::function<void()> run; bool selection; };
    const std::vector<Step> steps = {
        {"select all", [&] { window->SelectAll(); }, true},
        {"clear", [&] { window->Clear(); }, false},
        {"drag a frame", [&] { Drag({At(2, 2), At(4, 5)}); }, true},
        {"left click outside drops it and makes a 1 x 1 frame", [&] { Drag({At(20, 20), At(20, 20)}); }, true},
        {"another tool", [&] { window->ChooseTool(ucIconCanvas::ToolPencil); }, false},
        {"select all from the pencil", [&] { window->SelectAll(); }, true},
        {"cut", [&] { window->Cut(); }, false},
    };
    for (const Step& s : steps) {
        s.run();
        EXPECT_EQ(Enabled(fMain::EditCut), s.selection) << s.what;
        EXPECT_EQ(Enabled(fMain::EditClear), s.selection) << s.what;
        EXPECT_EQ(window->ucToolbarMain()->IsButtonEnabled(fMain::MainCut), s.selection) << s.what;
    }
}

TEST_F(FMainEditTest, SelectAllAndClearActOnTheWholeFormat) {
    // A stroke along row 1 from x 1 to x 6 leaves pixel (4, 1) unmasked.
    Drag({At(1, 1), At(6, 1)});
    ASSERT_EQ(MaskBit(4, 1), 0);
    window->SelectAll();
    EXPECT_EQ(canvas->Tool(), ucIconCanvas::ToolSelection);
    EXPECT_TRUE(window->ucToolbarDrawTools()->IsButtonChecked(ucIconCanvas::ToolSelection));
    int x = 0, y = 0, w = 0, h = 0;
    canvas->GetSelectionInfo(x, y, w, h);
    // Select all frames the whole 32 x 32 format.
    EXPECT_EQ(QRect(x, y, w, h), QRect(0, 0, 32, 32));
    // The counter is zeroed so the clear can be seen to count as exactly one change.
    iconChanges = 0;
    window->Clear();
    EXPECT_EQ(iconChanges, 1);
    // Clearing sets the mask bit of every pixel in row 1, including the ones the stroke painted.
    for (int xx = 0; xx < 32; ++xx) ASSERT_EQ(MaskBit(xx, 1), 1) << xx;
    EXPECT_TRUE(Enabled(fMain::EditUndo));
    window->Undo();
    EXPECT_EQ(MaskBit(4, 1), 0);
}

TEST_F(FMainEditTest, ShortcutsRunTheirItemsWhileEnabled) {
    Drag({At(0, 0), At(3, 0)});  // a red line
    // The cases run in order, each on what the earlier ones left: select all, copy, clear, clear
    // again, undo, redo, paste, cut.
    struct Case { const char* what; Qt::Key key; Qt::KeyboardModifiers mods; std::function<bool()> check; };
    const std::vector<Case> cases = {
        {"Ctrl+A selects all", Qt::Key_A, Qt::ControlModifier, [&] {
             int x, y, w, h;
             canvas->GetSelectionInfo(x, y, w, h);
             return canvas->Tool() == ucIconCanvas::ToolSelection && w == 32 && h == 32;
         }},
        {"Ctrl+C copies the selection", Qt::Key_C, Qt::ControlModifier, [&] {
             // The copy fills both the private copy and the system clipboard with the 32 x 32
             // selection.
             return canvas->IsPrivateClipboardAvailable() && QApplication::clipboard()->image().size() == QSize(32, 32);
         }},
        {"Del clears it", Qt::Key_Delete, Qt::NoModifier, [&] { return MaskBit(1, 0) == 1; }},
        {"Del again does nothing: no selection, item disabled", Qt::Key_Delete, Qt::NoModifier,
         [&] { return !Enabled(fMain::EditClear) && iconChanges == 2; }},
        {"Ctrl+Z undoes the clear", Qt::Key_Z, Qt::ControlModifier, [&] { return Rgb(1, 0) == 0xFF0000u; }},
        {"Ctrl+Y redoes it", Qt::Key_Y, Qt::ControlModifier, [&] { return MaskBit(1, 0) == 1; }},
        {"Ctrl+V pastes the copy", Qt::Key_V, Qt::ControlModifier, [&] {
             // The pasted frame holds the copied red line at (2, 0).
             return canvas->Tool() == ucIconCanvas::ToolSelection && canvas->oFrameSelectionXOR() &&
                    (canvas->oFrameSelectionXOR()->PixelBGRA(2, 0) & 0xFFFFFFu) == 0xFF0000u;
         }},
        {"Ctrl+X cuts the pasted selection", Qt::Key_X, Qt::ControlModifier,
         [&] { return canvas->CurrentFrame().IsEmpty() && iconChanges == 3; }},
    };
    for (const Case& c : cases) {
        Key(c.key, c.mods);
        EXPECT_TRUE(c.check()) << c.what;
    }
}

TEST_F(FMainEditTest, PasteTakesABitmapFromTheSystemClipboardOnly) {
    // With only text on the clipboard, Paste is disabled, and calling it anyway keeps the pencil
    // tool.
    QApplication::clipboard()->setText(QStringLiteral("not a picture"));
    EXPECT_FALSE(Enabled(fMain::EditPaste));
    window->Paste();
    EXPECT_EQ(canvas->Tool(), ucIconCanvas::ToolPencil);

    QApplication::clipboard()->setImage(Solid(4, 4, 0xFF00FF00u));
    EXPECT_TRUE(Enabled(fMain::EditPaste));
    window->Paste();
    // Tool 1 without a re-initialisation that would drop what was just pasted.
    EXPECT_EQ(canvas->Tool(), ucIconCanvas::ToolSelection);
    EXPECT_TRUE(window->ucToolbarDrawTools()->IsButtonChecked(ucIconCanvas::ToolSelection));
    // The 4 x 4 bitmap is centred in the 32-pixel format: (32 - 4) / 2 = 14, up to 14 + 4 = 18.
    EXPECT_EQ(canvas->CurrentFrame().x1(), 14);
    EXPECT_EQ(canvas->CurrentFrame().x2(), 18);
    ASSERT_NE(canvas->oFrameSelectionXOR(), nullptr);
    EXPECT_EQ(canvas->oFrameSelectionXOR()->PixelBGRA(1, 1) & 0xFFFFFFu, 0x00FF00u);
    // Merging writes the pasted green into the format, so pixel (15, 15) inside the frame reads
    // 0x00FF00.
    canvas->MergeSelection();
    EXPECT_EQ(Rgb(15, 15), 0x00FF00u);
}

// Another program taking the clipboard ends the private copy; our own copy's notice does not,
// and text on the clipboard leaves the private copy but disables Paste.
TEST_F(FMainEditTest, ClipboardWatcherDropsThePrivateCopyWhenAnotherBitmapArrives) {
    // privateAfter and pasteAfter say whether the private copy survives, and whether Paste is
    // enabled, after the foreign clipboard change.
    struct Case { const char* what; std::function<void()> foreign; bool privateAfter; bool pasteAfter; };
    const std::vector<Case> cases = {
        {"own copy only", [] {}, true, true},
        {"foreign text", [] { QApplication::clipboard()->setText(QStringLiteral("x")); }, true, false},
        {"foreign bitmap", [] { QApplication::clipboard()->setImage(Solid(3, 3, 0xFF0000FFu)); }, false, true},
        {"foreign text, then a bitmap",
         [] {
             QApplication::clipboard()->setText(QStringLiteral("x"));
             QApplication::clipboard()->setImage(Solid(3, 3, 0xFF0000FFu));
         },
         false, true},
    };
    for (const Case& c : cases) {
        // Each case starts from a new icon with no private copy, then copies the whole format so
        // that a private copy exists before the foreign change.
        NewIcon();
        // Called twice, so a destroy with nothing left to destroy is also run.
        canvas->DestroyPrivateClipboard();
        canvas->DestroyPrivateClipboard();
        ASSERT_FALSE(canvas->IsPrivateClipboardAvailable());
        window->SelectAll();
        window->Copy();
        ASSERT_TRUE(canvas->IsPrivateClipboardAvailable()) << c.what;
        c.foreign();
        EXPECT_EQ(canvas->IsPrivateClipboardAvailable(), c.privateAfter) << c.what;
        EXPECT_EQ(Enabled(fMain::EditPaste), c.pasteAfter) << c.what;
    }

    // The window reads the clipboard as it finds it when it starts.
    for (bool bitmap : {false, true}) {
        // The window is destroyed before the clipboard changes, so the new window can only learn
        // of the content as it starts.
        window.reset();
        if (bitmap)
            QApplication::clipboard()->setImage(Solid(3, 3, 0xFF0000FFu));
        else
            QApplication::clipboard()->setText(QStringLiteral("x"));
        window = std::make_unique<fMain>();
        window->show();
        canvas = window->Canvas();
        EXPECT_EQ(Enabled(fMain::EditPaste), bitmap);
    }

    // After a foreign bitmap Paste takes that bitmap, not the old private copy.
    NewIcon();
    Drag({At(0, 0), At(0, 0)});
    window->SelectAll();
    window->Copy();
    // A 2 x 2 blue bitmap from outside arrives after the copy of the red pixel at (0, 0).
    QApplication::clipboard()->setImage(Solid(2, 2, 0xFF0000FFu));
    window->Paste();
    ASSERT_NE(canvas->oFrameSelectionXOR(), nullptr);
    EXPECT_EQ(canvas->oFrameSelectionXOR()->Width(), 32);  // the previous frame keeps its size
    // The pasted pixel (0, 0) is the blue of the foreign bitmap, not the red of the private copy.
    EXPECT_EQ(canvas->oFrameSelectionXOR()->PixelBGRA(0, 0) & 0xFFFFFFu, 0x0000FFu);
}

TEST_F(FMainEditTest, RightClickInASelectionOrTextBoxPopsUpTheSelectionMenu) {
    QMenu* menu = window->mnuFrameSelectionTop();
    // A red line (2..4, 2), lifted in a 3 x 3 frame at (2, 2).
    Drag({At(2, 2), At(4, 2)});
    window->ChooseTool(ucIconCanvas::ToolSelection);
    Drag({At(2, 2), At(4, 4)});
    iconChanges = 0;
    // pops says whether the press must open the selection menu; only a right press inside the
    // frame does.
    struct Case { const char* what; QPoint at; Qt::MouseButton button; bool pops; };
    const Case cases[] = {
        {"right inside the frame", At(3, 3), Qt::RightButton, true},
        {"right outside the frame", At(10, 10), Qt::RightButton, false},
        {"left inside the frame", At(3, 3), Qt::LeftButton, false},
    };
    for (const Case& c : cases) {
        Send(QEvent::MouseButtonPress, c.at, c.button, c.button);
        EXPECT_EQ(QApplication::activePopupWidget() == menu, c.pops) << c.what;
        // An open pop-up is closed through Cancel; a press that opened none is given its release,
        // so the next case starts with no button held.
        if (QApplication::activePopupWidget()) {
            for (int i = 0; i < 7; ++i) EXPECT_TRUE(menu->actions()[i]->isVisible()) << i;
            ClickPopupItem(fMain::PopupCancel);  // closes, changes nothing
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        } else {
            Send(QEvent::MouseButtonRelease, c.at, c.button, Qt::NoButton);
        }
    }
    // Neither the presses nor Cancel changed the icon, and the frame still starts at x 2.
    EXPECT_EQ(iconChanges, 0);
    EXPECT_EQ(canvas->CurrentFrame().x1(), 2);

    // Merge through the pop-up after moving the selection down by 6: one change, one undo step.
    Drag({At(3, 2), At(3, 8)});
    const int positionBefore = Document().Undo().History(0).Position;
    iconChanges = 0;
    // A right press at the frame's new place opens the menu.
    RightPress(At(3, 8));
    ASSERT_EQ(QApplication::activePopupWidget(), menu);
    ClickPopupItem(fMain::PopupMerge);
    EXPECT_EQ(iconChanges, 1);
    // The merge is one counted change and one undo step.
    EXPECT_EQ(Document().Undo().History(0).Position, positionBefore + 1);
    // The line lands in row 8, from x 2 to x 4.
    for (int x = 2; x <= 4; ++x) EXPECT_EQ(Rgb(x, 8), 0xFF0000u) << x;
    EXPECT_EQ(MaskBit(3, 2), 1);  // the origin was cleared
    // The press whose release the menu took ends at the next plain move: a later move with a
    // button held but never pressed on the canvas does not drag the frame.
    Send(QEvent::MouseMove, At(3, 9), Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseMove, At(3, 12), Qt::NoButton, Qt::LeftButton);
    // The frame stays at row 8, and no further change is counted.
    EXPECT_EQ(canvas->CurrentFrame().y1(), 8);
    EXPECT_EQ(iconChanges, 1);

    // For the text box only merge and cancel are offered.
    window->ChooseTool(ucIconCanvas::ToolText);
    window->txtText()->setText(QStringLiteral("T"));
    // The press at (0, 0) falls inside the text box.
    RightPress(At(0, 0));
    ASSERT_EQ(QApplication::activePopupWidget(), menu);
    // Only merge, the separator after it and cancel stay visible; cut, copy, paste and the second
    // separator are hidden.
    const bool visible[] = {true, true, false, false, false, false, true};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(menu->actions()[i]->isVisible(), visible[i]) << i;
    menu->close();
}

TEST_F(FMainEditTest, TypedTextIsShownThenCommittedAsOneChange) {
    window->ChooseTool(ucIconCanvas::ToolText);
    ASSERT_TRUE(window->txtText()->isVisible());
    // A clone of the format's image taken before typing, so the format can be shown to stay
    // unchanged until the commit.
    const cDIB before = [&] { cDIB copy; Icon().oXORDIB(0).CloneTo(copy); return copy; }();
    QTest::keyClicks(window->txtText(), QStringLiteral("HI"));
    EXPECT_EQ(canvas->CanvasEx().Get().Text, QStringLiteral("HI"));
    // Shown on the canvas in colour A inside the text box, not yet in the format.
    int shown = 0;
    const cRect& box = canvas->CurrentFrame();
    ASSERT_FALSE(box.IsEmpty());
    for (int y = box.y1(); y < box.y2(); ++y)
        for (int x = box.x1(); x < box.x2(); ++x) shown += (canvas->Composite().PixelBGRA(x, y) & 0xFFFFFFu) == 0xFF0000u;
    EXPECT_GT(shown, 3);
    // Every pixel of the format still equals the clone, so typing changed only what the canvas
    // shows.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(Icon().oXORDIB(0).PixelBGRA(x, y), before.PixelBGRA(x, y));

    const int positionBefore = Document().Undo().History(0).Position;
    // A right press at the box's top left corner opens the selection menu for the text box.
    RightPress(At(box.x1(), box.y1()));
    ASSERT_EQ(QApplication::activePopupWidget(), window->mnuFrameSelectionTop());
    ClickPopupItem(fMain::PopupMerge);
    EXPECT_EQ(iconChanges, 1);
    EXPECT_EQ(Document().Undo().History(0).Position, positionBefore + 1);
    int committed = 0;
    for (int y = box.y1(); y < box.y2(); ++y)
        for (int x = box.x1(); x < box.x2(); ++x)
            if (Rgb(x, y) == 0xFF0000u) {
                ++committed;
                EXPECT_EQ(MaskBit(x, y), 0);
            }
    // As many red pixels are committed to the format as were shown before the merge, each with a
    // clear mask bit.
    EXPECT_EQ(committed, shown);
    EXPECT_TRUE(Enabled(fMain::EditUndo));
}

// A focused text field keeps its own editing keys; the menu's shortcuts act elsewhere.
TEST_F(FMainEditTest, TheTextBoxKeepsItsEditingKeys) {
    // The one-pixel stroke gives the format an undo step that can be told apart from the field's
    // own undo.
    Drag({At(1, 1), At(1, 1)});
    ASSERT_TRUE(Enabled(fMain::EditUndo));
    window->ChooseTool(ucIconCanvas::ToolText);
    QLineEdit* box = window->txtText();
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("ABC"));
    QTest::keyClick(box, Qt::Key_Left);
    // Left and then Delete remove the C after the cursor, leaving "AB", so the keys went to the
    // field and not to the edit menu.
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), QStringLiteral("AB"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(box->text(), QStringLiteral("AB"));  // the field's own undo
    EXPECT_EQ(Rgb(1, 1), 0xFF0000u);               // not the format's
    EXPECT_TRUE(Enabled(fMain::EditUndo));
    // With the focus elsewhere Ctrl+Z undoes the stroke.
    window->Canvas()->setFocus();
    Key(Qt::Key_Z);
    EXPECT_NE(Rgb(1, 1), 0xFF0000u);
}

}  // namespace
}  // namespace fMainTesting
