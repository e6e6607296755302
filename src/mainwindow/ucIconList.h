#pragma once
// The list of the resource's formats at the left of the main window: one row per format, a
// caption above a thumbnail, scrolled by whole rows with its own bar, the keys and the wheel.
#include <cstdint>
#include <vector>

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

class cIcon;
class QScrollBar;

class ucIconList : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultThumbnailHeight = 72;
    // A row is the thumbnail area plus this much for the caption and the edges.
    static constexpr int RowExtra = 20;
    // Wheel distance of one notch.
    static constexpr int WheelNotch = 120;

    explicit ucIconList(QWidget* parent = nullptr);
    ~ucIconList() override;

    // The resource the thumbnails come from; nothing is redrawn until Refresh.
    void SetIconSource(const cIcon* icon) { icon_ = icon; }

    // Adding does not redraw: a caller filling the list draws once at the end.
    void AddItem(const QString& text, int32_t itemData = 0);
    void Clear();
    void Refresh();
    void RefreshItem(int index);

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    int ListCount() const { return int(items_.size()); }
    int ListIndex() const { return listIndex_; }
    void SetListIndex(int index);
    int TopIndex() const;
    void SetTopIndex(int index);
    int VisibleRows() const { return visibleRows_; }
    bool PerfectRowPad() const { return perfectRowPad_; }
    int FullyVisibleRows() const { return perfectRowPad_ ? visibleRows_ : visibleRows_ - 1; }

    int ThumbnailHeight() const { return thumbnailHeight_; }
    void SetThumbnailHeight(int height);
    int RowHeight() const { return thumbnailHeight_ + RowExtra; }

    // A colour value 0x00BBGGRR; a system colour (0x80000000 | index) is stored as the colour
    // it stands for now.
    uint32_t ColorScreen() const { return colorScreen_; }
    void SetColorScreen(uint32_t color);

    // Indexes outside the items read as empty and are not written.
    QString ItemText(int index) const;
    void SetItemText(int index, const QString& text);
    int32_t ItemData(int index) const;
    void SetItemData(int index, int32_t data);

    // Geometry of the last layout for visible row i; QRect keeps right and bottom inclusive.
    QRect RowRect(int row) const { return pvRect(rows_, row); }
    QRect CaptionRect(int row) const { return pvRect(captions_, row); }
    QRect HighlightRect(int row) const { return pvRect(highlights_, row); }
    QRect ThumbnailRect(int row) const { return pvRect(thumbnails_, row); }
    // Empty when the rows fit exactly.
    QRect PartialRowRect() const { return partialRow_.ToQRect(); }
    QScrollBar* ScrollBar() const { return ucBar_; }
    // An item's caption as its row shows it: whole, or ending in an ellipsis when too wide.
    QString DisplayedCaption(int index) const;
    // What the control shows, as last drawn.
    const QImage& Picture() const { return picture_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void ItemSelect();
    // The Qt key code of every key the list receives, after its own handling.
    void ItemKeyDown(int keyCode);
    // button: 1 left, 2 right, 4 middle; index may lie outside the items.
    void ItemMouseDown(int button, int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Item {
        QString text;
        int32_t data = 0;
    };
    // Left and top inclusive, right and bottom exclusive.
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
        QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    };

    static QRect pvRect(const std::vector<Box>& boxes, int row);
    int pvLineHeight() const;
    int pvLayoutHeight() const;
    void pvCountRows();
    void pvLayout();
    void pvUpdateScrollBar();
    void pvSetRightEdge(int edge);
    void pvBarChange(int value);
    void pvEnsurePicture();
    void pvPaintFace();
    void pvDrawRows();
    void pvDrawItem(int index);
    QColor pvFaceColor() const;

    std::vector<Item> items_;
    const cIcon* icon_ = nullptr;
    int listIndex_ = -1;
    int topCache_ = -1;
    int visibleRows_ = 1;
    bool perfectRowPad_ = true;
    int thumbnailHeight_ = DefaultThumbnailHeight;
    uint32_t colorScreen_ = 0;
    bool clickPending_ = false;
    int wheelRest_ = 0;

    std::vector<Box> rows_;
    std::vector<Box> captions_;
    std::vector<Box> highlights_;
    std::vector<Box> thumbnails_;
    Box partialRow_;

    QScrollBar* ucBar_ = nullptr;
    // Persistent: painting only shows it, so rows stay as last drawn until Refresh.
    QImage picture_;
};
