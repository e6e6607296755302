#pragma once
// The grid of the current format's palette entries below the colour wells: 8 columns by 32 rows
// of cells, the left button picks colour A, the right colour B, a double click edits an entry.
// A blinking frame marks one entry.
#include <cstdint>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

class QTimer;

class ucPalettePicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int Columns = 8;
    static constexpr int Rows = 32;
    static constexpr int CellCount = Columns * Rows;
    static constexpr int CellWidth = 11;
    static constexpr int MinCellHeight = 5;
    static constexpr int BlinkInterval = 500;  // ms

    explicit ucPalettePicker(QWidget* parent = nullptr);
    ~ucPalettePicker() override;

    // Entries of blue, green, red, 0; a trailing partial entry is ignored.
    void SetPalette(const std::vector<uint8_t>& bytes);
    void GetPalette(std::vector<uint8_t>& bytes) const { bytes = palette_; }
    int EntryCount() const { return int(palette_.size() / 4); }

    // Frames the cell of entry index (shown or hidden); the frame starts white. An index
    // outside the cells hides it.
    void SetCursor(int index, bool show);
    bool CursorVisible() const { return cursorVisible_; }
    int CursorIndex() const { return cursorIndex_; }
    // Where the frame is drawn, left/top inclusive as QRect keeps it; empty when hidden.
    QRect CursorRect() const;
    // 0xFFFFFF or 0 as a colour value.
    uint32_t CursorColor() const { return cursorColor_; }

    void Refresh();

    // Client height / 32, fraction dropped, at least MinCellHeight.
    int CellHeight() const;
    // Cell of entry index (0 .. 255); null outside.
    QRect CellRect(int index) const;
    // Entry index under a client point, or -1 when the point is outside the grid or on a cell
    // beyond the palette.
    int HitTest(const QPoint& point) const;
    // What the control shows, as last drawn (the cursor frame is drawn over it when painting).
    const QImage& Picture() const { return picture_; }

    // Picks entry index as a release of button (1 left: colour A, 2 right: colour B) on its
    // cell does; false for an entry the palette does not have.
    bool PickEntry(int index, int button);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void ColorASelected(uint8_t red, uint8_t green, uint8_t blue, uint8_t index);
    void ColorBSelected(uint8_t red, uint8_t green, uint8_t blue, uint8_t index);
    void ColorOver(uint8_t red, uint8_t green, uint8_t blue, uint8_t index);
    // button: 1 left, 2 right.
    void ColorDblClick(int button, uint8_t red, uint8_t green, uint8_t blue, uint8_t index);
    void ColorOut();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // By keyboard: the arrows move the frame, Enter or Space pick colour A, with Shift colour B.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void pvBlink();
    void pvRemember(int index);
    void pvRedraw();
    void pvPointerOut();
    void pvKeyTo(int index);

    std::vector<uint8_t> palette_;

    int cursorIndex_ = 0;
    bool cursorVisible_ = false;
    uint32_t cursorColor_ = 0xFFFFFF;
    QTimer* blink_ = nullptr;

    int lastIndex_ = -1;
    uint8_t lastRed_ = 0, lastGreen_ = 0, lastBlue_ = 0;
    int lastButton_ = 0;
    // ColorOut is raised once per exit, however many moves arrive outside while a button is held.
    bool pointerOut_ = true;

    QImage picture_;
};
