/*
 * Keeps a picture as the bytes it came from and decodes one frame of them into FImage. The loaders
 * for files, resources and addresses end in LoadFromStream, which stores the bytes and hands over
 * to LoadPicture; Assign and SetFrame decode the stored bytes again through the same method. The
 * cache owns its pictures and finds them by the address that LoadFromURL stored.
 */
#include "ui/html/THtmlPicture.h"

#include "foundation/log/TPureLog.h"
#include "foundation/object/Exception.h"
#include "foundation/object/Pure.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRect>
#include <algorithm>

namespace {

const QLatin1StringView ResourceScheme("RES://");
const QLatin1StringView FileScheme("FILE://");

// Reads a little-endian 16-bit number: the bytes 0x40 0x01 give 0x0140, which is 320. The casts
// keep bytes from 0x80 up from turning negative. The caller makes sure that at + 1 lies within the
// data.
int ReadWord(const QByteArray& data, int at)
{
    return static_cast<quint8>(data.at(at)) | (static_cast<quint8>(data.at(at + 1)) << 8);
}

} // namespace

void THtmlPicture::Assign(const THtmlPicture* source)
{
    FFrame = 1;
    FFrameCount = -1;
    FImage = QImage();
    FMaxWidth = 0;
    FMaxHeight = 0;
    // Only the bytes are taken over: FIdentifier and FStretch stay as they were, and the frame is
    // back at 1.
    FData = source ? source->FData : QByteArray();
    if (!FData.isEmpty())
        LoadPicture();
}

void THtmlPicture::LoadFromFile(const QString& fileName)
{
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(PureFormat(QStringLiteral("Cannot open the file \"%s\": %s"), fileName, file.errorString()));
        LoadFromStream(&file);
    } catch (const std::exception&) {
        // With no source there are no bytes to decode, so this call cannot raise out of the
        // handler.
        Assign(nullptr);
    }
}

void THtmlPicture::LoadFromStream(QIODevice* stream)
{
    if (!stream)
        return;
    FData = stream->readAll();
    // The count belongs to the previous bytes and must be forgotten before LoadPicture, which asks
    // for it to limit the frame.
    FFrameCount = -1;
    LoadPicture();
}

void THtmlPicture::LoadFromResourceName(const QString& name)
{
    QFile resource(QStringLiteral(":/") + name);
    if (!resource.exists() || !resource.open(QIODevice::ReadOnly))
        return;
    LoadFromStream(&resource);
}

void THtmlPicture::LoadFromURL(const QString& url)
{
    // Stored before the scheme is examined, so FindPicture also finds an address that loaded
    // nothing.
    FIdentifier = url;
    if (url.startsWith(ResourceScheme, Qt::CaseInsensitive)) {
        LoadFromResourceName(url.mid(ResourceScheme.size()));
        return;
    }
    if (url.startsWith(FileScheme, Qt::CaseInsensitive)) {
        const QString path = url.mid(FileScheme.size());
        // Markup may come from outside the program; it must not read the
        // user's files, only the pictures the program carries.
        if (path.startsWith(QStringLiteral(":/")))
            LoadFromFile(path);
        else
            AppLog()->WarningFmt(QStringLiteral("The picture \"%s\" is not one of the program's resources; it is not loaded."),
                                 url);
    }
}

void THtmlPicture::SaveToStream(QIODevice* stream) const
{
    stream->write(FData);
}

void THtmlPicture::Draw(QPainter& painter, const QRect& rect) const
{
    if (FImage.isNull())
        return;
    if (FStretch)
        painter.drawImage(rect, FImage);
    else
        painter.drawImage(rect.topLeft(), FImage);
}

bool THtmlPicture::IsGifFile() const
{
    return FData.startsWith("GIF8");
}

int THtmlPicture::GetFrameCount() const
{
    if (FFrameCount >= 0)
        return FFrameCount;
    // Set before the scan, so that other formats are remembered as 0 too and not examined again.
    FFrameCount = 0;
    if (IsGifFile()) {
        // A graphic control extension directly followed by an image descriptor.
        for (qsizetype i = 0; i + 9 <= FData.size(); ++i) {
            // The extension takes 8 bytes, so the descriptor's 0x2C stands at offset 8; the loop
            // bound of i + 9 keeps that read inside the data.
            if (static_cast<quint8>(FData.at(i)) == 0x21 && static_cast<quint8>(FData.at(i + 1)) == 0xF9 &&
                FData.at(i + 2) == 0x04 && FData.at(i + 8) == 0x2C)
                ++FFrameCount;
        }
    }
    return FFrameCount;
}

void THtmlPicture::SetFrame(int value)
{
    // Stored as given; LoadPicture limits it only for reading, so GetFrame may return a number
    // beyond the last frame.
    FFrame = value;
    if (FImage.isNull())
        return;
    LoadPicture();
    if (OnFrameChange)
        OnFrameChange(this);
}

void THtmlPicture::LoadPicture()
{
    // Cleared first, so each exception below leaves the picture without an image, though FData
    // keeps the bytes.
    FImage = QImage();
    if (FData.isEmpty())
        throw Exception(QStringLiteral("Empty image stream created"));
    QBuffer buffer(&FData);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        throw Exception(QStringLiteral("Could not load image. Invalid format"));
    // The screen size follows the six signature bytes, as two words at offsets 6 and 8; reading
    // them needs 10 bytes.
    if (IsGifFile() && FData.size() >= 10) {
        FMaxWidth = ReadWord(FData, 6);
        FMaxHeight = ReadWord(FData, 8);
    }
    // With 3 frames, a selected frame of 5 reads frame 3 and 0 reads frame 1. A count of 0 also
    // reads the first image.
    const int frame = GetFrameCount() > 0 ? std::clamp(FFrame, 1, GetFrameCount()) : 1;
    QImage image;
    // The reader delivers frames in sequence, so the earlier ones are read too and the last one
    // read stays in image.
    for (int i = 1; i <= frame; ++i) {
        if (!reader.read(&image))
            throw Exception(QStringLiteral("Could not load image"));
    }
    FImage = image;
}

THtmlPicture* THtmlPictureCache::AddPicture()
{
    // Each picture has its own allocation, so the returned pointer survives later additions and
    // ends with ClearPictures.
    FPictures.push_back(std::make_unique<THtmlPicture>());
    return FPictures.back().get();
}

THtmlPicture* THtmlPictureCache::FindPicture(const QString& url) const
{
    for (const auto& picture : FPictures)
        if (picture->GetIdentifier() == url)
            return picture.get();
    return nullptr;
}

void THtmlPictureCache::ClearPictures()
{
    FPictures.clear();
}
