#include "fMain.h"

#include <algorithm>
#include <type_traits>

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QTimer>

#include "canvas/ucIconCanvas.h"
#include "controls/mAccessible.h"
#include "controls/mTabOrder.h"
#include "controls/ucSlider.h"
#include "controls/ucToolbar.h"
#include "controls/ucUpDownBox.h"
#include "mainwindow/ucIconList.h"
#include "mainwindow/ucPalettePicker.h"
#include "mainwindow/ucColor.h"
#include "engine/cIconCanvasEx.h"
#include "controls/mToolPictures.h"
#include "mainwindow/mWindowHelpers.h"

using mWindowHelpers::OptionHeight;

namespace {

QLabel* AddLabel(QWidget* frame, const QString& caption, int& x) {
    auto* label = new QLabel(caption, frame);
    const int w = label->sizeHint().width();
    label->setGeometry(x, 0, w, OptionHeight);
    x += w + 4;
    return label;
}

template <class W>
W* Place(W* w, int& x, int width) {
    // A check box is as wide as its caption needs in the language shown.
    if constexpr (std::is_same_v<W, QCheckBox>) width = std::max(width, w->sizeHint().width());
    w->setGeometry(x, 0, width, OptionHeight);
    x += width + 6;
    return w;
}

}  // namespace

QWidget* fMain::pvNewFrame(int index, bool noPixelMask) {
    auto* frame = new QWidget(client_);
    frame->resize(315, OptionHeight);
    // Shown even when the tool has no options (the pencil's is empty).
    mAccessible::SetRole(frame, QAccessible::Grouping);
    frame->setAccessibleName(tr("Tool options"));
    frame->hide();
    frames_[size_t(index - 1)] = frame;
    noPixelMask_[size_t(index - 1)] = noPixelMask;
    return frame;
}

QComboBox* fMain::pvWidthList(QWidget* frame, const char* caption, int& x,
                              int32_t cIconCanvasEx::Settings::*width) {
    QLabel* label = AddLabel(frame, tr(caption), x);
    auto* list = Place(new QComboBox(frame), x, 46);
    label->setBuddy(list);
    for (int w = 1; w <= 9; w += 2) list->addItem(QString::number(w));
    connect(list, &QComboBox::currentIndexChanged, this, [this, width](int i) {
        if (i < 0) return;
        pvEngine().Set().*width = 2 * i + 1;
        pvRepaint(true);
    });
    return list;
}

