#include "fMain.h"

#include <cmath>

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QTimer>

#include "canvas/ucIconCanvas.h"
#include "controls/ucSlider.h"
#include "controls/ucToolbar.h"
#include "controls/ucUpDownBox.h"
#include "engine/cIconCanvasEx.h"
#include "engine/mUndo.h"
#include "image/cPalette.h"
#include "mainwindow/mDialogColor.h"
#include "mainwindow/mPaletteColors.h"
#include "mainwindow/mToolPictures.h"
#include "mainwindow/ucColor.h"
#include "mainwindow/ucIconInfo.h"
#include "mainwindow/ucIconList.h"
#include "mainwindow/ucPalettePicker.h"

namespace {

constexpr int OptionHeight = 21;  // the option frames are as high as the alpha slider
constexpr int PreviewSize = 132;

bool ClipboardHasBitmap() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasImage();
}

QColor FromColorValue(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Design sizes are what the controls were laid out with; a toolbar that needs more room for
// its buttons keeps its own size, so no button is ever cut off.
void SizeAtLeast(QWidget* w, int width, int height) {
    const QSize own = w->sizeHint();
    w->resize(std::max(width, own.width()), std::max(height, own.height()));
}

QLabel* AddLabel(QWidget* frame, const QString& caption, int& x) {
    auto* label = new QLabel(caption, frame);
    const int w = label->sizeHint().width();
    label->setGeometry(x, 0, w, OptionHeight);
    x += w + 4;
    return label;
}

template <class W>
W* Place(W* w, int& x, int width) {
    w->setGeometry(x, 0, width, OptionHeight);
    x += width + 6;
    return w;
}

}  // namespace

fMain::fMain(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("TARNEK"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);
    setMinimumSize(MinWidth, MinHeight);
    setMaximumSize(10000, 10000);

    client_ = new QWidget(this);
    setCentralWidget(client_);
    client_->installEventFilter(this);

    list_ = new ucIconList(client_);
    list_->SetThumbnailHeight(64);
    list_->resize(132, 200);
    list_->SetIconSource(&icon_);

    preview_ = new QWidget(client_);
    preview_->resize(PreviewSize, PreviewSize);
    preview_->installEventFilter(this);
    previewPicture_ = QImage(PreviewArea().size(), QImage::Format_RGB32);

    auto well = [this](int w, const QString& tip) {
        auto* c = new ucColor(client_);
        c->resize(w, 26);
        c->setToolTip(tip);
        return c;
    };
    colorScreen__ = well(32, QStringLiteral("Color Screen"));
    colorScreen__->SetPickColorCursor(true);
    colorScreen__->SetIsColorScreen(true);
    colorA_ = well(22, QStringLiteral("Color A"));
    colorB_ = well(22, QStringLiteral("Color B"));
    palettePicker_ = new ::ucPalettePicker(client_);

    alphaPicker_ = new ucSlider(client_);
    alphaPicker_->resize(87, OptionHeight);

    canvas_ = new ucIconCanvas(client_);
    canvas_->SetIconSource(&icon_);
    info_ = new ucIconInfo(client_);

    pvBuildToolbars();
    pvBuildFrames();
    pvBuildMenus();

    // Start-up state of the controls this window owns.
    SetColorScreen(colorScreen_);
    canvas_->SetTool(ucIconCanvas::ToolPencil);
    lastDrawingTool_ = ucIconCanvas::ToolPencil;
    alphaPicker_->SetMax(255);
    alphaPicker_->SetValue(255);
    pvEngine().SetAlpha(255);
    alphaPicker_->setToolTip(QStringLiteral("Alpha = 255"));
    pvConnect();
    ShowToolOptions();

    mUndo::SetSources(&icon_, &formatPalettes_);
    mUndo::InitUndo();
    icon_.SetResourceType(1);
    NewResource(true, true);
    mUndo::SetSaved(true);
    // The clipboard watch reports the clipboard as it is now, so Paste starts right.
    ClipboardChanged();
    resize(MinWidth, MinHeight);
}

fMain::~fMain() {
    mUndo::EndUndo();
    mUndo::SetSources(nullptr, nullptr);
}

cIconCanvasEx& fMain::pvEngine() { return canvas_->CanvasEx(); }

bool fMain::pvIs32() const {
    return current_ >= 0 && current_ < icon_.Count() && icon_.BPP(current_) == 32;
}

