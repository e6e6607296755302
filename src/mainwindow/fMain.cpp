#include "fMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include "import/fCapture.h"

#include "canvas/ucIconCanvas.h"
#include "controls/mAccessible.h"
#include "controls/ucSlider.h"
#include "controls/ucToolbar.h"
#include "controls/ucUpDownBox.h"
#include "engine/cIconCanvasEx.h"
#include "mainwindow/mPaletteColors.h"
#include "controls/mToolPictures.h"
#include "image/cDIB.h"
#include "mainwindow/mWindowHelpers.h"
#include "mainwindow/ucColor.h"
#include "mainwindow/ucIconInfo.h"
#include "mainwindow/ucIconList.h"
#include "mainwindow/ucPalettePicker.h"

namespace mWindowHelpers {

bool ClipboardHasBitmap() { return cDIB::ClipboardHasPicture(); }

}  // namespace mWindowHelpers

namespace {

constexpr int PreviewSize = 132;

}  // namespace

fMain::fMain(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("TARNEK"));
    // The icon's seven sizes are drawn once the window is on the screen: it comes up sooner.
    QTimer::singleShot(0, this, [this] { setWindowIcon(mToolPictures::ProgramIcon()); });
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);
    setMinimumSize(MinWidth, MinHeight);
    setMaximumSize(10000, 10000);
    // Files dropped anywhere on the window open (fMainDrop.cpp).
    setAcceptDrops(true);

    client_ = new QWidget(this);
    setCentralWidget(client_);
    client_->installEventFilter(this);

    list_ = new ucIconList(client_);
    list_->SetThumbnailHeight(64);
    list_->resize(132, 200);
    list_->SetIconSource(&Icon());
    list_->setAccessibleName(tr("Formats"));

    preview_ = new QWidget(client_);
    preview_->resize(PreviewSize, PreviewSize);
    preview_->installEventFilter(this);
    mAccessible::SetRole(preview_, QAccessible::Graphic);
    preview_->setAccessibleName(tr("Actual size"));
    previewPicture_ = QImage(PreviewArea().size(), QImage::Format_RGB32);

    auto well = [this](int w, const QString& tip) {
        auto* c = new ucColor(client_);
        c->resize(w, 26);
        c->setToolTip(tip);
        return c;
    };
    colorScreen__ = well(32, tr("Color Screen"));
    colorScreen__->SetPickColorCursor(true);
    colorScreen__->SetIsColorScreen(true);
    colorA_ = well(22, tr("Color A"));
    colorB_ = well(22, tr("Color B"));
    palettePicker_ = new ::ucPalettePicker(client_);
    palettePicker_->setAccessibleName(tr("Palette"));

    alphaPicker_ = new ucSlider(client_);
    alphaPicker_->resize(87, mWindowHelpers::OptionHeight);
    alphaPicker_->setAccessibleName(tr("Alpha"));

    canvas_ = new ucIconCanvas(client_);
    canvas_->SetIconSource(&Icon());
    mAccessible::SetRole(canvas_, QAccessible::Canvas);
    canvas_->setAccessibleName(tr("Canvas"));
    info_ = new ucIconInfo(client_);

    pvBuildToolbars();
    pvBuildFrames();
    pvBuildFileMenu();
    pvBuildEditMenu();
    pvBuildCanvasMenu();
    pvBuildEffectMenu();
    pvBuildFramesMenu();
    pvBuildPaletteMenu();
    pvBuildHelpMenu();

    // Start-up state of the controls this window owns.
    SetColorScreen(colorScreen_);
    canvas_->SetTool(ucIconCanvas::ToolPencil);
    lastDrawingTool_ = ucIconCanvas::ToolPencil;
    alphaPicker_->SetMax(255);
    alphaPicker_->SetValue(255);
    pvEngine().Set().Alpha = 255;
    alphaPicker_->setToolTip(tr("Alpha = 255"));
    pvConnect();
    ShowToolOptions();
    qApp->installEventFilter(this);

    const bool undoReady = document_.Undo().InitUndo();
    Icon().SetResourceType(1);
    NewResource(true, true);
    document_.SetSaved(true);
    // The clipboard watch reports the clipboard as it is now, so Paste starts right.
    ClipboardChanged();
    resize(MinWidth, MinHeight);
    // After the window exists, so the notice has an owner; tests see it through their seam.
    if (!undoReady) QTimer::singleShot(0, this, &fMain::ReportUndoFailure);
}

fMain::~fMain() {
    // The capture dialog is a top-level window of its own (it must stay usable while this window
    // is disabled), so it goes with this one; its window names ours as transient parent, a link
    // that must not outlive either.
    if (fCapture_ && fCapture_->windowHandle()) fCapture_->windowHandle()->setTransientParent(nullptr);
    delete fCapture_;
    document_.Undo().EndUndo();
}

cIconCanvasEx& fMain::pvEngine() { return canvas_->CanvasEx(); }

bool fMain::pvIs32() const {
    return document_.HasCurrentFormat() && Icon().BPP(CurrentFormat()) == 32;
}

