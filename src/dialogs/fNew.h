#pragma once
// The new-resource dialog: an icon or a cursor. Hidden, not destroyed, between uses, so it
// offers the last choice again.
#include <QDialog>

class QRadioButton;
class QPushButton;

class fNew : public QDialog {
    Q_OBJECT
public:
    explicit fNew(QWidget* owner = nullptr);

    // True after Cancel, Esc or the close box.
    bool Cancel() const { return result() != QDialog::Accepted; }
    // 1 icon, 2 cursor.
    int ResourceType() const;

    QRadioButton* optIcon() const { return optIcon_; }
    QRadioButton* optCursor() const { return optCursor_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

private:
    QRadioButton* optIcon_ = nullptr;
    QRadioButton* optCursor_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
