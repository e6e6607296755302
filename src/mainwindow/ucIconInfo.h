#pragma once
// The status bar at the bottom of the main window: the file (or a hint in its place), the zoom,
// the formats and their size, the pointer position and the colour under it, in sunken panels,
// with a size grip.
#include <QImage>
#include <QPointer>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QFontMetrics;

class ucIconInfo : public QWidget {
    Q_OBJECT
public:
    static constexpr int BarHeight = 18;
    static constexpr int GripWidth = 18;
    // Panels 0 to 3 are the file and TextInfo1 to TextInfo3; the zoom's panel sits between the
    // file's and TextInfo1's.
    static constexpr int PanelCount = 5;
    static constexpr int ZoomPanel = 4;

    explicit ucIconInfo(QWidget* parent = nullptr);
    ~ucIconInfo() override;

    // Setting a text stores it only; Refresh shows it. TextFile keeps the full text, only its
    // display is shortened.
    QString TextFile() const { return textFile_; }
    void SetTextFile(const QString& text) { textFile_ = text; }
    QString TextInfo1() const { return textInfo1_; }
    void SetTextInfo1(const QString& text) { textInfo1_ = text; }
    QString TextInfo2() const { return textInfo2_; }
    void SetTextInfo2(const QString& text) { textInfo2_ = text; }
    QString TextInfo3() const { return textInfo3_; }
    void SetTextInfo3(const QString& text) { textInfo3_ = text; }
    QString TextZoom() const { return textZoom_; }
    void SetTextZoom(const QString& text) { textZoom_ = text; }
    // While not empty, shown in the file's panel in place of the file, which it leaves as it is.
    QString TextHint() const { return textHint_; }
    void SetTextHint(const QString& text) { textHint_ = text; }

    void Refresh();

    // Geometry of the last layout, right and bottom exclusive as QRect keeps them: panels 0 to 3
    // hold the file text and TextInfo1 to TextInfo3, panel ZoomPanel the zoom.
    QRect BarRect() const { return bar_; }
    QRect GripRect() const { return grip_; }
    QRect PanelRect(int index) const;
    QRect TextRect(int index) const;
    // The text as panel index shows it: the file text compacted, the others with an ellipsis
    // at the end when they are too wide for their panel.
    QString DisplayedText(int index) const;

    // A path made to fit in width pixels: the middle of its folder part gives way to "...",
    // keeping the start and the last name; a name that alone is too wide keeps its start. Text
    // after a NUL character is dropped. The result never exceeds the width (it is empty when
    // not even "..." fits).
    static QString CompactPath(const QString& path, const QFontMetrics& metrics, int width);

    // Width of panel 1 to 3: its design width, or more when the font needs it to show its
    // usual read-outs whole.
    static int PanelWidth(int index, const QFontMetrics& metrics);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The texts set so far are shown now (after Refresh).
    void Shown();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* pvHost() const;
    void pvWatchHost();
    void pvLayout();
    void pvRedraw();
    QString pvCompactPath() const;
    void pvUpdatePointer(const QPoint& position);

    QString textFile_;
    QString textInfo1_;
    QString textInfo2_;
    QString textInfo3_;
    QString textZoom_;
    QString textHint_;

    QRect bar_;
    QRect grip_;
    QRect panels_[PanelCount];
    // What the bar shows: drawn by the layout and by Refresh, so that a text set without Refresh
    // stays unseen even when the window is repainted.
    QImage picture_;

    QPointer<QWidget> host_;
    // Resizing by hand, where the platform cannot resize the window itself.
    bool dragging_ = false;
    QPointF dragStart_;
    QSize dragStartSize_;
};
