// The frames of an animated cursor: the Frames menu, the strip below the canvas that shows them
// while the document is animated, and the playing of the steps in the preview.
#include "fMain.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "canvas/ucIconCanvas.h"
#include "controls/ucToolbar.h"
#include "engine/mFrames.h"
#include "image/ColorValueQt.h"
#include "image/mXcursor.h"
#include "mainwindow/ucFrameStrip.h"

namespace {

// The format of icon that best stands for a format of this size and depth: the same one, else
// the same size, else the first.
int MatchingFormat(const cIcon& icon, int width, int height, int bpp) {
    // An icon with no formats gives -1.
    if (icon.Count() == 0) return -1;
    const int same = icon.GetFormatIndex(width, height, bpp);
    if (same >= 0) return same;
    for (int i = 0; i < icon.Count(); ++i)
        if (icon.Width(i) == width && icon.Height(i) == height) return i;
    // E.g. asked for 32x32 at 8 bpp when the icon holds 16x16 and 32x32 at 32 bpp: no exact match,
    // the size loop finds the 32x32 at index 1; with only the 16x16 the answer is 0.
    return 0;
}

}  // namespace

void fMain::pvBuildFramesMenu() {
    // The core has no libXcursor; the program gives the document its writer.
    document_.SetXcursorWriter(&mXcursor::Save);
    framesMenu_ = pvBuildMenu(tr("动画"),
                              {
                                  {FramesAdd, QT_TR_NOOP("添加帧"), {}, [](fMain& w) { w.document_.AddFrame(false); }},
                                  {FramesDuplicate, QT_TR_NOOP("复制帧"), {}, [](fMain& w) { w.document_.AddFrame(true); }},
                                  {FramesRemove, QT_TR_NOOP("删除帧"), {}, [](fMain& w) { w.document_.RemoveFrame(); }},
                                  {0, "-", {}, nullptr},
                                  {FramesMoveLeft, QT_TR_NOOP("帧左移"), {},
                                   [](fMain& w) { w.document_.MoveFrame(w.document_.CurrentFrame() - 1); }},
                                  {FramesMoveRight, QT_TR_NOOP("帧右移"), {},
                                   [](fMain& w) { w.document_.MoveFrame(w.document_.CurrentFrame() + 1); }},
                                  {0, "-", {}, nullptr},
                                  {FramesPlay, QT_TR_NOOP("播放"), {}, [](fMain& w) { w.PlayAnimation(!w.IsPlaying()); }},
                              },
                              framesItems_);
    // Checkable so that the Play item shows whether playing is on; pvUpdateFramesCommands keeps
    // the check in step.
    mnuFrames(FramesPlay)->setCheckable(true);
    connect(framesMenu_, &QMenu::aboutToShow, this, &fMain::pvUpdateFramesCommands);

    // The strip is a child of client_ and starts hidden; pvShowFrames shows it only while the
    // document is an animation.
    frameStrip_ = new ucFrameStrip(client_);
    const struct {
        int id;
        const char* caption;
    } buttons[] = {{FramesAdd, "+"}, {FramesDuplicate, "++"}, {FramesRemove, "-"},
                   {FramesMoveLeft, "<"}, {FramesMoveRight, ">"}, {FramesPlay, "Play"}};
    // Each strip button takes its tip from the menu item of the same id, so the menu has to be
    // built before this loop.
    for (const auto& button : buttons)
        frameStrip_->AddCommand(button.id, tr(button.caption), mnuFrames(button.id)->text());
    frameStrip_->hide();
    // Button clicks run through FramesMenu, so they obey the same enabled rules as the menu items.
    connect(frameStrip_, &ucFrameStrip::CommandClicked, this, &fMain::FramesMenu);
    connect(frameStrip_, &ucFrameStrip::FrameClicked, this, &fMain::SelectFrame);
    connect(frameStrip_, &ucFrameStrip::RateEdited, this, &fMain::SetFrameRate);
    connect(frameStrip_, &ucFrameStrip::SequenceEdited, this, &fMain::SetSequence);

    playTimer_ = new QTimer(this);
    // Each tick moves playStep_ round the steps, e.g. with 3 steps 0, 1, 2, 0; an empty step list
    // stops playing instead.
    connect(playTimer_, &QTimer::timeout, this, [this] {
        if (document_.Steps().empty()) return PlayAnimation(false);
        playStep_ = (playStep_ + 1) % int(document_.Steps().size());
        pvShowStep();
    });
    connect(&document_, &cDocument::FramesChanged, this, &fMain::pvShowFrames);
    // pvKeepFloating settles any floating selection into the frame it belongs to when the document
    // signals that frames are changing.
    connect(&document_, &cDocument::FramesChanging, this, &fMain::pvKeepFloating);
    // Every change of the canvas's picture (strokes, undo, effects) shows in the current thumbnail.
    connect(canvas_, &ucIconCanvas::CanvasChange, this, [this] {
        if (!frameStrip_->isHidden())
            frameStrip_->SetFramePicture(document_.CurrentFrame(), pvFramePicture(document_.CurrentFrame()));
    });
    pvUpdateFramesCommands();
}