void fMain::pvBuildToolbars() {
    auto build = [this](ucToolbar*& bar, const QImage& strip, int w, int h, const char* layout,
                        const char* tips, bool edge) {
        bar = new ucToolbar(client_);
        bar->SetBarStyle(2);
        bar->SetBarEdge(edge);
        bar->BuildToolbar(strip, mToolPictures::MaskColor, w, h, QString::fromLatin1(layout));
        bar->SetTooltips(QString::fromLatin1(tips));
    };
    build(toolbarMain_, mToolPictures::MainStrip(), 16, 16, "BBB|BB|BBB|B",
          "New|Load|Save as...|Undo|Redo|Cut|Copy|Paste|Screen capture", true);
    build(toolbarFormat_, mToolPictures::FormatStrip(), 18, 18, "BB", "Add format|Remove format", false);
    build(toolbarDrawTools_, mToolPictures::DrawToolsStrip(), 22, 18, "OOOOOOOOOO",
          "Selection frame|Pencil|Straight line|Brush|Eraser|Shape|Flood fill|Text|Color selector|"
          "Set hot spot",
          false);
    toolbarDrawTools_->CheckButton(ucIconCanvas::ToolPencil, true);
    build(toolbarPixelMask_, mToolPictures::PixelMaskStrip(), 13, 13, "OOO",
          "Paint all pixels|Paint even pixels|Paint odd pixels", false);
    toolbarPixelMask_->CheckButton(1, true);
    SizeAtLeast(toolbarFormat_, 89, 33);
    SizeAtLeast(toolbarDrawTools_, 207, 27);
    SizeAtLeast(toolbarPixelMask_, 58, 21);
}

QWidget* fMain::pvNewFrame(int index, bool noPixelMask) {
    auto* frame = new QWidget(client_);
    frame->resize(315, OptionHeight);
    frame->hide();
    frames_[size_t(index - 1)] = frame;
    noPixelMask_[size_t(index - 1)] = noPixelMask;
    return frame;
}

QComboBox* fMain::pvWidthList(QWidget* frame, const char* caption, int& x,
                              void (cIconCanvasEx::*set)(int32_t)) {
    AddLabel(frame, QString::fromUtf8(caption), x);
    auto* list = Place(new QComboBox(frame), x, 46);
    for (int w = 1; w <= 9; w += 2) list->addItem(QString::number(w));
    connect(list, &QComboBox::currentIndexChanged, this, [this, set](int i) {
        if (i < 0) return;
        (pvEngine().*set)(2 * i + 1);
        pvRepaint(true);
    });
    return list;
}

void fMain::pvBuildFrames() {
    int x = 0;
    QWidget* f = pvNewFrame(1, true);
    chkImportColorBAsScreen_ = Place(new QCheckBox(QStringLiteral("导入 B 到屏幕"), f), x, 100);
    chkImport32bppOpaque_ = Place(new QCheckBox(QStringLiteral("不透明的"), f), x, 80);
    chkExportScreenAsColorB_ = Place(new QCheckBox(QStringLiteral("导出屏幕到 B"), f), x, 100);
    connect(chkImportColorBAsScreen_, &QCheckBox::clicked, this, [this](bool on) { pvEngine().SetMaskImport(on); });
    connect(chkImport32bppOpaque_, &QCheckBox::clicked, this, [this](bool on) { pvEngine().SetImport32bppOpaque(on); });
    connect(chkExportScreenAsColorB_, &QCheckBox::clicked, this, [this](bool on) { pvEngine().SetMaskExport(on); });

    pvNewFrame(2, false);

    x = 0;
    cbStraightLineWidth_ = pvWidthList(pvNewFrame(3, false), "线宽", x, &cIconCanvasEx::SetStraightLineWidth);
    x = 0;
    cbBrushLineWidth_ = pvWidthList(pvNewFrame(4, false), "画笔宽度", x, &cIconCanvasEx::SetBrushLineWidth);

    x = 0;
    f = pvNewFrame(5, false);
    cbEraserBrushLineWidth_ = pvWidthList(f, "橡皮宽度", x, &cIconCanvasEx::SetEraserBrushLineWidth);
    AddLabel(f, QStringLiteral("容差"), x);
    ucEraserTolerance_ = Place(new ucUpDownBox(f), x, 52);
    ucEraserTolerance_->SetMin(0);
    ucEraserTolerance_->SetMax(100);
    ucEraserTolerance_->SetValue(0);
    connect(ucEraserTolerance_, &ucUpDownBox::Change, this,
            [this] { pvEngine().SetEraserTolerance(uint8_t(ucEraserTolerance_->Value())); });

    x = 0;
    f = pvNewFrame(6, false);
    AddLabel(f, QStringLiteral("形状类型"), x);
    cbShape_ = Place(new QComboBox(f), x, 104);
    for (const char* s : {"Rectangle", "Rectangle solid", "Ellipse", "Ellipse solid"})
        cbShape_->addItem(QString::fromLatin1(s));
    connect(cbShape_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0) return;
        pvEngine().SetShape(i);
        pvRepaint(true);
    });
    cbShapeLineWidth_ = pvWidthList(f, "形状宽度", x, &cIconCanvasEx::SetShapeLineWidth);

    x = 0;
    f = pvNewFrame(7, false);
    lblTolerance_ = AddLabel(f, QStringLiteral("AHSL容差"), x);
    const int maxima[4] = {255, 360, 100, 100};
    for (int i = 0; i < 4; ++i) {
        ucUpDownBox* box = Place(new ucUpDownBox(f), x, 50);
        box->SetMin(0);
        box->SetMax(maxima[i]);
        box->SetValue(0);
        ucARGBTolerance_[size_t(i)] = box;
        connect(box, &ucUpDownBox::Change, this, [this, i, box] {
            const int v = box->Value();
            cIconCanvasEx& e = pvEngine();
            switch (i) {
                case 0: e.SetFillToleranceA(uint8_t(v)); break;
                case 1: e.SetFillToleranceH(v); break;
                case 2: e.SetFillToleranceS(v); break;
                default: e.SetFillToleranceL(v); break;
            }
        });
    }

    x = 0;
    f = pvNewFrame(8, false);
    txtText_ = Place(new QLineEdit(f), x, 90);
    txtText_->setMaxLength(25);
    txtText_->installEventFilter(this);
    connect(txtText_, &QLineEdit::textChanged, this, [this](const QString& t) {
        pvEngine().SetText(t);
        pvRepaint(false);
    });
    cbFont_ = Place(new QComboBox(f), x, 104);
    cbFontSize_ = Place(new QComboBox(f), x, 44);
    for (int s = 5; s <= 72; ++s) cbFontSize_->addItem(QString::number(s));
    toolbarFont_ = new ucToolbar(f);
    toolbarFont_->SetBarStyle(2);
    toolbarFont_->BuildToolbar(mToolPictures::FontStrip(), mToolPictures::MaskColor, 11, 13,
                               QStringLiteral("CC"));
    toolbarFont_->SetTooltips(QStringLiteral("Bold|Italic"));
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
    chkPickAlpha_ = Place(new QCheckBox(QStringLiteral("选择不透明度"), f), x, 120);

    x = 0;
    f = pvNewFrame(10, true);
    lblHotSpot_ = AddLabel(f, QStringLiteral("Hot spot coord.:"), x);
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
    pvFillFonts();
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
    if (QAbstractItemView* view = cbFont_->view()) {
        view->setMinimumWidth(200);
        view->setFixedHeight(300);
    }
}

