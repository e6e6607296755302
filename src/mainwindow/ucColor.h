#pragma once
// A colour well: a sunken box showing one colour at an opacity over a grey and white checker,
// optionally marked as the screen colour. The main window has three: the screen colour and
// colours A and B. By keyboard a well is a Tab stop: Space or Enter is a left click, the Menu
// key or Shift+F10 a right click.
#include <cstdint>

#include <QImage>
#include <QWidget>

class ucColor : public QWidget {
    Q_OBJECT
public:
    static constexpr int SquareSize = 4;
    static constexpr int ScreenPictureSize = 32;

    explicit ucColor(QWidget* parent = nullptr);
    ~ucColor() override;

    // A colour value 0x00BBGGRR; negative values are ignored. Setting it redraws and raises
    // ColorChange.
    int32_t Color() const { return color_; }
    void SetColor(int32_t color);
    // Opacity the colour is shown with; stored only, Refresh shows it.
    uint8_t Alpha() const { return alpha_; }
    void SetAlpha(uint8_t alpha) { alpha_ = alpha; }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    bool PickColorCursor() const { return pickColorCursor_; }
    void SetPickColorCursor(bool pick);
    bool IsColorScreen() const { return isColorScreen_; }
    void SetIsColorScreen(bool screen);

    void Refresh();
    // What a click of button (1 left, 2 right, 4 middle) with shift does.
    void ClickWell(int button, int shift = 0) { emit Click(button, shift); }

    // The two checker colours, as colour values: the colour at alpha over light grey and over
    // white.
    static uint32_t OverGrey(uint32_t color, uint8_t alpha);
    static uint32_t OverWhite(uint32_t color, uint8_t alpha);
    // The mark of the screen colour, 32 x 32 with transparent surroundings.
    static QImage ScreenPicture();

    // What the well shows, as last drawn.
    const QImage& Picture() const { return picture_; }

    QSize sizeHint() const override;

signals:
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt.
    void Click(int button, int shift);
    void ColorChange();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void pvRedraw();

    int32_t color_ = 0;
    uint8_t alpha_ = 255;
    bool pickColorCursor_ = false;
    bool isColorScreen_ = false;
    QImage picture_;
};
