// The parts of the surface that meet Qt: drawing onto QImages, the clipboard, decoded pictures.
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QString>

#include <algorithm>
#include <cstring>

#include "SurfaceView.h"
#include "cDIB.h"
#include "mGDIp.h"

namespace {

// Format_RGB32 and Format_ARGB32 rows hold blue, green, red, alpha like a 32-bit surface.
SurfaceView ViewOf(QImage& image) {
    SurfaceView v;
    if (image.isNull()) return v;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) return v;
    v.top = image.bits();
    v.stride = image.bytesPerLine();
    v.width = image.width();
    v.height = image.height();
    v.bpp = 32;
    v.forceOpaque = image.format() == QImage::Format_RGB32;
    return v;
}

const QString PngType = QStringLiteral("image/png");

// A picture another program offers as PNG keeps its alpha; the platform's bitmap may not carry
// one (a 32-bit BMP's fourth byte reads as opaque). Sizes are checked before decoding.
QImage ClipboardPicture(const QClipboard& clipboard) {
    const QMimeData* data = clipboard.mimeData();
    if (data && data->hasFormat(PngType)) {
        QByteArray bytes = data->data(PngType);
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "png");
        const QSize size = reader.size();
        if (size.isValid() && size.width() <= cDIB::MaxSide && size.height() <= cDIB::MaxSide) {
            const QImage image = reader.read();
            if (!image.isNull()) return image;
        }
    }
    return clipboard.image();
}

}  // namespace

bool cDIB::LoadBlt(const QImage& source, int x, int y, int width, int height) {
    if (!hDIB() || source.isNull()) return false;
    cDIB tmp;
    if (tmp.CreateFromImage(source, true) == 0) return false;
    return LoadBlt(tmp, x, y, width, height);
}

bool cDIB::Stretch(QImage& target, int x, int y, int width, int height, int srcX, int srcY,
                   int srcWidth, int srcHeight, RasterOp op) const {
    return raster::StretchInto(*this, ViewOf(target), x, y, width, height, srcX, srcY, srcWidth,
                       srcHeight, op);
}

bool cDIB::Paint(QImage& target, int x, int y, RasterOp op) const {
    return Stretch(target, x, y, width_, height_, 0, 0, width_, height_, op);
}

bool cDIB::Stretch32(QImage& target, int x, int y, int width, int height, int srcX, int srcY,
                     int srcWidth, int srcHeight, int alpha, bool, bool interpolate) const {
    return raster::Stretch32Into(*this, ViewOf(target), x, y, width, height, srcX, srcY, srcWidth,
                         srcHeight, alpha, interpolate);
}

bool cDIB::CopyToClipboard() const {
    if (!hDIB() || QGuiApplication::instance() == nullptr) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    QImage image;
    if (bpp_ == 32) {
        image = mGDIp::CreateBitmapFromDIB(*this);
    } else {
        image = QImage(width_, height_, QImage::Format_RGB32);
        Paint(image, 0, 0, RasterOp::SrcCopy);
    }
    // PNG carries the alpha to other programs; the image data gives the platform's bitmap.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setData(PngType, png);
    clipboard->setMimeData(data);
    const QMimeData* now = clipboard->mimeData();
    return now != nullptr && now->hasImage();
}

bool cDIB::ClipboardHasPicture() {
    if (QGuiApplication::instance() == nullptr) return false;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return false;
    // Asking whether the data is an image loads every image plug-in; most of the time the
    // clipboard holds text or nothing, and no type it offers names a picture at all.
    const QStringList types = data->formats();
    if (std::none_of(types.begin(), types.end(), [](const QString& type) {
            return type.startsWith(QLatin1String("image/")) || type == QLatin1String("application/x-qt-image");
        }))
        return false;
    // Some programs offer only PNG, which a platform need not list as an image.
    return data->hasImage() || data->hasFormat(PngType);
}

bool cDIB::CreateFromClipboard() {
    Destroy();
    if (QGuiApplication::instance() == nullptr) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    const QImage image = ClipboardPicture(*clipboard);
    if (image.isNull()) return false;
    return CreateFromImage(image, false) != 0;
}

int cDIB::CreateFromImage(const QImage& image, bool force32) {
    Destroy();
    if (image.isNull() || image.width() > MaxSide || image.height() > MaxSide) return 0;
    const bool indexed = image.format() == QImage::Format_Indexed8 ||
                         image.format() == QImage::Format_Mono ||
                         image.format() == QImage::Format_MonoLSB;
    if (force32 || !indexed) {
        if (!Create(image.width(), image.height(), 32)) return 0;
        if (!mGDIp::CopyBitmapToDIB(*this, image)) {
            Destroy();
            return 0;
        }
        return 32;
    }
    const QImage src = image.format() == QImage::Format_MonoLSB
                           ? image.convertToFormat(QImage::Format_Mono)
                           : image;
    const int bpp = src.format() == QImage::Format_Mono ? 1 : 8;
    if (!Create(src.width(), src.height(), bpp)) return 0;
    const QList<QRgb> table = src.colorTable();
    for (int i = 0; i < std::min<int>(int(table.size()), PaletteEntries()); ++i) {
        palette_[i * 4] = uint8_t(qBlue(table[i]));
        palette_[i * 4 + 1] = uint8_t(qGreen(table[i]));
        palette_[i * 4 + 2] = uint8_t(qRed(table[i]));
        palette_[i * 4 + 3] = 0;
    }
    const int rowBytes = std::min<int>(stride_, int(src.bytesPerLine()));
    for (int yy = 0; yy < height_; ++yy) std::memcpy(ScanLine(yy), src.constScanLine(yy), rowBytes);
    return bpp;
}

bool cDIB::Save(const QString& fileName) const {
    return Save(std::string(QFile::encodeName(fileName).constData()));
}
