/*
 * Edits one icon resource: a list of its formats with thumbnails, a tool chooser, a text box, a
 * grid toggle and buttons on the left, and the canvas on the right, with the list and the canvas
 * both reading the window's own icon_. The window tracks the shown format in current_ and keeps
 * the Edit menu's Undo, Redo, Cut, Clear and Paste items enabled to match the undo state, the
 * canvas selection and the system clipboard. Opening or starting an icon goes through NewResource,
 * which rebuilds the per-format palettes, resets the undo history, refills the list and selects
 * format 0. Each canvas edit refreshes that format's row and writes an undo snapshot, and Undo or
 * Redo restores one and reloads the format into the canvas.
 */
#include "fViewer.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

#include "canvas/ucIconCanvas.h"
#include "engine/mUndo.h"
#include "mainwindow/ucIconList.h"
#include "image/cPalette.h"

namespace {

// False when there is no clipboard or no MIME data; true only when the data carries an image.
bool ClipboardHasBitmap() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasImage();
}

}  // namespace

fViewer::fViewer(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("TARNEK"));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QHBoxLayout(central);
    auto* left = new QVBoxLayout;
    list_ = new ucIconList(central);
    list_->SetThumbnailHeight(64);
    list_->setFixedWidth(132);
    // The same icon_ is given to the canvas further down, so the list and the canvas always show
    // one resource.
    list_->SetIconSource(&icon_);
    list_->SetColorScreen(16435350);
    left->addWidget(list_);
    tools_ = new QComboBox(central);
    // The order must match the canvas tool numbers: combo index i is tool i + 1, as the index
    // handler and ShowToolOptions assume.
    const char* const names[] = {"Selection frame", "Pencil", "Straight line", "Brush", "Eraser",
                                 "Shape", "Flood fill", "Text", "Color selector", "Set hot spot"};
    for (const char* n : names) tools_->addItem(QString::fromLatin1(n));
    left->addWidget(tools_);
    text_ = new QLineEdit(central);
    // Hidden until the Text tool is chosen; ShowToolOptions toggles it.
    text_->setMaxLength(25);
    text_->hide();
    left->addWidget(text_);
    auto* grid = new QCheckBox(QStringLiteral("Grid"), central);
    left->addWidget(grid);
    // Each button is parented to central and connected with this as context, so the connection
    // ends with the window.
    auto addButton = [&](const char* caption, auto slot) {
        auto* b = new QPushButton(QString::fromLatin1(caption), central);
        connect(b, &QPushButton::clicked, this, slot);
        left->addWidget(b);
    };
    // canvas_ is only created further down, but these lambdas read it when clicked, after the
    // constructor has finished.
    addButton("Merge", [this] { canvas_->MergeSelection(); });
    addButton("Rotate left", [this] {
        if (!canvas_->RotateLeft())
            QMessageBox::warning(this, QStringLiteral("TARNEK"),
                                 QStringLiteral("A format of the turned size exists already."));
    });
    addButton("Flip horizontally", [this] { canvas_->FlipHorizontaly(); });
    status_ = new QLabel(central);
    left->addWidget(status_);
    layout->addLayout(left);
    canvas_ = new ucIconCanvas(central);
    canvas_->SetIconSource(&icon_);
    canvas_->CanvasEx().SetColorScreen(16435350);
    canvas_->CanvasEx().SetShapeLineWidth(1);
    canvas_->CanvasEx().SetColorLngA(0x0000FF);
    // The combo index is set before its currentIndexChanged connection exists, so this does not
    // call ChooseTool.
    canvas_->SetTool(ucIconCanvas::ToolPencil);
    tools_->setCurrentIndex(1);
    layout->addWidget(canvas_, 1);
    // Must run before anything calls mnuEdit, which answers null until editItems_ is filled.
    BuildMenus();

    connect(tools_, &QComboBox::currentIndexChanged, this, [this](int i) { ChooseTool(i + 1); });
    connect(text_, &QLineEdit::textChanged, this, [this](const QString& t) {
        canvas_->CanvasEx().SetText(t);
        canvas_->Refresh();
    });
    connect(grid, &QCheckBox::toggled, this, [this](bool on) {
        canvas_->SetShowGrid(on);
        canvas_->Refresh();
    });
    // A click on the selected row, or below the last one, loads the current format again.
    connect(list_, &ucIconList::ItemSelect, this, [this] {
        // An index of -1 (no row) is ignored.
        if (list_->ListIndex() >= 0) SelectFormat(list_->ListIndex());
    });
    // The row is redrawn and the snapshot written before the Undo and Redo items are updated, so
    // they reflect the new snapshot.
    connect(canvas_, &ucIconCanvas::IconChange, this, [this] {
        RefreshRow(current_);
        if (!mUndo::SaveUndo(current_))
            status_->setText(QStringLiteral("The undo snapshot could not be written."));
        UpdateUndoCommands();
    });
    connect(canvas_, &ucIconCanvas::SelectionChange, this, &fViewer::UpdateSelectionCommands);
    connect(canvas_, &ucIconCanvas::MouseDown, this, &fViewer::OnCanvasMouseDown);
    connect(canvas_, &ucIconCanvas::MouseMove, this, [this](int, int, int x, int y, bool) {
        status_->setText(QStringLiteral("%1, %2").arg(x).arg(y));
    });
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &fViewer::ClipboardChanged);
    // The sources are set before InitUndo so the undo module starts with this window's icon and
    // palettes.
    mUndo::SetSources(&icon_, &palettes_);
    mUndo::InitUndo();
    // Joining the watch reports the clipboard as it is now, so Paste starts right.
    ClipboardChanged();
    resize(900, 620);
}

