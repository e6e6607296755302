#include "fViewer.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

fViewer::fViewer(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("TARNEK"));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setIconSize(QSize(64, 64));
    status_ = new QLabel(this);
    layout->addWidget(list_);
    layout->addWidget(status_);
    resize(420, 480);
}

void fViewer::NewIcon() {
    icon_.Destroy();
    icon_.SetResourceType(1);
    icon_.AddFormat(32, 32, 8, true);
    status_->setText(QStringLiteral("Untitled"));
    Refill();
}

void fViewer::OpenFile(const QString& fileName) {
    if (!icon_.LoadFromFile(fileName, true)) {
        QMessageBox::critical(this, QStringLiteral("TARNEK"),
                              QStringLiteral("Unexpected error opening resource."));
        NewIcon();
        return;
    }
    status_->setText(fileName);
    Refill();
}

void fViewer::Refill() {
    list_->clear();
    for (int i = 0; i < icon_.Count(); ++i) {
        // Thumbnail over a light checker-free grey, as the format list will show it.
        QImage thumb(64, 64, QImage::Format_RGB32);
        thumb.fill(QColor(0xF0, 0xF0, 0xF0));
        icon_.DrawIconFit(i, thumb, 0, 0, true, 64, 64);
        const QString caption = QStringLiteral("%1 x %2, %3 bpp")
                                    .arg(icon_.Width(i))
                                    .arg(icon_.Height(i))
                                    .arg(icon_.BPP(i));
        list_->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(thumb)), caption));
    }
}