void fMain::pvBuildFrames() {
    int x = 0;
    QWidget* f = pvNewFrame(1, true);
    chkImportColorBAsScreen_ = Place(new QCheckBox(tr("导入 B 到屏幕"), f), x, 100);
    chkImport32bppOpaque_ = Place(new QCheckBox(tr("不透明的"), f), x, 80);
    chkExportScreenAsColorB_ = Place(new QCheckBox(tr("导出屏幕到 B"), f), x, 100);
    f->resize(std::max(f->width(), x), f->height());
    // Toggled, not clicked: a box checked through the accessibility action is never clicked.
    connect(chkImportColorBAsScreen_, &QCheckBox::toggled, this, [this](bool on) { pvEngine().Set().MaskImport = on; });
    connect(chkImport32bppOpaque_, &QCheckBox::toggled, this, [this](bool on) { pvEngine().Set().Import32bppOpaque = on; });
    connect(chkExportScreenAsColorB_, &QCheckBox::toggled, this, [this](bool on) { pvEngine().Set().MaskExport = on; });

    pvNewFrame(2, false);

    x = 0;
    cbStraightLineWidth_ = pvWidthList(pvNewFrame(3, false), QT_TR_NOOP("线宽"), x, &cIconCanvasEx::Settings::StraightLineWidth);
    x = 0;
    cbBrushLineWidth_ = pvWidthList(pvNewFrame(4, false), QT_TR_NOOP("画笔宽度"), x, &cIconCanvasEx::Settings::BrushLineWidth);

    x = 0;
    f = pvNewFrame(5, false);
    cbEraserBrushLineWidth_ = pvWidthList(f, QT_TR_NOOP("橡皮宽度"), x, &cIconCanvasEx::Settings::EraserBrushLineWidth);
    QLabel* label = AddLabel(f, tr("容差"), x);
    ucEraserTolerance_ = Place(new ucUpDownBox(f), x, 52);
    label->setBuddy(ucEraserTolerance_);
    ucEraserTolerance_->SetMin(0);
    ucEraserTolerance_->SetMax(100);
    ucEraserTolerance_->SetValue(0);
    connect(ucEraserTolerance_, &ucUpDownBox::Change, this,
            [this] { pvEngine().Set().EraserTolerance = uint8_t(ucEraserTolerance_->Value()); });

    x = 0;
    f = pvNewFrame(6, false);
    QLabel* shapeLabel = AddLabel(f, tr("形状类型"), x);
    cbShape_ = Place(new QComboBox(f), x, 104);
    shapeLabel->setBuddy(cbShape_);
    for (const char* s : {"Rectangle", "Rectangle solid", "Ellipse", "Ellipse solid"})
        cbShape_->addItem(QString::fromLatin1(s));
    connect(cbShape_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0) return;
        pvEngine().Set().Shape = i;
        pvRepaint(true);
    });
    cbShapeLineWidth_ = pvWidthList(f, QT_TR_NOOP("形状宽度"), x, &cIconCanvasEx::Settings::ShapeLineWidth);

    x = 0;
    f = pvNewFrame(7, false);
    lblTolerance_ = AddLabel(f, tr("AHSL容差"), x);
    const int maxima[4] = {255, 360, 100, 100};
    for (int i = 0; i < 4; ++i) {
        ucUpDownBox* box = Place(new ucUpDownBox(f), x, 50);
        // One label for four boxes: each is named by it and the part of AHSL it bounds.
        box->setAccessibleName(QStringLiteral("%1 %2").arg(lblTolerance_->text(), QStringLiteral("AHSL")[i]));
        box->SetMin(0);
        box->SetMax(maxima[i]);
        box->SetValue(0);
        ucARGBTolerance_[size_t(i)] = box;
        connect(box, &ucUpDownBox::Change, this, [this, i, box] {
            const int v = box->Value();
            cIconCanvasEx& e = pvEngine();
            switch (i) {
                case 0: e.Set().FillToleranceA = uint8_t(v); break;
                case 1: e.Set().FillToleranceH = v; break;
                case 2: e.Set().FillToleranceS = v; break;
                default: e.Set().FillToleranceL = v; break;
            }
        });
    }

    x = 0;
    f = pvNewFrame(8, false);
    txtText_ = Place(new QLineEdit(f), x, 90);
    txtText_->setMaxLength(25);
    txtText_->setAccessibleName(tr("Text"));
    txtText_->installEventFilter(this);
    connect(txtText_, &QLineEdit::textChanged, this, [this](const QString& t) {
        pvEngine().Set().Text = t;
        pvRepaint(false);
    });
    cbFont_ = Place(new QComboBox(f), x, 104);
    cbFontSize_ = Place(new QComboBox(f), x, 44);
    cbFont_->setAccessibleName(tr("Font"));
    cbFontSize_->setAccessibleName(tr("Font size"));
    for (int s = 5; s <= 72; ++s) cbFontSize_->addItem(QString::number(s));
    toolbarFont_ = new ucToolbar(f);
    toolbarFont_->SetBarStyle(2);
    toolbarFont_->BuildToolbar(mToolPictures::FontStrip(), mToolPictures::MaskColor, 11, 13,
                               QStringLiteral("CC"));
    toolbarFont_->SetTooltips(tr("Bold|Italic"));
    toolbarFont_->setAccessibleName(tr("Font style"));
    toolbarFont_->move(x, 0);
    connect(cbFont_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) pvApplyFont(true);
    });
    connect(cbFontSize_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) pvApplyFont(false);
    });
    connect(toolbarFont_, &ucToolbar::ButtonCheck, this, [this] { pvApplyFont(false); });

    x = 0;
    f = pvNewFrame(9, true);
    chkPickAlpha_ = Place(new QCheckBox(tr("选择不透明度"), f), x, 120);

    x = 0;
    f = pvNewFrame(10, true);
    lblHotSpot_ = AddLabel(f, tr("Hot spot coord.:"), x);
    lblHotSpotV_ = Place(new QLabel(QStringLiteral("0,0"), f), x, 80);

    // Start values, given through the handlers so the engine follows them.
    for (QComboBox* list : {cbStraightLineWidth_, cbBrushLineWidth_, cbEraserBrushLineWidth_, cbShapeLineWidth_}) {
        list->setCurrentIndex(-1);
        list->setCurrentIndex(0);
    }
    cbShape_->setCurrentIndex(-1);
    cbShape_->setCurrentIndex(0);
    cbFontSize_->setCurrentIndex(-1);
    cbFontSize_->setCurrentIndex(3);
    // The font list waits for its frame to be shown (ShowToolOptions): asking every family
    // whether it scales is a cost the start need not pay.

    // Tab goes as the eye reads, column by column: the main toolbar; the formats; the colours,
    // the alpha and the palette; the tools, their pixel mask and the options of the tool shown,
    // the canvas. Controls that take no focus (or are hidden) are passed over.
    QList<QWidget*> order = {toolbarMain_,  toolbarFormat_, list_,          colorScreen__,    colorA_,
                             colorB_,       alphaPicker_,   palettePicker_, toolbarDrawTools_, toolbarPixelMask_};
    for (QWidget* frame : frames_)
        for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<QLabel*>(w)) order.append(w);
    order.append(canvas_);
    mTabOrder::Chain(order);
    // The window opens with the focus on the formats, as before the toolbars took the focus.
    list_->setFocus(Qt::OtherFocusReason);
}

