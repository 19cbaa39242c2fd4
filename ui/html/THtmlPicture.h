#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;
class QRect;

// A picture of the markup, kept as the bytes it was loaded from. GIF files
// show one selected frame (the first unless Frame is changed).
class THtmlPicture
{
public:
    THtmlPicture() = default;
    THtmlPicture(const THtmlPicture&) = delete;
    THtmlPicture& operator=(const THtmlPicture&) = delete;

    // Takes the bytes of another picture, or becomes empty for nil.
    void Assign(const THtmlPicture* source);
    // Any failure leaves the picture empty and raises nothing.
    void LoadFromFile(const QString& fileName);
    // Raises Exception when the bytes are not a picture; nil does nothing.
    void LoadFromStream(QIODevice* stream);
    // The program's resource ":/name"; a missing one leaves the picture empty.
    void LoadFromResourceName(const QString& name);
    // "RES://name" and "FILE://path" load; the path must be one of the
    // program's resources (":/..."). Any other address is only remembered.
    void LoadFromURL(const QString& url);
    void SaveToStream(QIODevice* stream) const;

    // Stretched into the rectangle, or at its top left at the natural size.
    void Draw(QPainter& painter, const QRect& rect) const;

    bool GetEmpty() const { return FImage.isNull(); }
    int GetWidth() const { return FImage.width(); }
    int GetHeight() const { return FImage.height(); }
    const QImage& GetImage() const { return FImage; }
    const QByteArray& GetData() const { return FData; }

    bool GetStretch() const { return FStretch; }
    void SetStretch(bool value) { FStretch = value; }
    // The address the picture was loaded from.
    QString GetIdentifier() const { return FIdentifier; }

    bool IsGifFile() const;
    // The frames of a GIF file, counted once.
    int GetFrameCount() const;
    // The logical screen of a GIF file (0 for other pictures).
    int GetMaxWidth() const { return FMaxWidth; }
    int GetMaxHeight() const { return FMaxHeight; }
    // The selected frame, from 1; setting it on a loaded picture reloads it
    // and raises OnFrameChange.
    int GetFrame() const { return FFrame; }
    void SetFrame(int value);
    std::function<void(THtmlPicture* sender)> OnFrameChange;

private:
    void LoadPicture();

    QByteArray FData;
    QImage FImage;
    bool FStretch = false;
    QString FIdentifier;
    int FFrame = 1;
    mutable int FFrameCount = -1;
    int FMaxWidth = 0;
    int FMaxHeight = 0;
};

// The pictures the engine loaded by address, owned and found by address.
class THtmlPictureCache
{
public:
    THtmlPicture* AddPicture();
    // The first picture whose identifier equals the address exactly.
    THtmlPicture* FindPicture(const QString& url) const;
    void ClearPictures();
    int Count() const { return static_cast<int>(FPictures.size()); }

private:
    std::vector<std::unique_ptr<THtmlPicture>> FPictures;
};
