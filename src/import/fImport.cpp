/*
 * Builds the import dialog and runs one picture through it. The picture is first fitted to the
 * preview's client size and kept in loaded_. A copy goes to working_, and working_ is composed
 * over colorScreen_ into the canvas's own bitmap. Colour-selector clicks rebuild working_ from
 * loaded_ with the picked colour made transparent, and "Restore transparency" copies loaded_ back.
 * OK checks the choices, builds the icon from working_ into a scratch icon and swaps it into the
 * document set by SetIconSource, so that must be set first. Cancel, OK and the close box all free
 * both pictures.
 */
#include "fImport.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include "controls/ucToolbar.h"
#include "controls/mAccessible.h"
#include "controls/ucUpDownBox.h"
#include "image/cIcon.h"
#include "import/ucCanvas32.h"

namespace {

// Zoom in stops at 6 and zoom out at 1; "1:1" jumps straight back to 1.
constexpr int kMaxZoom = 6;
constexpr uint32_t kToolbarMask = 0xFF00FFu;  // magenta, the same as a colour value and as RGB

// Values compared with the index that ucToolbar::ButtonClick reports; the names follow the six
// cells of PreviewToolbarPicture from left to right.
enum PreviewButton { ZoomIn = 1, ZoomOut, OneToOne, ScrollMode, ColorSelectorMode, RestoreTransparency };

// The hourglass for the length of a scope.
class WaitPointer {
public:
    // Override cursors stack, so each scope pops exactly the hourglass it pushed, including on the
    // early returns in ImportFromFile and ImportFromClipboad.
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

// A 16 x 16 magnifier starting at x = left; the minus bar is always drawn, and plus adds the
// vertical bar.
void DrawMagnifier(QPainter& p, int left, bool plus) {
    p.setPen(QPen(QColor(40, 40, 40), 1.6));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QRectF(left + 1.5, 1.5, 9, 9));
    p.setPen(QPen(QColor(120, 80, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(left + 10.5, 10.5), QPointF(left + 14, 14));
    p.setPen(QPen(Qt::black, 1.4));
    p.drawLine(QPointF(left + 3.8, 6), QPointF(left + 8.2, 6));
    if (plus) p.drawLine(QPointF(left + 6, 3.8), QPointF(left + 6, 8.2));
}

}  // namespace

QImage fImport::PreviewToolbarPicture() {
    // Six 16-pixel cells make a 96 x 16 strip; the magenta fill is the same colour passed to
    // BuildToolbar as kToolbarMask.
    QImage strip(16 * 6, 16, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawMagnifier(p, 0, true);
    DrawMagnifier(p, 16, false);
    // "1:1"
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Two "1" digits, at x 34 and 43 in the third cell (32 to 47), with the colon's two dots
    // between them at x 39.
    for (int left : {32 + 2, 32 + 11}) {
        p.drawRect(left + 1, 3, 2, 10);
        p.drawRect(left, 4, 1, 1);
        p.drawRect(left, 12, 4, 1);
    }
    p.drawRect(32 + 7, 6, 2, 2);
    p.drawRect(32 + 7, 10, 2, 2);
    // Scroll: four arrows.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.2));
    p.drawLine(QPointF(48 + 8, 2), QPointF(48 + 8, 14));
    p.drawLine(QPointF(48 + 2, 8), QPointF(48 + 14, 8));
    p.setPen(Qt::NoPen);
    // One arrowhead is rotated in 90-degree steps about the fourth cell's centre (56, 8); each tip
    // lies 7.5 from the centre, so it stays inside the cell.
    const QPointF c(48 + 8, 8);
    for (int k = 0; k < 4; ++k) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(90 * k);
        QPolygonF head({QPointF(0, -7.5), QPointF(-3.5, -3.5), QPointF(3.5, -3.5)});
        p.drawPolygon(t.map(head));
    }
    // Colour selector: a dropper.
    p.setPen(QPen(QColor(30, 30, 30), 1.0));
    p.setBrush(QColor(200, 200, 210));
    QPainterPath tube;
    tube.moveTo(64 + 2, 14);
    tube.lineTo(64 + 3, 11);
    tube.lineTo(64 + 10, 4);
    tube.lineTo(64 + 12, 6);
    tube.lineTo(64 + 5, 13);
    tube.closeSubpath();
    p.drawPath(tube);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QRectF(64 + 9.5, 1.5, 5, 5));
    // Restore transparency: a checker square with a return arrow.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    // A 3 x 3 checker of 4-pixel squares from (81, 4) down to the cell's bottom row, alternating
    // grey and white.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            p.setBrush((x + y) % 2 ? QColor(255, 255, 255) : QColor(160, 160, 160));
            p.drawRect(80 + 1 + 4 * x, 4 + 4 * y, 4, 4);
        }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 110, 0), 1));
    p.drawRect(80 + 1, 4, 11, 11);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 130, 0), 1.6));
    // Qt arc angles are in sixteenths of a degree: the arc starts at 90 degrees and runs 200
    // degrees clockwise.
    p.drawArc(QRectF(80 + 6, 0.8, 8, 7), 90 * 16, -200 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 130, 0));
    p.drawPolygon(QPolygonF({QPointF(80 + 7.5, 0.2), QPointF(80 + 7.5, 7.0), QPointF(80 + 4.0, 3.6)}));
    p.end();
    return strip;
}