// Undo is ended before the sources are detached, the reverse of the constructor's order.
fViewer::~fViewer() {
    mUndo::EndUndo();
    mUndo::SetSources(nullptr, nullptr);
}

void fViewer::BuildMenus() {
    editMenu_ = menuBar()->addMenu(QStringLiteral("编辑"));
    // A null slot marks a separator.
    struct Item { const char* caption; QKeySequence key; void (fViewer::*slot)(); };
    // The position of each entry is the index that EditItem names, so adding or moving an entry
    // means changing that enum too.
    const Item items[] = {
        {"撤销", QKeySequence(Qt::CTRL | Qt::Key_Z), &fViewer::EditUndo},
        {"恢复", QKeySequence(Qt::CTRL | Qt::Key_Y), &fViewer::EditRedo},
        {"-", {}, nullptr},
        {"剪切", QKeySequence(Qt::CTRL | Qt::Key_X), &fViewer::EditCut},
        {"复制", QKeySequence(Qt::CTRL | Qt::Key_C), &fViewer::EditCopy},
        {"粘贴", QKeySequence(Qt::CTRL | Qt::Key_V), &fViewer::EditPaste},
        {"清除", QKeySequence(Qt::Key_Delete), &fViewer::EditClear},
        {"-", {}, nullptr},
        {"全选", QKeySequence(Qt::CTRL | Qt::Key_A), &fViewer::EditSelectAll},
    };
    for (const Item& item : items) {
        if (!item.slot) {
            // Separators are stored as well, so a vector index equals the action's position in the
            // menu.
            editItems_.push_back(editMenu_->addSeparator());
            continue;
        }
        QAction* action = editMenu_->addAction(QString::fromUtf8(item.caption));
        action->setShortcut(item.key);
        // The shortcuts belong to the whole window, whatever child has the focus.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, item.slot);
        editItems_.push_back(action);
    }

    // Never in the menu bar: it pops up over a selection or text box.
    selectionMenu_ = new QMenu(QStringLiteral("选区"), this);
    QAction* merge = selectionMenu_->addAction(QStringLiteral("合并"));
    connect(merge, &QAction::triggered, this, [this] { canvas_->MergeSelection(); });
    selectionMenu_->setDefaultAction(merge);
    selectionItems_.push_back(merge);
    // Separators are kept here too, so positions match SelectionItem.
    selectionItems_.push_back(selectionMenu_->addSeparator());
    selectionItems_.push_back(selectionMenu_->addAction(QStringLiteral("剪切"), this, &fViewer::EditCut));
    selectionItems_.push_back(selectionMenu_->addAction(QStringLiteral("复制"), this, &fViewer::EditCopy));
    selectionItems_.push_back(selectionMenu_->addAction(QStringLiteral("粘贴"), this, &fViewer::EditPaste));
    selectionItems_.push_back(selectionMenu_->addSeparator());
    selectionItems_.push_back(selectionMenu_->addAction(QStringLiteral("取消")));
}