void fMain::pvApplyFont(bool face) {
    QFont font = pvEngine().Font();
    if (face && cbFont_->currentIndex() >= 0) font.setFamily(cbFont_->currentText());
    if (cbFontSize_->currentIndex() >= 0) font.setPointSize(cbFontSize_->currentText().toInt());
    font.setBold(toolbarFont_->IsButtonChecked(1));
    font.setItalic(toolbarFont_->IsButtonChecked(2));
    pvEngine().SetFont(font);
    pvRepaint(false);
}

void fMain::pvBuildMenus() {
    editMenu_ = menuBar()->addMenu(QStringLiteral("编辑"));
    struct Item { const char* caption; QKeySequence key; void (fMain::*slot)(); };
    const Item edit[] = {
        {"撤销", QKeySequence(Qt::CTRL | Qt::Key_Z), &fMain::Undo},
        {"恢复", QKeySequence(Qt::CTRL | Qt::Key_Y), &fMain::Redo},
        {"-", {}, nullptr},
        {"剪切", QKeySequence(Qt::CTRL | Qt::Key_X), &fMain::Cut},
        {"复制", QKeySequence(Qt::CTRL | Qt::Key_C), &fMain::Copy},
        {"粘贴", QKeySequence(Qt::CTRL | Qt::Key_V), &fMain::Paste},
        {"清除", QKeySequence(Qt::Key_Delete), &fMain::Clear},
        {"-", {}, nullptr},
        {"全选", QKeySequence(Qt::CTRL | Qt::Key_A), &fMain::SelectAll},
    };
    for (const Item& item : edit) {
        if (!item.slot) {
            editItems_.push_back(editMenu_->addSeparator());
            continue;
        }
        QAction* action = editMenu_->addAction(QString::fromUtf8(item.caption));
        action->setShortcut(item.key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, item.slot);
        editItems_.push_back(action);
    }

    selectionMenu_ = new QMenu(QStringLiteral("选区"), this);
    QAction* merge = selectionMenu_->addAction(QStringLiteral("合并"));
    connect(merge, &QAction::triggered, this, [this] { canvas_->MergeSelection(); });
    selectionMenu_->setDefaultAction(merge);
    selectionItems_.push_back(merge);
    selectionItems_.push_back(selectionMenu_->addSeparator());
    selectionItems_.push_back(selectionMenu_->addAction(QStringLiteral("剪切"), this, &fMain::Cut));
    selectionItems_.push_back(selectionMenu_->addAction(QStringLiteral("复制"), this, &fMain::Copy));
    selectionItems_.push_back(selectionMenu_->addAction(QStringLiteral("粘贴"), this, &fMain::Paste));
    selectionItems_.push_back(selectionMenu_->addSeparator());
    selectionItems_.push_back(selectionMenu_->addAction(QStringLiteral("取消")));

    canvasMenu_ = menuBar()->addMenu(QStringLiteral("画布"));
    QAction* screen = canvasMenu_->addAction(QStringLiteral("屏幕色彩..."));
    screen->setShortcut(QKeySequence(Qt::Key_F11));
    QAction* grid = canvasMenu_->addAction(QStringLiteral("像素网格"));
    grid->setShortcut(QKeySequence(Qt::Key_F12));
    grid->setCheckable(true);
    QAction* separator = canvasMenu_->addSeparator();
    // The key is the window's own (it toggles also while the text box has the focus), so the
    // menu only names it.
    QAction* antialias = canvasMenu_->addAction(QStringLiteral("抗锯齿\tShift+A"));
    antialias->setCheckable(true);
    canvasItems_ = {screen, grid, separator, antialias};
    for (int i : {int(CanvasScreenColor), int(CanvasGrid), int(CanvasAntialias)}) {
        QAction* a = canvasItems_[size_t(i)];
        a->setShortcutContext(Qt::WindowShortcut);
        // A checkable item has its mark toggled already when triggered arrives.
        connect(a, &QAction::triggered, this, [this, i] { pvCanvasItem(i); });
    }
}