QCursor fImport::ColorSelectorCursor() {
    // The hot spot (1, 30) is the start of the tube path, the dropper's tip at the bottom left.
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath tube;
    tube.moveTo(1, 30);
    tube.lineTo(2.5, 25);
    tube.lineTo(15, 12.5);
    tube.lineTo(19, 16.5);
    tube.lineTo(6.5, 29);
    tube.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(tube);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(14, 9, 9, 4), 1.5, 1.5);
    // The bulb is a rounded rectangle centred on (21.5, 9.5) and turned 45 degrees to line up with
    // the tube.
    p.translate(21.5, 9.5);
    p.rotate(45);
    p.drawRoundedRect(QRectF(-4, -4.5, 8, 9), 3, 3);
    p.end();
    return QCursor(QPixmap::fromImage(picture), 1, 30);
}

fImport::fImport(QWidget* owner) : QDialog(owner) {
    setWindowTitle(tr("导入"));
    // 224 pixels go to the right-hand column. The preview frame starts at y 36 and is 2 pixels
    // taller than the preview, which leaves 8 pixels below it.
    setFixedSize(mImport::PreviewWidth + 224, mImport::PreviewHeight + 46);

    ucToolbarPreview_ = new ucToolbar(this);
    ucToolbarPreview_->BuildToolbar(PreviewToolbarPicture(), kToolbarMask, 16, 16, QStringLiteral("BBB|OO|B"));
    ucToolbarPreview_->SetTooltips(
        tr("Zoom in|Zoom out|1:1|Scroll mode|Color selector mode|Restore transparency"));
    ucToolbarPreview_->move(8, 6);
    ucToolbarPreview_->resize(ucToolbarPreview_->sizeHint());
    // Only the button index is used; the four other arguments are dropped.
    connect(ucToolbarPreview_, &ucToolbar::ButtonClick, this,
            [this](int index, int, int, int, int) { pvToolbarClick(index); });

    // A thin edge around the preview; the preview's own client area is the fitting box.
    fraPreview_ = new QFrame(this);
    fraPreview_->setFrameStyle(QFrame::Box | QFrame::Plain);
    fraPreview_->setLineWidth(1);
    fraPreview_->setStyleSheet(QStringLiteral("QFrame { color: #808080; }"));
    fraPreview_->setGeometry(8, 36, mImport::PreviewWidth + 2, mImport::PreviewHeight + 2);
    ucCanvas32_ = new ucCanvas32(fraPreview_);
    // Placed at (1, 1) inside the 1-pixel frame, so CanvasWidth and CanvasHeight, which
    // pvSetPicture fits to, match the preview size.
    ucCanvas32_->setGeometry(1, 1, mImport::PreviewWidth, mImport::PreviewHeight);
    mAccessible::SetRole(ucCanvas32_, QAccessible::Canvas);
    ucCanvas32_->setAccessibleName(tr("Preview"));
    ucCanvas32_->SetUserIcon(ColorSelectorCursor());
    // Down and move both pick, so dragging with the button held re-picks at each point; pvPick
    // ignores everything but button 1 in colour-selector mode.
    connect(ucCanvas32_, &ucCanvas32::MouseDown, this, [this](int button, int, int x, int y) { pvPick(button, x, y); });
    connect(ucCanvas32_, &ucCanvas32::MouseMove, this, [this](int button, int, int x, int y) { pvPick(button, x, y); });

    const int right = mImport::PreviewWidth + 20;
    // With the fixed width of PreviewWidth + 224, this comes to 224 - 20 - 8 = 196 whatever the
    // preview size.
    const int groupWidth = width() - right - 8;
    fraSize_ = new QGroupBox(tr("ARGB格式/s"), this);
    fraSize_->setGeometry(right, 4, groupWidth, 162);
    // The last box is the custom size; pvSizeClick ties the width and height boxes to that index
    // only.
    const char* sizeCaptions[mImport::SizeBoxes] = {"&16 x 16", "&24 x 24", "&32 x 32", "&48 x 48", QT_TR_NOOP("自定义")};
    for (int i = 0; i < mImport::SizeBoxes; ++i) {
        chkSize_[size_t(i)] = new QCheckBox(tr(sizeCaptions[i]), fraSize_);
        chkSize_[size_t(i)]->setGeometry(12, 20 + 22 * i, groupWidth - 20, 20);
        // Toggled, not clicked: a box checked through the accessibility action is never clicked.
        connect(chkSize_[size_t(i)], &QCheckBox::toggled, this, [this, i] { pvSizeClick(i); });
    }
    lblWidth_ = new QLabel(tr("宽度"), fraSize_);
    ucWidth_ = new ucUpDownBox(fraSize_);
    lblHeight_ = new QLabel(tr("高度"), fraSize_);
    ucHeight_ = new ucUpDownBox(fraSize_);
    // Each label as wide as its caption in the language shown, so none is cut.
    int at = 14;
    for (auto [label, box] : {std::pair{lblWidth_, ucWidth_}, std::pair{lblHeight_, ucHeight_}}) {
        // Worked through: a label whose caption measures 40 gets 42; its box follows at 14 + 42,
        // and the second label starts 46 + 8 further on.
        const int w = std::max(30, label->sizeHint().width() + 2);
        label->setGeometry(at, 132, w, 21);
        box->setGeometry(at + w, 132, 46, 21);
        at += w + 46 + 8;
    }
    // The labels name the boxes (else they would be named after their group).
    lblWidth_->setBuddy(ucWidth_);
    lblHeight_->setBuddy(ucHeight_);
    for (ucUpDownBox* box : {ucWidth_, ucHeight_}) {
        box->SetMin(mImport::CustomMin);
        box->SetMax(mImport::CustomMax);
    }

    fraOptions_ = new QGroupBox(tr("Options"), this);
    fraOptions_->setGeometry(right, 172, groupWidth, 150);
    const auto option = [this, groupWidth](const char* caption, int row) {
        auto* box = new QCheckBox(tr(caption), fraOptions_);
        box->setGeometry(12, 20 + 21 * row, groupWidth - 20, 20);
        return box;
    };
    chkImport8bit_ = option(QT_TR_NOOP("导入&8-bit"), 0);
    chkImport4bit_ = option(QT_TR_NOOP("导入 &4-bit"), 1);
    chkImport1bit_ = option(QT_TR_NOOP("导入 &1-bit"), 2);
    chkDiffuseError_ = option(QT_TR_NOOP("溢出错误"), 3);
    chkResample_ = option(QT_TR_NOOP("重取样"), 4);
    chkStretch_ = option(QT_TR_NOOP("展开"), 5);
    // All three depth boxes feed the same handler, which enables error diffusion while any of them
    // is ticked.
    for (QCheckBox* box : {chkImport8bit_, chkImport4bit_, chkImport1bit_})
        connect(box, &QCheckBox::toggled, this, &fImport::pvDepthClick);

    cmdOk_ = new QPushButton(tr("确定"), this);
    // With groupWidth 196, each button is 94 wide and the second starts at right + 102, leaving an
    // 8-pixel gap; height() - 34 leaves 8 pixels under the 26-pixel buttons.
    cmdOk_->setGeometry(right, height() - 34, (groupWidth - 8) / 2, 26);
    cmdOk_->setDefault(true);
    cmdCancel_ = new QPushButton(tr("取消"), this);
    cmdCancel_->setGeometry(right + (groupWidth + 8) / 2, height() - 34, (groupWidth - 8) / 2, 26);
    connect(cmdOk_, &QPushButton::clicked, this, &fImport::pvOkClick);
    connect(cmdCancel_, &QPushButton::clicked, this, &fImport::pvCancelClick);

    // Starts from the default choices; closeEvent calls this again to reset them.
    pvLoad();
}