// Out-of-range indexes answer null; the calls in this file pass only EditItem values.
QAction* fViewer::mnuEdit(int index) const {
    return index >= 0 && size_t(index) < editItems_.size() ? editItems_[size_t(index)] : nullptr;
}

QAction* fViewer::mnuFrameSelection(int index) const {
    return index >= 0 && size_t(index) < selectionItems_.size() ? selectionItems_[size_t(index)] : nullptr;
}

void fViewer::NewIcon() {
    icon_.Destroy();
    icon_.SetResourceType(1);
    icon_.AddFormat(32, 32, 8, true);
    status_->setText(QStringLiteral("Untitled"));
    NewResource();
}

void fViewer::OpenFile(const QString& fileName) {
    // On failure the window falls back to a new icon rather than keeping a half-loaded one.
    if (!icon_.LoadFromFile(fileName, true)) {
        QMessageBox::critical(this, QStringLiteral("TARNEK"),
                              QStringLiteral("Unexpected error opening resource."));
        NewIcon();
        return;
    }
    status_->setText(fileName);
    NewResource();
}

void fViewer::NewResource() {
    // One palette per format: formats of 8 bits or fewer take the image's own palette, deeper ones
    // a spectrum, so a 24-bit format gets spectrum.Bytes(256).
    palettes_.assign(size_t(icon_.Count()), FormatPalette{});
    for (int i = 0; i < icon_.Count(); ++i) {
        if (icon_.BPP(i) <= 8) {
            icon_.oXORDIB(i).GetPalette(palettes_[size_t(i)].Palette);
        } else {
            cPalette spectrum;
            spectrum.CreateSpectrum();
            palettes_[size_t(i)].Palette = spectrum.Bytes(256);
        }
    }
    // A freshly opened or created resource starts with an empty history and counts as saved.
    mUndo::ClearUndo();
    mUndo::ResetUndo();
    mUndo::SetSaved(true);
    current_ = -1;
    Refill();
    SelectFormat(0);
}

// Loads the format into the canvas, then moves the list row with its signals blocked so ItemSelect
// does not call back here.
void fViewer::SelectFormat(int index) {
    current_ = index;
    canvas_->SetIconImageIndex(index);
    canvas_->Initialize();
    if (list_->ListIndex() != index) {
        QSignalBlocker block(list_);
        list_->SetListIndex(index);
    }
    UpdateUndoCommands();
}

void fViewer::ChooseTool(int tool) {
    // Numbers outside the Selection to Hot spot range are ignored.
    if (tool < ucIconCanvas::ToolSelection || tool > ucIconCanvas::ToolHotSpot) return;
    if (tool != canvas_->Tool()) {
        canvas_->SetTool(tool);
        // The color selector only repaints; any other new tool re-initialises the canvas.
        if (tool == ucIconCanvas::ToolColorSelector)
            canvas_->Refresh();
        else
            canvas_->Initialize();
    }
    // lastDrawingTool_ keeps the last tool that draws, so picking a color or a hot spot does not
    // replace it.
    if (tool != ucIconCanvas::ToolColorSelector && tool != ucIconCanvas::ToolHotSpot)
        lastDrawingTool_ = tool;
    ShowToolOptions();
}

void fViewer::ShowToolOptions() {
    const int tool = canvas_->Tool();
    // The combo is synced with signals blocked, so this does not re-enter ChooseTool through its
    // index handler.
    if (tools_->currentIndex() != tool - 1) {
        QSignalBlocker block(tools_);
        tools_->setCurrentIndex(tool - 1);
    }
    text_->setVisible(tool == ucIconCanvas::ToolText);
    // Focus is taken only while the window is shown.
    if (tool == ucIconCanvas::ToolText && isVisible()) text_->setFocus();
}

void fViewer::Undo(bool redo) {
    if (current_ < 0) return;
    // Without a current format, or when the undo module refuses, nothing changes; otherwise the
    // row is redrawn and SelectFormat reloads the canvas and the menu items.
    if (!(redo ? mUndo::RedoFormat(current_) : mUndo::UndoFormat(current_))) return;
    RefreshRow(current_);
    SelectFormat(current_);
}