void fMain::pvConnect() {
    connect(toolbarDrawTools_, &ucToolbar::ButtonClick, this, [this](int index) { ChooseTool(index); });
    connect(toolbarPixelMask_, &ucToolbar::ButtonClick, this, [this](int index) {
        pvEngine().SetPixelMask(index - 1);
        pvRepaint(false);
    });
    connect(toolbarMain_, &ucToolbar::ButtonClick, this, [this](int index) { MainToolbarClick(index); });
    connect(alphaPicker_, &ucSlider::Change, this, [this](int value) {
        alphaPicker_->setToolTip(mPaletteColors::AlphaToolTip(value));
        wellAlpha_ = value;
        pvEngine().SetAlpha(uint8_t(value));
        pvShowWells();
        pvRepaint(false);
    });
    connect(colorScreen__, &ucColor::Click, this, [this](int button, int) {
        if (!mPaletteColors::ScreenWellClick(pvEngine(), button)) return;
        pvShowWells();
        if (canvas_->Tool() == ucIconCanvas::ToolText) pvRepaint(false);
    });
    connect(colorA_, &ucColor::Click, this, [this] { mPaletteColors::ColorWellClick(pvEngine(), mPaletteColors::SlotA); });
    connect(colorB_, &ucColor::Click, this, [this] { mPaletteColors::ColorWellClick(pvEngine(), mPaletteColors::SlotB); });
    connect(palettePicker_, &::ucPalettePicker::ColorASelected, this,
            [this](uint8_t r, uint8_t g, uint8_t b, uint8_t i) { pvColorSelected(mPaletteColors::SlotA, r, g, b, i); });
    connect(palettePicker_, &::ucPalettePicker::ColorBSelected, this,
            [this](uint8_t r, uint8_t g, uint8_t b, uint8_t i) { pvColorSelected(mPaletteColors::SlotB, r, g, b, i); });
    connect(palettePicker_, &::ucPalettePicker::ColorOver, this, [this](uint8_t r, uint8_t g, uint8_t b, uint8_t i) {
        info_->SetTextInfo3(mPaletteColors::ColorOverText(r, g, b, i));
        info_->Refresh();
    });
    connect(palettePicker_, &::ucPalettePicker::ColorOut, this, [this] {
        info_->SetTextInfo3(QString());
        info_->Refresh();
    });
    connect(palettePicker_, &::ucPalettePicker::ColorDblClick, this,
            [this](int button, uint8_t, uint8_t, uint8_t, uint8_t i) { pvEditEntry(button, i); });
    // A click on the selected row, or below the last one, loads the current format again.
    connect(list_, &ucIconList::ItemSelect, this, [this] {
        if (list_->ListIndex() >= 0) SelectFormat(list_->ListIndex());
    });
    connect(canvas_, &ucIconCanvas::CanvasChange, this, &fMain::PaintPreview);
    connect(canvas_, &ucIconCanvas::SelectionChange, this, &fMain::pvUpdateSelectionCommands);
    connect(canvas_, &ucIconCanvas::MouseDown, this, &fMain::pvCanvasMouseDown);
    connect(canvas_, &ucIconCanvas::IconChange, this, [this] {
        pvSetFormatItemText(current_);
        list_->RefreshItem(current_);
        lblHotSpotV_->setText(QStringLiteral("%1,%2").arg(icon_.HotSpotX(current_)).arg(icon_.HotSpotY(current_)));
        mUndo::SaveUndo(current_);
        UpdateUndoCommands();
    });
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &fMain::ClipboardChanged);
}

QWidget* fMain::fraDrawTools(int index) const {
    return index >= 1 && index <= FrameCount ? frames_[size_t(index - 1)] : nullptr;
}

bool fMain::IsNoPixelMaskFrame(int index) const {
    return index >= 1 && index <= FrameCount && noPixelMask_[size_t(index - 1)];
}

ucUpDownBox* fMain::ucARGBTolerance(int index) const {
    return index >= 0 && index < 4 ? ucARGBTolerance_[size_t(index)] : nullptr;
}

QAction* fMain::mnuEdit(int index) const {
    return index >= 0 && size_t(index) < editItems_.size() ? editItems_[size_t(index)] : nullptr;
}