fImport::~fImport() = default;

void fImport::pvLoad() {
    for (QCheckBox* box : chkSize_) box->setChecked(false);
    for (QCheckBox* box : {chkImport8bit_, chkImport4bit_, chkImport1bit_, chkDiffuseError_, chkResample_, chkStretch_})
        box->setChecked(false);
    // Set directly because unchecking boxes that were already clear emits no toggled, so
    // pvDepthClick would not run.
    chkDiffuseError_->setEnabled(false);
    for (ucUpDownBox* box : {ucWidth_, ucHeight_}) {
        // Both size boxes start at 64 and stay disabled until the custom size is ticked.
        box->SetValue(64);
        box->setEnabled(false);
    }
    // The toolbar button and the canvas mode are set together so the checked button matches the
    // mode in use.
    ucToolbarPreview_->CheckButton(ScrollMode, true);
    ucCanvas32_->SetWorkMode(ucCanvas32::WorkModeScroll);
    ucCanvas32_->SetZoom(1);
}

mImport::Choices fImport::Choices() const {
    mImport::Choices c;
    for (size_t i = 0; i < c.size.size(); ++i) c.size[i] = chkSize_[i]->isChecked();
    c.customWidth = ucWidth_->Value();
    c.customHeight = ucHeight_->Value();
    c.import8bit = chkImport8bit_->isChecked();
    c.import4bit = chkImport4bit_->isChecked();
    c.import1bit = chkImport1bit_->isChecked();
    c.diffuseError = chkDiffuseError_->isChecked();
    c.resample = chkResample_->isChecked();
    c.stretch = chkStretch_->isChecked();
    return c;
}