void fViewer::EditUndo() { Undo(false); }
void fViewer::EditRedo() { Undo(true); }
void fViewer::EditCut() { canvas_->Cut(); }
void fViewer::EditCopy() { canvas_->Copy(); }

void fViewer::EditPaste() {
    // Only a bitmap on the system clipboard pastes, even while a private copy is kept.
    if (!ClipboardHasBitmap()) return;
    canvas_->Paste();
    ChooseTool(ucIconCanvas::ToolSelection);
}

void fViewer::EditClear() { canvas_->ClearSelection(); }

void fViewer::EditSelectAll() {
    ChooseTool(ucIconCanvas::ToolSelection);
    canvas_->SelectAll();
    ShowToolOptions();
}

void fViewer::UpdateUndoCommands() {
    const bool known = current_ >= 0;
    // Both items are disabled while no format is current.
    mnuEdit(ItemUndo)->setEnabled(known && mUndo::CanUndo(current_));
    mnuEdit(ItemRedo)->setEnabled(known && mUndo::CanRedo(current_));
}

void fViewer::UpdateSelectionCommands() {
    int x = 0, y = 0, w = 0, h = 0;
    canvas_->GetSelectionInfo(x, y, w, h);
    // A selection counts only with both sides positive; one of zero width disables Cut and Clear.
    const bool any = w > 0 && h > 0;
    mnuEdit(ItemCut)->setEnabled(any);
    mnuEdit(ItemClear)->setEnabled(any);
}

void fViewer::ClipboardChanged() {
    const bool bitmap = ClipboardHasBitmap();
    // A bitmap we did not put there ends the private copy; our own copy's notice is absorbed
    // by the canvas.
    if (bitmap) canvas_->DestroyPrivateClipboard();
    mnuEdit(ItemPaste)->setEnabled(bitmap);
}

void fViewer::OnCanvasMouseDown(int button, int, int x, int y, bool inSelection) {
    const int tool = canvas_->Tool();
    // The pop-up appears only for button 2 pressed inside the selection while the Selection or
    // Text tool is active.
    if ((tool != ucIconCanvas::ToolSelection && tool != ucIconCanvas::ToolText) || button != 2 || !inSelection)
        return;
    const bool selection = tool == ucIconCanvas::ToolSelection;
    // With the Text tool, Cut, Copy, Paste and the separator at 5 are hidden, leaving Merge, the
    // first separator and Cancel.
    for (int i : {int(PopupCut), int(PopupCopy), int(PopupPaste), 5})
        mnuFrameSelection(i)->setVisible(selection);
    // Not exec(): the press handler that raised this must return first.
    QWidget* surface = canvas_->Surface();
    // Image coordinates are turned into surface coordinates, then into screen coordinates for the
    // pop-up.
    selectionMenu_->popup(surface->mapToGlobal(canvas_->ImageToCanvas(x, y)));
}

void fViewer::RefreshRow(int i) {
    // Indexes outside the list are ignored.
    if (i < 0 || i >= list_->ListCount()) return;
    static const char* const depths[] = {"Monochrome", "16 colors", "256 colors", "True color",
                                         "ARGB color"};
    const int bpp = icon_.BPP(i);
    // Depths 1, 4, 8 and 24 have their own names; any other depth reads as ARGB, so a 16x16 format
    // of 32 bits shows "16x16 ARGB color".
    const int depth = bpp == 1 ? 0 : bpp == 4 ? 1 : bpp == 8 ? 2 : bpp == 24 ? 3 : 4;
    list_->SetItemText(i, QStringLiteral("%1x%2 %3")
                              .arg(icon_.Width(i))
                              .arg(icon_.Height(i))
                              .arg(QString::fromLatin1(depths[depth])));
    list_->RefreshItem(i);
}

void fViewer::Refill() {
    // Signals are blocked so clearing and adding rows raises no ItemSelect; each row is added
    // empty and labelled by RefreshRow.
    QSignalBlocker block(list_);
    list_->Clear();
    for (int i = 0; i < icon_.Count(); ++i) {
        list_->AddItem(QString(), 0);
        RefreshRow(i);
    }
    list_->Refresh();
}
