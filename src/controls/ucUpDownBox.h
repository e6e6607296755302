#pragma once
// A whole-number text box with a spin button and bounds. Only digits and "-" can be typed;
// the Up and Down keys step like the spin button; text that is no number or out of bounds
// is replaced at once.
#include <QColor>
#include <QFont>
#include <QFrame>

class QLineEdit;
class QScrollBar;

class ucUpDownBox : public QFrame {
    Q_OBJECT
public:
    explicit ucUpDownBox(QWidget* parent = nullptr);

    int Min() const { return min_; }
    void SetMin(int min);
    int Max() const { return max_; }
    void SetMax(int max);
    int Value() const;
    void SetValue(int value);
    QString Text() const;

    // 0 left, 1 right, 2 centred.
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& color);
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& color);
    // 0 none, 1 fixed single.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    QFont Font() const { return font(); }
    void SetFont(const QFont& font);

    // Parts, for the window and the tests.
    QLineEdit* TextBox() const { return text_; }
    QScrollBar* SpinButton() const { return spin_; }

signals:
    void Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void pvTextChanged(const QString& text);
    void pvSpin(int position);
    void pvKeepInside();
    void pvStep(int delta);
    void pvWrite(long long value, bool caretAtEnd);
    void pvApplyColors();
    void pvLayout();
    int pvSpinWidth() const;

    QLineEdit* text_;
    QScrollBar* spin_;
    int min_ = 0;
    int max_ = 100;
    int alignment_ = 0;
    int borderStyle_ = 1;
    QColor backColor_;
    QColor foreColor_;
};