void fMain::pvKeepFloating() {
    // What floats belongs to the frame it was made on: a moved or pasted selection, or the text,
    // goes into it; then nothing floats, so nothing goes over to the next frame.
    const cTool::Floating floating = canvas_->CurrentTool().Keeps();
    if (floating == cTool::Floating::None) return;
    const cRect& frame = canvas_->CurrentFrame();
    const cRect& origin = canvas_->OriginFrame();
    // Any edge differing counts as moved, a resize included.
    const bool moved = origin.x1() != frame.x1() || origin.y1() != frame.y1() || origin.x2() != frame.x2() ||
                       origin.y2() != frame.y2();
    // A selection that was only drawn around pixels, not moved, changes nothing by going in.
    if (!frame.IsEmpty() && (floating == cTool::Floating::TextBox || moved)) canvas_->MergeSelection();
    // Runs in every floating case, merged or not.
    canvas_->Initialize();
}

QAction* fMain::mnuFrames(int id) const { return pvItem(framesItems_, id); }

void fMain::FramesMenu(int id) {
    // States are refreshed first, so a strip click is judged on the current frame count and
    // position rather than on the last time the menu opened.
    pvUpdateFramesCommands();
    if (QAction* item = mnuFrames(id); item && item->isEnabled() && !item->isSeparator()) item->trigger();
}

void fMain::pvUpdateFramesCommands() {
    const int count = document_.FrameCount(), current = document_.CurrentFrame();
    const bool known = document_.HasCurrentFormat();
    // Adding or duplicating needs a current format and room below cAniCursor::MaxFrames; removing
    // leaves at least one frame; moves stop at either end. E.g. with 3 frames and frame 2 current,
    // Move right is off and Move left on.
    const std::pair<int, bool> enabled[] = {{FramesAdd, known && count < cAniCursor::MaxFrames},
                               {FramesDuplicate, known && count < cAniCursor::MaxFrames},
                               {FramesRemove, count > 1},
                               {FramesMoveLeft, current > 0},
                               {FramesMoveRight, current + 1 < count},
                               {FramesPlay, document_.IsAnimation()}};
    for (const auto& [id, on] : enabled) {
        mnuFrames(id)->setEnabled(on);
        // The strip's button is looked up by id and checked before use; menu and button get the
        // same state.
        if (QToolButton* button = frameStrip_->Command(id)) button->setEnabled(on);
    }
    mnuFrames(FramesPlay)->setChecked(IsPlaying());
    frameStrip_->Command(FramesPlay)->setText(IsPlaying() ? tr("Stop") : tr("Play"));
}

void fMain::SelectFrame(int index) {
    // A click on the current frame sends nothing to the document.
    if (index == document_.CurrentFrame()) return;
    document_.SelectFrame(index);
}

void fMain::SetFrameRate(int jiffies) {
    // Rates of zero or below, and a rate equal to the current frame's, are ignored so that no
    // empty change reaches the document.
    if (jiffies <= 0 || uint32_t(jiffies) == mFrames::FrameRate(document_.Steps(), document_.CurrentFrame(), 0))
        return;
    document_.SetFrameRate(uint32_t(jiffies));
}

bool fMain::SetSequence(const QString& text) {
    mFrames::Steps steps;
    std::string why;
    // The text is read against the frame count and default rate into steps; on failure the strip
    // is refilled from the document so the bad text does not stay shown.
    if (!mFrames::ParseSequence(text.toStdString(), document_.FrameCount(), document_.DefaultJiffies(), steps, why)) {
        pvMessage(tr("The sequence cannot be read.") + QStringLiteral("\r\n\r\n") + QString::fromStdString(why),
                  QMessageBox::Warning);
        pvShowFrames();
        return false;
    }
    // Unchanged steps are not set again.
    if (steps != document_.Steps()) document_.SetSteps(steps);
    return true;
}

