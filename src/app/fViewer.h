#pragma once
// A plain window around the canvas: the formats of one resource with their thumbnails, a tool
// and a few commands. It stands in for the main window until that is built.
#include <vector>

#include <QWidget>

#include "engine/FormatPalette.h"
#include "image/cIcon.h"

class QListWidget;
class QLabel;
class QComboBox;
class ucIconCanvas;

class fViewer : public QWidget {
    Q_OBJECT
public:
    explicit fViewer(QWidget* parent = nullptr);
    ~fViewer() override;
    // Opens a file; on failure shows the error and starts a new icon.
    void OpenFile(const QString& fileName);
    void NewIcon();
    cIcon& Icon() { return icon_; }
    ucIconCanvas* Canvas() { return canvas_; }

private:
    void NewResource();
    void Refill();
    void SelectFormat(int index);
    void RefreshRow(int index);
    void Undo(bool redo);

    cIcon icon_;
    std::vector<FormatPalette> palettes_;
    QListWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
    QComboBox* tools_ = nullptr;
    ucIconCanvas* canvas_ = nullptr;
    int current_ = 0;
};
