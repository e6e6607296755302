#pragma once
// The frame strip of an animated cursor, below the canvas: a thumbnail per frame (a click makes
// it current), the buttons of the frame commands, the current frame's rate and the sequence of
// steps as text. It only shows and reports; the window asks the document.
#include <vector>

#include <QImage>
#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QSpinBox;
class QToolButton;

class ucFrameStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int StripHeight = 140;
    static constexpr int ThumbSide = 48;

    explicit ucFrameStrip(QWidget* parent = nullptr);

    // The frames' pictures and the current one; no signal is sent.
    void SetFrames(const std::vector<QImage>& pictures, int current);
    // One frame's picture again (after its pixels changed).
    void SetFramePicture(int index, const QImage& picture);
    int FrameCount() const;
    int CurrentFrame() const;
    // A command button: its identifier is the window's menu identifier, its text the caption.
    QToolButton* AddCommand(int id, const QString& caption, const QString& tip);
    QToolButton* Command(int id) const;
    void SetRate(int jiffies);
    int Rate() const;
    void SetSequence(const QString& text);
    QString Sequence() const;
    QListWidget* Frames() const { return frames_; }
    QSpinBox* RateBox() const { return rate_; }
    QLineEdit* SequenceBox() const { return sequence_; }

signals:
    void FrameClicked(int index);
    void CommandClicked(int id);
    void RateEdited(int jiffies);
    void SequenceEdited(const QString& text);

private:
    QListWidget* frames_ = nullptr;
    QWidget* commands_ = nullptr;
    std::vector<std::pair<int, QToolButton*>> buttons_;
    QSpinBox* rate_ = nullptr;
    QLineEdit* sequence_ = nullptr;
};
