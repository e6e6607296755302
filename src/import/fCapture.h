#pragma once
// Screen capture: a fixed, custom or dragged area of the screen copied to the clipboard as a
// 32-bit bitmap. While the area is chosen the owner window is minimised and the screen, as
// it was at the start, is shown full screen with inverted outlines and no pointer; Esc gives
// the capture up.
#include <array>
#include <functional>

#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ucCaptureOverlay;
class ucUpDownBox;

class fCapture : public QDialog {
    Q_OBJECT
public:
    using GrabFunction = std::function<QImage()>;
    using MessageFunction = std::function<void(const QString& text, QMessageBox::Icon icon)>;

    // The owner is disabled by its own code while the dialog is up; it is minimised during a
    // capture and enabled and restored after. The dialog is not its child, so that disabling
    // the owner leaves the dialog usable: the owner deletes it.
    explicit fCapture(QWidget* owner = nullptr);
    ~fCapture() override;

    // Where the screen picture comes from (the primary screen by default) and how messages
    // are shown (message boxes by default).
    void SetGrabFunction(GrabFunction grab) { grab_ = std::move(grab); }
    void SetMessageFunction(MessageFunction message) { message_ = std::move(message); }

    // State, for the owner and the tests.
    bool DragMode() const { return dragMode_; }
    int AreaWidth() const { return width_; }
    int AreaHeight() const { return height_; }
    bool Capturing() const { return capturing_; }
    bool AnchorFixed() const { return anchorFixed_; }
    QPoint Anchor() const { return a_; }
    QPoint Current() const { return c_; }

    // Controls, for the tests.
    QRadioButton* optArea(int index) const { return optArea_[size_t(index)]; }
    ucUpDownBox* ucWidth() const { return ucWidth_; }
    ucUpDownBox* ucHeight() const { return ucHeight_; }
    QLabel* lblWidth() const { return lblWidth_; }
    QLabel* lblHeight() const { return lblHeight_; }
    QPushButton* cmdCapture() const { return cmdCapture_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    ucCaptureOverlay* Overlay() const { return overlay_; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void pvAreaClick(int index);
    void pvCaptureClick();
    void pvCancel();
    void pvCancelCapture();
    void pvMouseDown(int button, QPoint pos);
    void pvMouseUp(int button, QPoint pos);
    void pvDblClick();
    void pvTrackPointer(QPoint pos);
    void pvDrawCross(int x, int y);
    void pvDrawOutline(QPoint from, QPoint to);
    bool pvGrabArea();
    void pvFinish();
    void pvCloseOverlay();
    void pvRestoreOwner();
    void pvMessage(const QString& text, QMessageBox::Icon icon);
    static QImage pvGrabScreen();

    QPointer<QWidget> owner_;
    GrabFunction grab_;
    MessageFunction message_;

    bool dragMode_ = false;
    int width_ = 0;
    int height_ = 0;
    bool capturing_ = false;
    bool pressSeen_ = false;
    bool anchorFixed_ = false;
    bool done_ = false;
    QPoint a_, c_, p_;

    QGroupBox* fraOptions_ = nullptr;
    std::array<QRadioButton*, 6> optArea_{};
    QButtonGroup* areaGroup_ = nullptr;
    QLabel* lblWidth_ = nullptr;
    QLabel* lblHeight_ = nullptr;
    ucUpDownBox* ucWidth_ = nullptr;
    ucUpDownBox* ucHeight_ = nullptr;
    QPushButton* cmdCapture_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    ucCaptureOverlay* overlay_ = nullptr;
};