void fMain::pvConnect() {
    // A tool chosen by keys on the bar leaves the focus there, for the next arrow.
    connect(toolbarDrawTools_, &ucToolbar::ButtonClick, this,
            [this](int index) { ChooseTool(index, !toolbarDrawTools_->hasFocus()); });
    // A tool chosen by its key on the canvas leaves the focus there, for the arrow keys.
    connect(canvas_, &ucIconCanvas::ToolKey, this, [this](int tool) {
        ChooseTool(tool, false);
        canvas_->setFocus(Qt::OtherFocusReason);
    });
    connect(toolbarPixelMask_, &ucToolbar::ButtonClick, this, [this](int index) {
        pvEngine().Set().PixelMask = index - 1;
        pvRepaint(false);
    });
    connect(toolbarMain_, &ucToolbar::ButtonClick, this, [this](int index) { MainToolbarClick(index); });
    connect(toolbarFormat_, &ucToolbar::ButtonClick, this, [this](int index) {
        if (index == FormatAdd) AddFormat();
        else if (index == FormatRemove) RemoveFormat();
    });
    connect(alphaPicker_, &ucSlider::Change, this, [this](int value) {
        alphaPicker_->setToolTip(mPaletteColors::AlphaToolTip(value));
        wellAlpha_ = value;
        pvEngine().Set().Alpha = uint8_t(value);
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
    connect(canvas_, &ucIconCanvas::MouseMove, this, &fMain::CanvasMouseMove);
    connect(canvas_, &ucIconCanvas::MouseUp, this, &fMain::CanvasMouseUp);
    connect(canvas_, &ucIconCanvas::MouseOut, this, &fMain::CanvasMouseOut);
    connect(canvas_, &ucIconCanvas::IconChange, this, [this] {
        lblHotSpotV_->setText(QStringLiteral("%1,%2")
                                  .arg(Icon().HotSpotX(CurrentFormat()))
                                  .arg(Icon().HotSpotY(CurrentFormat())));
        document_.FormatChanged();
    });
    // What every change of a format is followed by, whoever made it.
    connect(&document_, &cDocument::Changed, this, &fMain::pvShowChange);
    connect(&document_, &cDocument::UndoFailed, this, &fMain::ReportUndoFailure);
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

bool fMain::eventFilter(QObject* watched, QEvent* event) {
    // Keys for this window reach its preview first, whichever of its controls has the focus.
    // A key a control leaves goes on to its parents and passes here again: only its first stop
    // counts.
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool propagated = key == lastKey_.event && key->timestamp() == lastKey_.timestamp &&
                                key->key() == lastKey_.key && lastKey_.target && widget &&
                                widget->isAncestorOf(lastKey_.target);
        if (widget && widget->window() == this && !propagated) {
            lastKey_ = {key, key->timestamp(), key->key(), widget};
            pvPreviewKey(key);
        }
        return false;
    }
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

void fMain::MainToolbarClick(int index) {
    switch (index) {
        case MainNew: FileMenu(FileNew); break;
        case MainLoad: FileMenu(FileOpen); break;
        case MainSaveAs: FileMenu(FileSaveAs); break;
        case MainUndo: Undo(); break;
        case MainRedo: Redo(); break;
        case MainCut: Cut(); break;
        case MainCopy: Copy(); break;
        case MainPaste: Paste(); break;
        case MainCapture: ScreenCapture(); break;
        default: break;
    }
}

QAction* fMain::pvItem(const MenuItems& items, int id) {
    for (const auto& [itemId, action] : items)
        if (itemId == id) return action;
    return nullptr;
}

QMenu* fMain::pvBuildMenu(const QString& title, std::initializer_list<MenuItem> items, MenuItems& actions) {
    QMenu* menu = menuBar()->addMenu(title);
    pvFillMenu(menu, items, actions);
    return menu;
}

void fMain::pvFillMenu(QMenu* menu, std::initializer_list<MenuItem> items, MenuItems& actions) {
    for (const MenuItem& item : items) pvAddMenuItem(menu, item, actions);
}

QAction* fMain::pvAddMenuItem(QMenu* menu, const MenuItem& item, MenuItems& actions) {
    QAction* action = nullptr;
    if (QLatin1String(item.caption) == QLatin1String("-")) {
        action = menu->addSeparator();
    } else {
        action = menu->addAction(tr(item.caption));
        action->setShortcut(item.key);
        action->setShortcutContext(Qt::WindowShortcut);
        if (item.handler) connect(action, &QAction::triggered, this, [this, run = item.handler] { run(*this); });
    }
    if (item.id != 0) actions.emplace_back(item.id, action);
    return action;
}

void fMain::RunMenuItem(QAction* item) {
    UpdateEffectCommands();
    if (item && item->isEnabled() && item->isVisible() && !item->isSeparator()) item->trigger();
}

QMessageBox::StandardButton fMain::pvMessage(const QString& text, QMessageBox::Icon icon,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton) {
    if (message_) return message_(text, icon, buttons, defaultButton);
    QMessageBox box(icon, windowTitle(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), buttons, this);
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

int fMain::pvRunDialog(QDialog& dialog) { return runDialog_ ? runDialog_(dialog) : dialog.exec(); }

void fMain::closeEvent(QCloseEvent* event) {
    // The close box, the File menu's exit, the window manager and a session logout all end here.
    bool cancel = false;
    QuerySaveChanges(cancel);
    if (cancel) event->ignore();
    else event->accept();
}