bool fImport::ImportFromFile(const QString& path) {
    // An empty path fails before the hourglass appears.
    if (path.isEmpty()) return false;
    WaitPointer wait;
    cDIB picture;
    if (!mImport::PictureFromFile(path, picture)) return false;
    pvSetPicture(picture);
    pvShowPicture();
    // True only if a fitted picture is left in loaded_ after pvSetPicture.
    return loaded_.hDIB();
}

bool fImport::ImportFromClipboad() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // With no clipboard or no image, the call fails without showing the hourglass.
    if (clipboard == nullptr) return false;
    const QImage image = clipboard->image();
    if (image.isNull()) return false;
    WaitPointer wait;
    cDIB picture;
    // A clipboard bitmap's fourth byte is not trusted as alpha.
    if (!mImport::PictureFromImage(image, true, picture)) return false;
    pvSetPicture(picture);
    pvShowPicture();
    return loaded_.hDIB();
}

void fImport::pvSetPicture(const cDIB& picture) {
    // The fit target is the canvas's client size. On failure working_ is destroyed, so the preview
    // then shows nothing.
    if (mImport::FitPicture(picture, ucCanvas32_->CanvasWidth(), ucCanvas32_->CanvasHeight(), loaded_))
        loaded_.CloneTo(working_);
    else
        working_.Destroy();
}

void fImport::pvShowPicture() {
    // If composing fails, the canvas's bitmap is destroyed so no earlier picture stays on screen;
    // Resize and Repaint then show the result.
    if (!mImport::ComposeOverColor(working_, colorScreen_, ucCanvas32_->DIB())) ucCanvas32_->DIB().Destroy();
    ucCanvas32_->Resize();
    ucCanvas32_->Repaint();
}

void fImport::pvMakeColorTransparent(uint32_t argb) {
    WaitPointer wait;
    // The source is loaded_, not working_, so each pick works from the picture as it was loaded.
    mImport::MakeColorTransparent(loaded_, argb, working_);
    pvShowPicture();
}

