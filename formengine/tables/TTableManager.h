#pragma once

#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "formengine/numbers/TBlankNumber.h"
#include "foundation/events/TPureNotifyEmitter.h"
#include "foundation/object/PureStorage.h"
#include "foundation/xml/TXmlDocument.h"

#include <QList>

class TDocument;

// The document's keeper of one list of records ("lines") that its form
// pages show a fixed number at a time: it cuts the lines into pages, names
// the table, each page and each line in locations, finds a line again after
// lines moved (lines are named by their "meta_guid"), and adds, inserts,
// deletes and renumbers lines.
class YTableManager : public virtual YPureObject
{
    PURE_INTERFACE("{A384BA3F-1025-4EAE-A972-A70F25BDEC07}")
public:
    virtual int GetLineCount() = 0;
    // Nil outside the list.
    virtual TXmlNode GetLine(int index) = 0;
    // "Line:" and the line's "meta_guid".
    virtual QString GetLineName(int index) = 0;
    // The line's location, or of a place inside it when subPath is given.
    virtual PureRef<YLocation> GetLineLocation(int index, const QString& subPath) = 0;
    // The line a location names; -1 when none.
    virtual int IndexOfLocation(YLocation* location) = 0;
    // Moves a line location to the page its line is on now, or clears it.
    virtual void RelocateLocation(YLocation* location) = 0;
    virtual PureRef<YLocation> GetTableLocation(bool expanded) = 0;
    // One location per page, captioned with caption (the table's when empty)
    // and, with withRange, the numbers of its lines.
    virtual PureRef<YLocationList> GetPageLocations(bool withRange, const QString& caption) = 0;
    virtual QString GetCaption() = 0;
    virtual int GetPageOfLocation(YLocation* location) = 0;
    virtual bool IsLastPage(YLocation* location) = 0;
    virtual int GetLinesOnPage(YLocation* location) = 0;
    virtual int GetPageStart(YLocation* location) = 0;
    // The sum of one value over the lines: the null number when a value is no
    // number, flagged as made from defaults (0) when every value is empty.
    virtual TBlankNumberRef SumColumn(const QString& subPath) = 0;
    // The locations of the lines whose value at subPath is value.
    virtual PureRef<YLocationList> FindLines(const QString& subPath, const QString& value,
                                             const QString& locationSubPath) = 0;
    virtual PureRef<YLocation> AddLine() = 0;
    // Before the located line; the location of the new line.
    virtual PureRef<YLocation> InsertLine(YLocation* location) = 0;
    // Where the focus goes next: the next line's menu button, or the page's
    // button that adds a line when none is left.
    virtual PureRef<YLocation> DeleteLine(YLocation* location) = 0;
    // Emits after every change of the lines.
    virtual const PureRef<YPureNotifyEmitter>& GetChangeEmitter() = 0;
    // Running numbers from first into the node at subPath of every line.
    virtual void Renumber(const QString& subPath, int first) = 0;
    // Forgets the cached lines.
    virtual void Reset() = 0;
};

class TTableManager : public TPureObject, public virtual YTableManager
{
    PURE_CLASS(TTableManager, TPureObject, YTableManager)
public:
    // onChange, when given, is subscribed to the change emitter.
    TTableManager(TDocument* document, const TXmlNode& parentNode, const QString& parentPath,
                  const QString& recordName, const QString& caption, const QString& locationPath,
                  const TPureObjectClass* pageClass, int linesPerPage, int minPageCount,
                  const TPureNotifyMethod* onChange = nullptr);

    int GetLineCount() override;
    TXmlNode GetLine(int index) override;
    QString GetLineName(int index) override;
    PureRef<YLocation> GetLineLocation(int index, const QString& subPath) override;
    int IndexOfLocation(YLocation* location) override;
    void RelocateLocation(YLocation* location) override;
    PureRef<YLocation> GetTableLocation(bool expanded) override;
    PureRef<YLocationList> GetPageLocations(bool withRange, const QString& caption) override;
    QString GetCaption() override { return FCaption; }
    int GetPageOfLocation(YLocation* location) override;
    bool IsLastPage(YLocation* location) override;
    int GetLinesOnPage(YLocation* location) override;
    int GetPageStart(YLocation* location) override;
    TBlankNumberRef SumColumn(const QString& subPath) override;
    PureRef<YLocationList> FindLines(const QString& subPath, const QString& value,
                                     const QString& locationSubPath) override;
    PureRef<YLocation> AddLine() override;
    PureRef<YLocation> InsertLine(YLocation* location) override;
    PureRef<YLocation> DeleteLine(YLocation* location) override;
    const PureRef<YPureNotifyEmitter>& GetChangeEmitter() override;
    void Renumber(const QString& subPath, int first) override;
    void Reset() override { FLinesRead = false; }

    int GetPageCount();
    PureRef<YLocation> GetPageLocation(int page, const QString& caption, bool withRange);
    QString TableStepName() const { return QStringLiteral("Table") + FRecordName; }
    QString PageStepName() const { return QStringLiteral("Page") + FRecordName; }

private:
    // The line elements as the document holds them now; Lines() caches them.
    QList<TXmlNode> ReadLines() const;
    const QList<TXmlNode>& Lines();
    PureRef<YLocation> LineLocation(int index, const TXmlNode& line, const QString& subPath);
    QString LinesPath() const;
    TXmlNode Holder(bool create) const;
    PureRef<TLocation> NewLocation() const;
    // The line a location names; raises EBlankException for one that names none.
    int RequireLine(YLocation* location);
    void LinesChanged();

    TDocument* FDocument;
    TXmlNode FParentNode;
    QString FParentPath;
    QString FRecordName;
    QString FCaption;
    QString FLocationPath;
    const TPureObjectClass* FPageClass;
    int FLinesPerPage;
    int FMinPageCount;
    QList<TXmlNode> FLines;
    bool FLinesRead = false;
    PureRef<YPureNotifyEmitter> FChangeEmitter;
};
