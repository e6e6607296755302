#pragma once
// The about box: the program's name and picture, its version and its licence, and an OK
// button. Nothing in it leaves the program (no links).
#include <QDialog>

class QLabel;
class QPushButton;

class fAbout : public QDialog {
    Q_OBJECT
public:
    static const char* const Version;
    static const char* const Licence;

    explicit fAbout(QWidget* owner = nullptr);

    QLabel* lblProgram() const { return lblProgram_; }
    QLabel* lblVersion() const { return lblVersion_; }
    QLabel* lblLicence() const { return lblLicence_; }
    QPushButton* cmdOk() const { return cmdOk_; }

private:
    QLabel* lblProgram_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* lblLicence_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
};