void fMain::pvShowFrames() {
    // The current frame everywhere, as a newly loaded resource is shown but keeping its history.
    pvOfferHotSpot();
    FillFormatList(CurrentFormat(), false);
    UpdateFileInfo(IsUntitled());
    UpdateUndoCommands();

    const bool animated = document_.IsAnimation();
    // The window is laid out again only when the strip's visibility actually changes.
    if (animated != !frameStrip_->isHidden()) {
        frameStrip_->setVisible(animated);
        LayoutMainWindow();
    }
    if (!animated && IsPlaying()) PlayAnimation(false);
    if (animated) {
        std::vector<QImage> pictures;
        for (int i = 0; i < document_.FrameCount(); ++i) pictures.push_back(pvFramePicture(i));
        frameStrip_->SetFrames(pictures, document_.CurrentFrame());
        frameStrip_->SetRate(int(mFrames::FrameRate(document_.Steps(), document_.CurrentFrame(), document_.DefaultJiffies())));
        frameStrip_->SetSequence(QString::fromStdString(mFrames::SequenceText(document_.Steps(), document_.DefaultJiffies())));
    }
    if (IsPlaying()) {
        // Frames may have been removed; a step past the end is pulled back to the last, e.g. step
        // 5 with 3 steps left becomes 2.
        playStep_ = std::min(playStep_, int(document_.Steps().size()) - 1);
        pvShowStep();
    }
    pvUpdateFramesCommands();
}

QImage fMain::pvFramePicture(int index) const {
    QImage picture(ucFrameStrip::ThumbSide, ucFrameStrip::ThumbSide, QImage::Format_RGB32);
    // Filled with the screen color first, so whatever the image leaves undrawn shows in that
    // color.
    picture.fill(ColorValue::ToQColor(colorScreen_));
    if (!document_.HasCurrentFormat()) return picture;
    // Each frame as the format being edited, so that the strip compares like with like.
    const cIcon& icon = document_.FrameIcon(index);
    const int format = MatchingFormat(icon, Icon().Width(CurrentFormat()), Icon().Height(CurrentFormat()),
                                      Icon().BPP(CurrentFormat()));
    icon.DrawIconFit(format, picture, 0, 0, true, picture.width(), picture.height());
    return picture;
}

void fMain::pvPlaceFrameStrip() {
    if (!frameStrip_ || frameStrip_->isHidden()) return;
    // The strip's height is taken off the bottom of the canvas's area with 4 pixels between them,
    // and the canvas keeps at least 1 pixel; e.g. if StripHeight were 60, a 400-pixel area would
    // leave the canvas 336.
    const QRect area = canvas_->geometry();
    const int height = ucFrameStrip::StripHeight;
    canvas_->setGeometry(area.x(), area.y(), area.width(), std::max(1, area.height() - height - 4));
    // area.bottom() + 1 is the area's lower edge, so the strip's last row is the area's last row.
    frameStrip_->setGeometry(area.x(), area.bottom() + 1 - height, area.width(), height);
}

// Playing means the timer is running; before the Frames menu is built there is no timer, which
// reads as not playing.
bool fMain::IsPlaying() const { return playTimer_ && playTimer_->isActive(); }

void fMain::PlayAnimation(bool play) {
    // A request to play a document that is not an animation, or has no steps, becomes a stop.
    if (play && (!document_.IsAnimation() || document_.Steps().empty())) play = false;
    if (play) {
        // Playing always starts from step 0; pvShowStep starts the timer.
        playStep_ = 0;
        pvShowStep();
    } else {
        playTimer_->stop();
        // The preview shows the canvas again.
        ClearPreview();
        PaintPreview();
    }
    pvUpdateFramesCommands();
}

void fMain::pvShowStep() {
    const cAniCursor::Step& step = document_.Steps()[size_t(playStep_)];
    // The buffer is made again only when the preview area changes size.
    if (previewPicture_.size() != PreviewArea().size())
        previewPicture_ = QImage(PreviewArea().size(), QImage::Format_RGB32);
    previewPicture_.fill(ColorValue::ToQColor(colorScreen_));
    if (document_.HasCurrentFormat()) {
        const cIcon& icon = document_.FrameIcon(step.frame);
        const int index = MatchingFormat(icon, Icon().Width(CurrentFormat()), Icon().Height(CurrentFormat()),
                                         Icon().BPP(CurrentFormat()));
        // Actual size, centred as the canvas's picture is.
        icon.DrawIconFit(index, previewPicture_, 0, 0, true, previewPicture_.width(), previewPicture_.height());
    }
    preview_->update();
    // Durations are in jiffies; e.g. if JiffiesPerSecond were 60, 6 jiffies would give 100 ms.
    // Each step restarts the timer with its own length.
    playTimer_->start(int(mFrames::ClampJiffies(step.jiffies) * 1000 / cAniCursor::JiffiesPerSecond));
}

void fMain::pvTellSaveNotes() {
    // Only a save that left something out shows this box; ordinary saves stay quiet.
    if (document_.SaveNotes().empty()) return;
    QString text = tr("Saved. An Xcursor file holds one 32-bit image per size and frame; not kept:");
    for (const std::string& note : document_.SaveNotes()) text += QStringLiteral("\r\n") + QString::fromStdString(note);
    pvMessage(text, QMessageBox::Information);
}
