#pragma once
// A plain window that lists the formats of one resource with their thumbnails. It stands in
// for the main window until that is built.
#include <QWidget>

#include "image/cIcon.h"

class QListWidget;
class QLabel;

class fViewer : public QWidget {
    Q_OBJECT
public:
    explicit fViewer(QWidget* parent = nullptr);
    // Opens a file; on failure shows the error and starts a new icon.
    void OpenFile(const QString& fileName);
    void NewIcon();
    cIcon& Icon() { return icon_; }

private:
    void Refill();

    cIcon icon_;
    QListWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
};