QAction* fMain::mnuFrameSelection(int index) const {
    return index >= 0 && size_t(index) < selectionItems_.size() ? selectionItems_[size_t(index)] : nullptr;
}

QAction* fMain::mnuCanvas(int index) const {
    return index >= 0 && size_t(index) < canvasItems_.size() ? canvasItems_[size_t(index)] : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Layout

bool fMain::eventFilter(QObject* watched, QEvent* event) {
    // The inner area is what the layout measures, so its resizes drive it.
    if (watched == client_ && event->type() == QEvent::Resize) {
        LayoutMainWindow();
    } else if (watched == preview_ && event->type() == QEvent::Paint) {
        pvDrawPreviewPicture();
        QPainter p(preview_);
        // A thin static edge around the picture area.
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, preview_->width() - 1, 0);
        p.drawLine(0, 0, 0, preview_->height() - 1);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(preview_->width() - 1, 0, preview_->width() - 1, preview_->height() - 1);
        p.drawLine(0, preview_->height() - 1, preview_->width() - 1, preview_->height() - 1);
        p.drawImage(PreviewArea().topLeft(), previewPicture_);
        return true;
    } else if (watched == txtText_ && event->type() == QEvent::FocusIn) {
        // After the press that gave the focus, which would place the caret instead.
        QTimer::singleShot(0, txtText_, [this] { txtText_->selectAll(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void fMain::LayoutMainWindow() {
    if (isMinimized() || !client_) return;
    const int sw = client_->width(), sh = client_->height();
    // Docked bars: the main toolbar along the top, the status bar along the bottom.
    toolbarMain_->setGeometry(0, 0, sw, 25);
    info_->setGeometry(0, sh - ucIconInfo::BarHeight, sw, ucIconInfo::BarHeight);
    const int statusH = info_->height();

    toolbarFormat_->move(4, 34);
    const int listTop = toolbarFormat_->height() + 40;
    list_->setGeometry(5, listTop, list_->width(),
                       sh - (statusH + toolbarFormat_->height() + 35 + preview_->height() + 15));
    preview_->move(5, list_->y() + list_->height() + 5);
    colorScreen__->move(list_->x() + list_->width() + 10, 35);
    colorA_->move(colorScreen__->x() + colorScreen__->width() + 10, 35);
    colorB_->move(colorA_->x() + colorA_->width() + 2, 35);
    alphaPicker_->setGeometry(colorScreen__->x(), list_->y(), palettePicker_->width(), alphaPicker_->height());
    const int belowSlider = alphaPicker_->y() + alphaPicker_->height();
    palettePicker_->setGeometry(colorScreen__->x(), belowSlider + 5, palettePicker_->width(),
                                sh - (statusH + belowSlider + 10));
    toolbarDrawTools_->move(colorB_->x() + colorB_->width() + 9, colorB_->y() - 1);
    toolbarPixelMask_->move(toolbarDrawTools_->x(), list_->y() - 1);
    canvas_->setGeometry(toolbarDrawTools_->x() + 1, palettePicker_->y(),
                         sw - (palettePicker_->width() + palettePicker_->x() + 15),
                         sh - (statusH + belowSlider + 10));
    for (int i = 1; i <= FrameCount; ++i) {
        QWidget* frame = fraDrawTools(i);
        const int left = IsNoPixelMaskFrame(i) ? toolbarDrawTools_->x() + 1
                                               : toolbarPixelMask_->x() + toolbarPixelMask_->width() + 10;
        frame->setGeometry(left, list_->y(), frame->width(), alphaPicker_->height());
    }
}

// ---------------------------------------------------------------------------------------------
// Tools

void fMain::ChooseTool(int index) {
    if (index < ucIconCanvas::ToolSelection || index > ucIconCanvas::ToolHotSpot) return;
    if (index != canvas_->Tool()) {
        canvas_->SetTool(index);
        if (index == ucIconCanvas::ToolColorSelector)
            canvas_->Refresh();
        else
            canvas_->Initialize();
    }
    if (index != ucIconCanvas::ToolColorSelector && index != ucIconCanvas::ToolHotSpot)
        lastDrawingTool_ = index;
    ShowToolOptions();
}

void fMain::ShowToolOptions() {
    const int tool = canvas_->Tool();
    // Keeps the toolbar in step when the tool was set by a command rather than a click.
    if (!toolbarDrawTools_->IsButtonChecked(tool)) toolbarDrawTools_->CheckButton(tool, true);
    for (int i = 1; i <= FrameCount; ++i) fraDrawTools(i)->setVisible(i == tool);
    toolbarPixelMask_->setVisible(!IsNoPixelMaskFrame(tool));
    QWidget* focus = nullptr;
    switch (tool) {
        case ucIconCanvas::ToolLine: focus = cbStraightLineWidth_; break;
        case ucIconCanvas::ToolBrush: focus = cbBrushLineWidth_; break;
        case ucIconCanvas::ToolEraser: focus = cbEraserBrushLineWidth_; break;
        case ucIconCanvas::ToolShape: focus = cbShape_; break;
        case ucIconCanvas::ToolFloodFill: focus = ucARGBTolerance_[0]->TextBox(); break;
        case ucIconCanvas::ToolText: focus = txtText_; break;
        default: break;
    }
    if (focus && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
}

void fMain::pvRepaint(bool toolPointer) { canvas_->Refresh(toolPointer); }

// ---------------------------------------------------------------------------------------------
// Command state

void fMain::UpdateUndoCommands() {
    const bool known = current_ >= 0 && current_ < icon_.Count();
    mnuEdit(EditUndo)->setEnabled(known && mUndo::CanUndo(current_));
    mnuEdit(EditRedo)->setEnabled(known && mUndo::CanRedo(current_));
    toolbarMain_->EnableButton(MainUndo, mnuEdit(EditUndo)->isEnabled());
    toolbarMain_->EnableButton(MainRedo, mnuEdit(EditRedo)->isEnabled());
}

void fMain::UpdateDepthControls() {
    const bool is32 = pvIs32();
    mnuCanvas(CanvasAntialias)->setEnabled(is32);
    wellAlpha_ = is32 ? alphaPicker_->Value() : 255;
    pvShowWells();
    alphaPicker_->SetEnabled(is32);
    const bool systemBitmap = ClipboardHasBitmap() && !canvas_->IsPrivateClipboardAvailable();
    chkImportColorBAsScreen_->setEnabled(systemBitmap);
    chkImport32bppOpaque_->setEnabled(systemBitmap && is32);
    chkExportScreenAsColorB_->setEnabled(!is32);
    lblTolerance_->setEnabled(is32);
    for (ucUpDownBox* box : ucARGBTolerance_) box->SetEnabled(is32);
    chkPickAlpha_->setEnabled(is32);
}

void fMain::RestoreFormatColors() {
    if (current_ < 0 || size_t(current_) >= formatPalettes_.size()) return;
    mPaletteColors::RestoreFormatColors(pvEngine(), formatPalettes_[size_t(current_)]);
    pvShowWells();
}

void fMain::CheckBlackEntry() {
    if (current_ < 0 || current_ >= icon_.Count() || size_t(current_) >= formatPalettes_.size()) return;
    const mPaletteColors::BlackEntryResult result =
        mPaletteColors::CheckBlackEntry(pvEngine(), formatPalettes_[size_t(current_)], icon_.BPP(current_));
    pvShowWells();
    if (result.missingBlack)
        QMessageBox::warning(this, windowTitle(), mPaletteColors::NoBlackMessage());
}

void fMain::pvShowFormatPalette() {
    if (current_ < 0 || size_t(current_) >= formatPalettes_.size()) return;
    palettePicker_->SetPalette(formatPalettes_[size_t(current_)].Palette);
    palettePicker_->Refresh();
}

// The wells show the engine's colour state; only A and B follow the drawing alpha.
void fMain::pvShowWells() {
    cIconCanvasEx& e = pvEngine();
    colorScreen__->SetColor(int32_t(colorScreen_));
    const std::pair<ucColor*, mPaletteColors::Slot> wells[] = {{colorA_, mPaletteColors::SlotA},
                                                               {colorB_, mPaletteColors::SlotB}};
    for (const auto& [well, slot] : wells) {
        well->SetIsColorScreen(mPaletteColors::WellIsScreen(e, slot));
        well->SetAlpha(uint8_t(wellAlpha_));
        well->SetColor(int32_t(mPaletteColors::WellColor(e, slot)));
        well->Refresh();
    }
}

void fMain::pvColorSelected(int slot, uint8_t red, uint8_t green, uint8_t blue, uint8_t index) {
    if (current_ < 0 || size_t(current_) >= formatPalettes_.size()) return;
    const auto s = mPaletteColors::Slot(slot);
    mPaletteColors::SelectColor(pvEngine(), formatPalettes_[size_t(current_)], s, red, green, blue, index);
    pvShowWells();
    // The text box shows colour A, so only A redraws it.
    if (s == mPaletteColors::SlotA && canvas_->Tool() == ucIconCanvas::ToolText) pvRepaint(false);
}

void fMain::pvEditEntry(int button, uint8_t index) {
    if (current_ < 0 || current_ >= icon_.Count() || size_t(current_) >= formatPalettes_.size()) return;
    FormatPalette& record = formatPalettes_[size_t(current_)];
    cDIB& xorDib = icon_.oXORDIB(current_);
    switch (mPaletteColors::CanEditEntry(pvEngine(), xorDib, icon_.oANDDIB(current_), record, index)) {
        case mPaletteColors::EntryEdit::Ignored: return;
        case mPaletteColors::EntryEdit::Refused:
            QMessageBox::warning(this, windowTitle(), mPaletteColors::EntryInUseMessage());
            return;
        case mPaletteColors::EntryEdit::Allowed: break;
    }
    uint32_t initial = 0;
    mPaletteColors::EntryColor(record.Palette, index, initial);
    const int32_t chosen = mDialogColor::ShowColorDialog(this, initial, true, colorScreen_);
    if (chosen < 0) return;
    if (!mPaletteColors::ApplyEntryEdit(pvEngine(), record, xorDib, button, index, uint32_t(chosen))) return;
    if (icon_.BPP(current_) == 8) {
        list_->RefreshItem(current_);
        canvas_->Initialize();
    }
    RestoreFormatColors();
    pvShowFormatPalette();
    mUndo::SaveUndo(current_);
    UpdateUndoCommands();
}

void fMain::pvUpdateSelectionCommands() {
    int x = 0, y = 0, w = 0, h = 0;
    canvas_->GetSelectionInfo(x, y, w, h);
    const bool any = w > 0 && h > 0;
    mnuEdit(EditCut)->setEnabled(any);
    mnuEdit(EditClear)->setEnabled(any);
    toolbarMain_->EnableButton(MainCut, any);
}

void fMain::pvCanvasMouseDown(int button, int, int x, int y, bool inSelection) {
    const int tool = canvas_->Tool();
    if ((tool != ucIconCanvas::ToolSelection && tool != ucIconCanvas::ToolText) || button != 2 || !inSelection)
        return;
    // The text box can only be merged or left.
    const bool selection = tool == ucIconCanvas::ToolSelection;
    for (int i : {int(PopupCut), int(PopupCopy), int(PopupPaste), 5}) mnuFrameSelection(i)->setVisible(selection);
    // Not exec(): the press handler that raised this must return first.
    selectionMenu_->popup(canvas_->Surface()->mapToGlobal(canvas_->ImageToCanvas(x, y)));
}

void fMain::ClipboardChanged() {
    const bool bitmap = ClipboardHasBitmap();
    // A bitmap we did not put there ends the private copy; our own copy's notice is absorbed
    // by the canvas.
    if (bitmap) canvas_->DestroyPrivateClipboard();
    toolbarMain_->EnableButton(MainPaste, bitmap);
    mnuEdit(EditPaste)->setEnabled(bitmap);
    UpdateDepthControls();
}

// ---------------------------------------------------------------------------------------------
// Commands

void fMain::CanvasMenu(int index) {
    QAction* item = mnuCanvas(index);
    if (!item || !item->isEnabled()) return;
    // As a click on the item: the mark changes first.
    if (item->isCheckable()) item->setChecked(!item->isChecked());
    pvCanvasItem(index);
}

void fMain::pvCanvasItem(int index) {
    const bool pointer = canvas_->Tool() != ucIconCanvas::ToolSelection && canvas_->Tool() != ucIconCanvas::ToolText;
    switch (index) {
        case CanvasScreenColor: {
            const int32_t chosen = mDialogColor::ShowColorDialog(this, colorScreen_, false, colorScreen_);
            if (chosen < 0) return;
            SetColorScreen(uint32_t(chosen));
            break;
        }
        case CanvasGrid:
            canvas_->SetShowGrid(mnuCanvas(CanvasGrid)->isChecked());
            pvRepaint(pointer);
            break;
        case CanvasAntialias:
            pvEngine().SetAntialias(mnuCanvas(CanvasAntialias)->isChecked());
            pvRepaint(pointer);
            break;
        default: break;
    }
}

void fMain::SetColorScreen(uint32_t color) {
    colorScreen_ = color;
    list_->SetColorScreen(color);
    if (list_->ListIndex() >= 0) list_->RefreshItem(list_->ListIndex());
    pvEngine().SetColorScreen(color);
    pvShowWells();
    ClearPreview();
    pvRepaint(false);
}

void fMain::MainToolbarClick(int index) {
    switch (index) {
        case MainNew: emit FileCommand(0); break;
        case MainLoad: emit FileCommand(1); break;
        case MainSaveAs: emit FileCommand(4); break;
        case MainUndo: Undo(); break;
        case MainRedo: Redo(); break;
        case MainCut: Cut(); break;
        case MainCopy: Copy(); break;
        case MainPaste: Paste(); break;
        case MainCapture: emit ScreenCaptureCommand(); break;
        default: break;
    }
}

void fMain::pvHistoryStep(bool redo) {
    if (current_ < 0 || current_ >= icon_.Count()) return;
    if (!(redo ? mUndo::RedoFormat(current_) : mUndo::UndoFormat(current_))) return;
    pvSetFormatItemText(current_);
    list_->RefreshItem(current_);
    SelectFormat(current_);
}

void fMain::Undo() { pvHistoryStep(false); }
void fMain::Redo() { pvHistoryStep(true); }
void fMain::Cut() { canvas_->Cut(); }
void fMain::Copy() { canvas_->Copy(); }

void fMain::Paste() {
    // Only a bitmap on the system clipboard pastes, even while a private copy is kept.
    if (!ClipboardHasBitmap()) return;
    canvas_->Paste();
    ChooseTool(ucIconCanvas::ToolSelection);
}

void fMain::Clear() { canvas_->ClearSelection(); }

void fMain::SelectAll() {
    ChooseTool(ucIconCanvas::ToolSelection);
    canvas_->SelectAll();
    ShowToolOptions();
}

// ---------------------------------------------------------------------------------------------
// Preview

QRect fMain::PreviewArea() const { return preview_->rect().adjusted(1, 1, -1, -1); }

void fMain::PaintPreview() {
    if (pvDrawPreviewPicture()) preview_->update();
}

bool fMain::pvDrawPreviewPicture() {
    if (icon_.Count() <= 0 || current_ < 0 || current_ >= icon_.Count()) return false;
    const QRect area = PreviewArea();
    // Centred, halves to the even neighbour; a larger format shows its middle.
    const int x = int(std::nearbyint((area.width() - icon_.Width(current_)) * 0.5));
    const int y = int(std::nearbyint((area.height() - icon_.Height(current_)) * 0.5));
    canvas_->PaintCanvas(previewPicture_, x, y);
    return true;
}

void fMain::ClearPreview() {
    if (previewPicture_.size() != PreviewArea().size())
        previewPicture_ = QImage(PreviewArea().size(), QImage::Format_RGB32);
    previewPicture_.fill(FromColorValue(colorScreen_));
    preview_->update();
}

// ---------------------------------------------------------------------------------------------
// The document

void fMain::SelectFormat(int index) {
    if (index < 0 || index >= icon_.Count()) return;
    current_ = index;
    if (list_->ListIndex() != index) {
        QSignalBlocker block(list_);
        list_->SetListIndex(index);
    }
    UpdateUndoCommands();
    RestoreFormatColors();
    pvShowFormatPalette();
    CheckBlackEntry();
    UpdateDepthControls();
    lblHotSpotV_->setText(QStringLiteral("%1,%2").arg(icon_.HotSpotX(index)).arg(icon_.HotSpotY(index)));
    ClearPreview();
    canvas_->SetIconImageIndex(index);
    canvas_->Initialize();
}

void fMain::NewResource(bool create, bool untitled) {
    if (create) {
        icon_.Destroy();
        if (icon_.ResourceType() == 1) icon_.AddFormat(32, 32, 8, true);
        else if (icon_.ResourceType() == 2) icon_.AddFormat(32, 32, 1, true);
    }
    mUndo::ClearUndo();
    toolbarDrawTools_->EnableButton(ucIconCanvas::ToolHotSpot, icon_.ResourceType() == 2);
    formatPalettes_.assign(size_t(icon_.Count()), FormatPalette{});
    for (int i = 0; i < icon_.Count(); ++i) pvLoadFormatPalette(i);
    pvRefillList();
    current_ = 0;
    pvUpdateFileInfo(untitled);
    mUndo::ResetUndo();
    SelectFormat(0);
}

bool fMain::OpenResource(const QString& path) {
    if (icon_.LoadFromFile(path, true)) {
        info_->SetTextFile(path);
        NewResource(false, false);
        mUndo::SetSaved(true);
        return true;
    }
    QMessageBox::warning(this, windowTitle(), QStringLiteral("Unexpected error opening resource."));
    icon_.SetResourceType(1);
    NewResource(true, true);
    return false;
}

void fMain::pvLoadFormatPalette(int index) {
    FormatPalette& record = formatPalettes_[size_t(index)];
    if (icon_.BPP(index) <= 8) {
        icon_.oXORDIB(index).GetPalette(record.Palette);
    } else {
        cPalette spectrum;
        spectrum.CreateSpectrum();
        record.Palette = spectrum.Bytes(256);
    }
    record.IndexA = -1;
    record.IndexB = -1;
}

void fMain::pvSetFormatItemText(int index) {
    if (index < 0 || index >= list_->ListCount()) return;
    QString depth;
    switch (icon_.BPP(index)) {
        case 1: depth = QStringLiteral("Monochrome"); break;
        case 4: depth = QStringLiteral("16 colors"); break;
        case 8: depth = QStringLiteral("256 colors"); break;
        case 24: depth = QStringLiteral("True color"); break;
        case 32: depth = QStringLiteral("ARGB color"); break;
        default: break;
    }
    list_->SetItemText(index, QStringLiteral("%1x%2 %3").arg(icon_.Width(index)).arg(icon_.Height(index)).arg(depth));
}

void fMain::pvRefillList() {
    QSignalBlocker block(list_);
    list_->Clear();
    for (int i = 0; i < icon_.Count(); ++i) {
        list_->AddItem(QString(), 0);
        pvSetFormatItemText(i);
    }
    list_->SetListIndex(0);
    list_->Refresh();
}

void fMain::pvUpdateFileInfo(bool untitled) {
    if (untitled) info_->SetTextFile(QStringLiteral("[Untitled]"));
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    info_->SetTextInfo1(QStringLiteral("%1 image/s: %2 bytes")
                            .arg(icon_.Count())
                            .arg(locale.toString(qlonglong(icon_.ImagesSize()))));
    info_->Refresh();
}
