#pragma once

#include "foundation/object/TPureObject.h"

#include <QByteArray>
#include <QString>

class YLocation;

// The files attached to a form, in the document's order, indexes from 0.
// Every method takes the location of the form whose attachments it means.
class IAttachments : public virtual YPureObject
{
    PURE_INTERFACE("{992827FE-DDE3-4D30-B873-55261F50D733}")
public:
    virtual int GetCount(YLocation* location) = 0;
    // The name without folder; the type becomes its last extension.
    virtual void SetFileName(YLocation* location, int index, const QString& fileName) = 0;
    virtual QString GetFileName(YLocation* location, int index) = 0;
    virtual void SetData(YLocation* location, int index, const QByteArray& data) = 0;
    // Empty when the stored data are missing or no valid Base64.
    virtual QByteArray GetData(YLocation* location, int index) = 0;
    // Whether GetData gives the stored bytes: stored data that are no valid
    // Base64 must not reach a file as if they were the attachment.
    virtual bool HasReadableData(YLocation* location, int index) = 0;
    // A new attachment at the end, without name and data; its index.
    virtual int Add(YLocation* location) = 0;
    virtual void Delete(YLocation* location, int index) = 0;
};