void fImport::pvToolbarClick(int index) {
    switch (index) {
        case ZoomIn:
        case ZoomOut:
        case OneToOne: {
            int zoom = ucCanvas32_->Zoom();
            // For example, at zoom 6 "Zoom in" keeps 6 and at zoom 1 "Zoom out" keeps 1; the
            // canvas is resized and repainted in every case.
            if (index == ZoomIn && zoom < kMaxZoom) ++zoom;
            else if (index == ZoomOut && zoom > 1) --zoom;
            else if (index == OneToOne) zoom = 1;
            ucCanvas32_->SetZoom(zoom);
            ucCanvas32_->Resize();
            ucCanvas32_->Repaint();
            break;
        }
        case ScrollMode: ucCanvas32_->SetWorkMode(ucCanvas32::WorkModeScroll); break;
        case ColorSelectorMode: ucCanvas32_->SetWorkMode(ucCanvas32::WorkModeColorSelector); break;
        case RestoreTransparency:
            // Throws away every colour made transparent by copying the untouched loaded_ over
            // working_.
            loaded_.CloneTo(working_);
            pvShowPicture();
            break;
        default: break;
    }
}

void fImport::pvPick(int button, int x, int y) {
    if (button != 1 || ucCanvas32_->WorkMode() != ucCanvas32::WorkModeColorSelector) return;
    const cDIB& shown = ucCanvas32_->DIB();
    // The shown bitmap is checked for its size and loaded_ for the pixel read, so a point outside
    // either does nothing.
    if (!shown.hDIB() || !loaded_.hDIB() || x < 0 || y < 0 || x >= shown.Width() || y >= shown.Height() ||
        x >= loaded_.Width() || y >= loaded_.Height())
        return;
    // The pixel is taken from loaded_ at the same coordinates as the click on the shown picture.
    pvMakeColorTransparent(loaded_.PixelBGRA(x, y));
}

void fImport::pvSizeClick(int index) {
    // Only the last, custom box changes anything; the fixed sizes need no controls enabled.
    if (index != mImport::SizeBoxes - 1) return;
    const bool custom = chkSize_[size_t(index)]->isChecked();
    ucWidth_->setEnabled(custom);
    ucHeight_->setEnabled(custom);
    if (custom) ucWidth_->setFocus();
}

void fImport::pvDepthClick() {
    chkDiffuseError_->setEnabled(chkImport8bit_->isChecked() || chkImport4bit_->isChecked() ||
                                 chkImport1bit_->isChecked());
}

void fImport::pvOkClick() {
    const mImport::Choices choices = Choices();
    const mImport::Refusal refusal = mImport::CheckChoices(choices);
    // A refused set of choices shows its reason and leaves the dialog open with nothing changed.
    if (refusal != mImport::Refusal::None) {
        pvMessage(mImport::RefusalMessage(refusal), QMessageBox::Information);
        return;
    }
    // Built aside and swapped in whole, so a failure leaves the document as it was.
    bool built = false;
    {
        WaitPointer wait;
        cIcon scratch;
        // A null icon_ counts as a failure to build and gives the warning below.
        built = icon_ && mImport::BuildIcon(working_, choices, scratch);
        if (built) icon_->Swap(scratch);
    }
    if (!built) {
        pvMessage(tr("Unexpected error importing image."), QMessageBox::Warning);
        return;
    }
    // Set to false only here, after a successful swap; every other way out sets it to true.
    cancel_ = false;
    pvDestroyPictures();
    QCoreApplication::processEvents();
    QDialog::accept();
}

void fImport::pvCancelClick() {
    cancel_ = true;
    pvDestroyPictures();
    QDialog::reject();
}

// Esc and other rejects go through the same path as Cancel, so cancel_ is set and both pictures
// are freed.
void fImport::reject() { pvCancelClick(); }

void fImport::closeEvent(QCloseEvent* event) {
    // pvCancelClick already hides the dialog through QDialog::reject; pvLoad then resets every
    // choice.
    pvCancelClick();
    // The close box unloads the dialog: the next import starts with the choices of a new one.
    pvLoad();
    event->accept();
}

void fImport::pvDestroyPictures() {
    loaded_.Destroy();
    working_.Destroy();
}

void fImport::pvMessage(const QString& text, QMessageBox::Icon icon) {
    // When a message hook is set, no message box is shown.
    if (message_) {
        message_(text, icon);
        return;
    }
    QMessageBox box(icon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}
