#include "fViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "canvas/ucIconCanvas.h"
#include "engine/mUndo.h"
#include "image/cPalette.h"

fViewer::fViewer(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("TARNEK"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    list_ = new QListWidget(this);
    list_->setIconSize(QSize(48, 48));
    list_->setFixedWidth(200);
    left->addWidget(list_);
    tools_ = new QComboBox(this);
    const char* const names[] = {"Selection frame", "Pencil", "Straight line", "Brush", "Eraser",
                                 "Shape", "Flood fill", "Text", "Color selector", "Set hot spot"};
    for (const char* n : names) tools_->addItem(QString::fromLatin1(n));
    left->addWidget(tools_);
    auto* grid = new QCheckBox(QStringLiteral("Grid"), this);
    left->addWidget(grid);
    auto addButton = [&](const char* caption, auto slot) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        connect(b, &QPushButton::clicked, this, slot);
        left->addWidget(b);
    };
    addButton("Undo", [this] { Undo(false); });
    addButton("Redo", [this] { Undo(true); });
    addButton("Copy", [this] { canvas_->Copy(); });
    addButton("Paste", [this] { canvas_->Paste(); tools_->setCurrentIndex(0); });
    addButton("Merge", [this] { canvas_->MergeSelection(); });
    addButton("Rotate left", [this] {
        if (!canvas_->RotateLeft())
            QMessageBox::warning(this, QStringLiteral("TARNEK"),
                                 QStringLiteral("A format of the turned size exists already."));
    });
    addButton("Flip horizontally", [this] { canvas_->FlipHorizontaly(); });
    status_ = new QLabel(this);
    left->addWidget(status_);
    layout->addLayout(left);
    canvas_ = new ucIconCanvas(this);
    canvas_->SetIconSource(&icon_);
    canvas_->CanvasEx().SetColorScreen(16435350);
    canvas_->CanvasEx().SetShapeLineWidth(1);
    canvas_->CanvasEx().SetColorLngA(0x0000FF);
    canvas_->SetTool(ucIconCanvas::ToolPencil);
    tools_->setCurrentIndex(1);
    layout->addWidget(canvas_, 1);

    connect(tools_, &QComboBox::currentIndexChanged, this, [this](int i) {
        canvas_->SetTool(i + 1);
        if (i + 1 == ucIconCanvas::ToolColorSelector)
            canvas_->Refresh();
        else
            canvas_->Initialize();
    });
    connect(grid, &QCheckBox::toggled, this, [this](bool on) {
        canvas_->SetShowGrid(on);
        canvas_->Refresh();
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != current_) SelectFormat(row);
    });
    connect(canvas_, &ucIconCanvas::IconChange, this, [this] {
        RefreshRow(current_);
        if (!mUndo::SaveUndo(current_))
            status_->setText(QStringLiteral("The undo snapshot could not be written."));
    });
    connect(canvas_, &ucIconCanvas::MouseMove, this, [this](int, int, int x, int y, bool) {
        status_->setText(QStringLiteral("%1, %2").arg(x).arg(y));
    });
    mUndo::SetSources(&icon_, &palettes_);
    mUndo::InitUndo();
    resize(900, 620);
}

fViewer::~fViewer() {
    mUndo::EndUndo();
    mUndo::SetSources(nullptr, nullptr);
}

void fViewer::NewIcon() {
    icon_.Destroy();
    icon_.SetResourceType(1);
    icon_.AddFormat(32, 32, 8, true);
    status_->setText(QStringLiteral("Untitled"));
    NewResource();
}

void fViewer::OpenFile(const QString& fileName) {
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
    mUndo::ClearUndo();
    mUndo::ResetUndo();
    mUndo::SetSaved(true);
    current_ = -1;
    Refill();
    SelectFormat(0);
}

void fViewer::SelectFormat(int index) {
    current_ = index;
    canvas_->SetIconImageIndex(index);
    canvas_->Initialize();
    if (list_->currentRow() != index) list_->setCurrentRow(index);
}

void fViewer::Undo(bool redo) {
    if (!(redo ? mUndo::RedoFormat(current_) : mUndo::UndoFormat(current_))) return;
    RefreshRow(current_);
    SelectFormat(current_);
}

void fViewer::RefreshRow(int i) {
    QListWidgetItem* item = list_->item(i);
    if (!item) return;
    QImage thumb(48, 48, QImage::Format_RGB32);
    thumb.fill(QColor(0xF0, 0xF0, 0xF0));
    icon_.DrawIconFit(i, thumb, 0, 0, true, 48, 48);
    item->setIcon(QIcon(QPixmap::fromImage(thumb)));
    item->setText(QStringLiteral("%1 x %2, %3 bpp").arg(icon_.Width(i)).arg(icon_.Height(i)).arg(icon_.BPP(i)));
}

void fViewer::Refill() {
    QSignalBlocker block(list_);
    list_->clear();
    for (int i = 0; i < icon_.Count(); ++i) {
        list_->addItem(new QListWidgetItem);
        RefreshRow(i);
    }
}