void fMain::pvFillFonts() {
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isSmoothlyScalable(family)) families.append(family);
    families.sort(Qt::CaseInsensitive);
    families.removeDuplicates();
    {
        QSignalBlocker block(cbFont_);
        cbFont_->clear();
        cbFont_->addItems(families);
        cbFont_->setCurrentIndex(-1);
    }
    // Exact and case-sensitive: without that face no font is chosen.
    cbFont_->setCurrentIndex(families.indexOf(QStringLiteral("Tahoma")));
    // The list is 200 wide and at most 300 high: a fixed height would leave a blank band
    // under a short list of families.
    if (QAbstractItemView* view = cbFont_->view()) {
        view->setMinimumWidth(200);
        const int row = families.isEmpty() ? 0 : view->sizeHintForRow(0);
        cbFont_->setMaxVisibleItems(row > 0 ? std::max(1, 300 / row) : 10);
    }
}

void fMain::pvApplyFont(bool face) {
    QFont font = pvEngine().Get().Font;
    if (face && cbFont_->currentIndex() >= 0) font.setFamily(cbFont_->currentText());
    if (cbFontSize_->currentIndex() >= 0) font.setPointSize(cbFontSize_->currentText().toInt());
    font.setBold(toolbarFont_->IsButtonChecked(1));
    font.setItalic(toolbarFont_->IsButtonChecked(2));
    pvEngine().Set().Font = font;
    pvRepaint(false);
}

void fMain::ChooseTool(int index, bool focusOptions) {
    if (index < ucIconCanvas::ToolSelection || index > ucIconCanvas::ToolHotSpot) return;
    if (index != canvas_->Tool()) {
        canvas_->SetTool(index);
        if (index == ucIconCanvas::ToolColorSelector)
            canvas_->Refresh();
        else
            canvas_->Initialize();
    }
    if (canvas_->CurrentTool().IsDrawingTool()) lastDrawingTool_ = index;
    ShowToolOptions(focusOptions);
}

void fMain::ShowToolOptions(bool focusOptions) {
    const int tool = canvas_->Tool();
    // Keeps the toolbar in step when the tool was set by a command rather than a click.
    if (!toolbarDrawTools_->IsButtonChecked(tool)) toolbarDrawTools_->CheckButton(tool, true);
    const int frame = canvas_->CurrentTool().OptionsFrame();
    if (frame >= 1 && frame <= FrameCount && cbFont_->parentWidget() == fraDrawTools(frame) && cbFont_->count() == 0)
        pvFillFonts();
    for (int i = 1; i <= FrameCount; ++i) fraDrawTools(i)->setVisible(i == frame);
    toolbarPixelMask_->setVisible(!IsNoPixelMaskFrame(frame));
    // The first option of each frame takes the focus; frames of check boxes and read-outs leave it.
    QWidget* const firstOption[FrameCount] = {nullptr, nullptr, cbStraightLineWidth_, cbBrushLineWidth_,
                                              cbEraserBrushLineWidth_, cbShape_, ucARGBTolerance_[0]->TextBox(),
                                              txtText_, nullptr, nullptr};
    QWidget* focus = frame >= 1 && frame <= FrameCount ? firstOption[frame - 1] : nullptr;
    if (focusOptions && focus && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
    DescribeCanvas();
}

void fMain::pvRepaint(bool toolPointer) { canvas_->Refresh(toolPointer); }

void fMain::UpdateDepthControls() {
    const bool is32 = pvIs32();
    mnuCanvas(CanvasAntialias)->setEnabled(is32);
    wellAlpha_ = is32 ? alphaPicker_->Value() : 255;
    pvShowWells();
    alphaPicker_->SetEnabled(is32);
    const bool systemBitmap = mWindowHelpers::ClipboardHasBitmap() && !canvas_->IsPrivateClipboardAvailable();
    chkImportColorBAsScreen_->setEnabled(systemBitmap);
    chkImport32bppOpaque_->setEnabled(systemBitmap && is32);
    chkExportScreenAsColorB_->setEnabled(!is32);
    lblTolerance_->setEnabled(is32);
    for (ucUpDownBox* box : ucARGBTolerance_) box->SetEnabled(is32);
    chkPickAlpha_->setEnabled(is32);
}
