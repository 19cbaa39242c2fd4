#pragma once

#include "foundation/object/PureRef.h"

#include <QIODevice>

class YPureData;
class YPureWeakReference;

// A stream that reads and writes a data buffer in place, for code that works
// on QIODevice. Positions are clamped to the buffer; writing past the end
// grows the buffer, and writing to a frozen buffer raises EPureError.
class TPureDataStream : public QIODevice
{
public:
    // Holds the buffer.
    explicit TPureDataStream(PureRef<YPureData> data);
    // Reaches the buffer through a weak reference: the buffer's own stream,
    // which must not keep its owner alive.
    explicit TPureDataStream(PureRef<YPureWeakReference> weakData);
    ~TPureDataStream() override;

    PureRef<YPureData> GetData() const;

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 position) override;
    // Origin 0 from the start, 1 from the position, 2 from the end (a negative
    // offset counts back); answers the new, clamped position.
    qint64 Seek(qint64 offset, int origin);
    // The buffer's size becomes size; the position stays within it.
    void SetSize(qint64 size);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    PureRef<YPureData> FData;
    PureRef<YPureWeakReference> FWeakData;
};
