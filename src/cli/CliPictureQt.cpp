// Qt's readers and writers for the pictures the command line does not read or write itself
// (GIF, TIFF, WebP ... in; BMP, JPEG ... out), installed by tarnek-cli-qt.
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include "CliPicture.h"
#include "image/FileIO.h"
#include "image/cDIB.h"
#include "image/mGDIp.h"

namespace cli {
namespace {

bool ReadWithQt(const std::string& path, cDIB& picture, std::string& error) {
    QString reason;
    const QImage image = mGDIp::LoadPicture(QFile::decodeName(path.c_str()), &reason);
    if (image.isNull()) {
        error = reason.toStdString();
        return false;
    }
    if (picture.CreateFromImage(image, true) != 32) {
        error = "the picture cannot be held";
        return false;
    }
    return true;
}

bool WriteWithQt(const cDIB& picture, const std::string& path) {
    const QByteArray type = QFileInfo(QFile::decodeName(path.c_str())).suffix().toLower().toLatin1();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (type.isEmpty() || !buffer.open(QIODevice::WriteOnly)) return false;
    QImageWriter writer(&buffer, type);
    if (!writer.write(mGDIp::CreateBitmapFromDIB(picture))) return false;
    return WriteFileAtomic(path, reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), nullptr);
}

}  // namespace

void InstallQtPictures() { InstallOtherPictures({ReadWithQt, WriteWithQt}); }

}  // namespace cli
