/*
 * Presents a byte buffer as a random-access QIODevice that holds no bytes of its own. Sizes, reads
 * and writes look the buffer up anew through GetData, so a stream built on a weak reference
 * notices when its owner has gone: size gives 0, reads and writes give -1, and SetSize raises
 * EPureError. QIODevice keeps the position, and data is copied straight to or from the buffer
 * there.
 */
#include "foundation/data/TPureDataStream.h"

#include "foundation/data/TPureData.h"

#include <algorithm>
#include <cstring>

TPureDataStream::TPureDataStream(PureRef<YPureData> data) : FData(std::move(data))
{
    // Unbuffered, because the buffer can also be changed directly; a QIODevice read buffer would
    // then return stale bytes.
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

TPureDataStream::TPureDataStream(PureRef<YPureWeakReference> weakData) : FWeakData(std::move(weakData))
{
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

TPureDataStream::~TPureDataStream() = default;

PureRef<YPureData> TPureDataStream::GetData() const
{
    if (!FWeakData)
        return FData;
    const PureRef<YPureObject> target = FWeakData->GetTarget();
    return target ? target->TryAs<YPureData>() : PureRef<YPureData>();
}

qint64 TPureDataStream::size() const
{
    const PureRef<YPureData> data = GetData();
    return data ? data->GetSize() : 0;
}

bool TPureDataStream::seek(qint64 position)
{
    return QIODevice::seek(std::clamp<qint64>(position, 0, size()));
}

qint64 TPureDataStream::Seek(qint64 offset, int origin)
{
    // With 10 bytes, offset -3 from origin 2 gives 7, while -20 gives -10, which seek clamps to 0.
    const qint64 base = origin == 1 ? pos() : (origin == 2 ? size() : 0);
    seek(base + offset);
    return pos();
}

void TPureDataStream::SetSize(qint64 size)
{
    const PureRef<YPureData> data = GetData();
    if (!data)
        throw EPureError(QStringLiteral("The data buffer of the stream is gone."));
    if (data->IsFrozen())
        throw EPureError(PureFormat(QStringLiteral("Modification frozen %o from access stream."), data));
    data->SetSize(static_cast<int>(std::clamp<qint64>(size, 0, PureDataMaxSize)));
    if (pos() > size)
        seek(size);
}

qint64 TPureDataStream::readData(char* data, qint64 maxSize)
{
    const PureRef<YPureData> buffer = GetData();
    if (!buffer)
        return -1;
    // With 10 bytes and position 8, a request for 5 yields 2; at the end it yields 0.
    const qint64 count = std::clamp<qint64>(buffer->GetSize() - pos(), 0, maxSize);
    if (count > 0)
        std::memcpy(data, buffer->GetBuffer() + pos(), static_cast<std::size_t>(count));
    return count;
}

qint64 TPureDataStream::writeData(const char* data, qint64 maxSize)
{
    const PureRef<YPureData> buffer = GetData();
    if (!buffer)
        return -1;
    if (buffer->IsFrozen())
        throw EPureError(PureFormat(QStringLiteral("Modification frozen %o from access stream."), buffer));
    const qint64 count = std::clamp<qint64>(PureDataMaxSize - pos(), 0, maxSize);
    QByteArray& bytes = buffer->AsObject<TPureData>()->FBytes;
    if (bytes.size() < pos() + count)
        bytes.resize(pos() + count, '\0');
    // The non-const data() detaches shared bytes, so clones keep their old contents.
    std::memcpy(bytes.data() + pos(), data, static_cast<std::size_t>(count));
    return count;
}
