/*
 * Cuts the records under one parent node into pages of FLinesPerPage and translates between line
 * indexes, elements and locations. Most reads use a cached list, which LinesChanged drops after a
 * line is added, inserted or deleted; SumColumn and FindLines query the document afresh. A table
 * is a step in the document path, pages after the first add a page step there, and a line is a
 * "Line" step in the page path. A line is found by its guid, with the page step as a mere hint
 * where to start looking.
 */
#include "formengine/tables/TTableManager.h"

#include "filing/document/TDocument.h"
#include "formengine/BlankMisc.h"
#include "formengine/numbers/TBlankExpression.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"
#include "store/MetaNodes.h"

#include <algorithm>
#include <optional>

namespace {

const QString LineStep = QStringLiteral("Line");
const QString PageStep = QStringLiteral("Page");
const QString DataDecimalPoint = QStringLiteral(".");

// The value of the first step of that name; empty when there is none.
bool FindStep(const TParametrizedPath& path, const QString& name, QString& value)
{
    TParametrizedPath copy(path);
    const TNamedValueList& steps = copy.GetSteps();
    const int index = steps.IndexOfName(name);
    if (index < 0)
        return false;
    value = steps.GetItem(index).Value();
    return true;
}

// "Line:" and the line's "meta_guid".
QString LineName(const TXmlNode& line)
{
    return LineStep + u':' + GetMetaGuid(line);
}

// Parses the text as a path of its own first, so that "Line:" with a guid joins as a named step
// with a value, which FindStep can look up later.
void AppendText(TParametrizedPath& path, const QString& text)
{
    TParametrizedPath steps;
    steps.SetText(text);
    path.AppendPath(steps);
}

} // namespace

TTableManager::TTableManager(TDocument* document, const TXmlNode& parentNode, const QString& parentPath,
                             const QString& recordName, const QString& caption, const QString& locationPath,
                             const TPureObjectClass* pageClass, int linesPerPage, int minPageCount,
                             const TPureNotifyMethod* onChange)
    : FDocument(document), FParentNode(parentNode), FParentPath(parentPath), FRecordName(recordName),
      FCaption(caption), FLocationPath(locationPath), FPageClass(pageClass), FLinesPerPage(linesPerPage),
      FMinPageCount(minPageCount)
{
    // GetPageCount and LineLocation divide by this number, so zero must not get past the
    // constructor.
    if (linesPerPage < 1)
        throw EBlankException(QStringLiteral("A line table needs at least one line per page."));
    if (onChange)
        GetChangeEmitter()->Subscribe(*onChange);
}

QString TTableManager::LinesPath() const
{
    // Without a parent path the slash has to go too: a query that starts with one would begin at
    // the document's root instead of at FParentNode.
    return FParentPath.isEmpty() ? FRecordName : FParentPath + u'/' + FRecordName;
}

QList<TXmlNode> TTableManager::ReadLines() const
{
    return FParentNode ? FParentNode.SelectNodes(LinesPath()) : QList<TXmlNode>();
}

const QList<TXmlNode>& TTableManager::Lines()
{
    // A flag of its own, since an empty list is a valid cached result and must not cause a new
    // query on each call.
    if (!FLinesRead) {
        FLines = ReadLines();
        FLinesRead = true;
    }
    return FLines;
}

TXmlNode TTableManager::Holder(bool create) const
{
    // Naming a location only finds the holder and leaves the document as it is; AddLine is the
    // caller that has missing elements created.
    return XmlSelectNode(FParentNode, FParentPath, create ? TXmlSelectMode::Create : TXmlSelectMode::Find);
}

int TTableManager::GetLineCount()
{
    return static_cast<int>(Lines().size());
}

TXmlNode TTableManager::GetLine(int index)
{
    const QList<TXmlNode>& lines = Lines();
    return index >= 0 && index < lines.size() ? lines[index] : TXmlNode();
}

QString TTableManager::GetLineName(int index)
{
    return LineName(GetLine(index));
}

int TTableManager::GetPageCount()
{
    const int count = GetLineCount();
    // Rounds up: 21 lines at 10 per page make 2 full pages and 1 begun, so 3. The minimum is
    // applied afterwards, so a table without lines can still have pages.
    const int filled = count / FLinesPerPage + (count % FLinesPerPage > 0 ? 1 : 0);
    return std::max(FMinPageCount, filled);
}

PureRef<TLocation> TTableManager::NewLocation() const
{
    PureRef<TLocation> location = PureNew<TLocation>();
    location->SetDocument(FDocument);
    return location;
}

PureRef<YLocation> TTableManager::GetTableLocation(bool expanded)
{
    PureRef<TLocation> location = NewLocation();
    location->SetCaption(PureFormat(QStringLiteral("%s (%d)"), FCaption, GetLineCount()));
    TParametrizedPath path;
    path.SetText(FLocationPath);
    path.AppendName(TableStepName());
    location->SetDocumentPath(path);
    location->SetPageClass(FPageClass);
    location->SetNode(Holder(false));
    // A table of one page is itself the page to open and gets a page path. With more pages it
    // becomes a parent entry with children instead, and only then does expanded have an effect.
    if (GetPageCount() < 2) {
        TParametrizedPath pagePath;
        pagePath.SetText(PageStep);
        location->SetPagePath(pagePath);
    } else {
        location->SetFlags(static_cast<std::uint8_t>(LocationHasChildren | (expanded ? LocationExpanded : 0)));
    }
    return location;
}

PureRef<YLocation> TTableManager::GetPageLocation(int page, const QString& caption, bool withRange)
{
    PureRef<YLocation> location;
    // The first page shares the table's document path and carries no page step, which matches
    // GetPageOfLocation answering 0 when the step is missing.
    if (page == 0) {
        location = GetTableLocation(false);
        // Clears the children flag that GetTableLocation sets for a table of several pages; here
        // the location stands for a single page.
        location->SetFlags(0);
    } else {
        PureRef<TLocation> made = NewLocation();
        TParametrizedPath path(GetTableLocation(false)->GetFullPath());
        path.AppendStep(PageStepName(), QString::number(page));
        made->SetDocumentPath(path);
        made->SetPageClass(FPageClass);
        made->SetNode(Holder(false));
        location = made;
    }
    TParametrizedPath pagePath;
    pagePath.SetText(PageStep);
    location->SetPagePath(pagePath);
    QString text = caption;
    if (withRange && GetPageCount() > 1) {
        // With 10 lines per page and 23 lines, page 2 starts at 20 and holds 3, which gives "
        // 21-23": indexes count from 0, the caption from 1.
        const int start = page * FLinesPerPage;
        const int onPage = std::clamp(GetLineCount() - start, 0, FLinesPerPage);
        text += PureFormat(QStringLiteral(" %d-%d"), start + 1, start + onPage);
    }
    location->SetCaption(text);
    return location;
}

PureRef<YLocationList> TTableManager::GetPageLocations(bool withRange, const QString& caption)
{
    PureRef<TLocationList> list = PureNew<TLocationList>();
    const QString text = caption.isEmpty() ? FCaption : caption;
    const int pages = GetPageCount();
    for (int page = 0; page < pages; ++page)
        list->Add(GetPageLocation(page, text, withRange).get());
    return list;
}

PureRef<YLocation> TTableManager::GetLineLocation(int index, const QString& subPath)
{
    return LineLocation(index, GetLine(index), subPath);
}

PureRef<YLocation> TTableManager::LineLocation(int index, const TXmlNode& line, const QString& subPath)
{
    // At 10 lines per page, index 23 lies on page 2. The page path then grows from "Page" by the
    // line's step and, when given, by the steps of subPath.
    PureRef<YLocation> location = GetPageLocation(index / FLinesPerPage, FCaption, false);
    TParametrizedPath pagePath(location->GetPagePath());
    AppendText(pagePath, LineName(line));
    if (!subPath.isEmpty())
        AppendText(pagePath, subPath);
    location->SetPagePath(pagePath);
    return location;
}

int TTableManager::GetPageOfLocation(YLocation* location)
{
    QString value;
    if (!FindStep(location->GetFullPath(), PageStepName(), value))
        return 0;
    bool ok = false;
    const int page = value.toInt(&ok);
    // A missing step means page 0, but a step whose value is no integer raises an error and is not
    // taken for the first page.
    if (!ok)
        throw EConvertError(PureFormat(QStringLiteral("'%s' is not a valid integer value"), value));
    return page;
}

int TTableManager::GetPageStart(YLocation* location)
{
    return GetPageOfLocation(location) * FLinesPerPage;
}

int TTableManager::GetLinesOnPage(YLocation* location)
{
    // A page beyond the lines (a minimum page count) holds none.
    return std::clamp(GetLineCount() - GetPageStart(location), 0, FLinesPerPage);
}

bool TTableManager::IsLastPage(YLocation* location)
{
    // Pages count from 0, hence the 1. Pages that exist only through the minimum count too, so the
    // last page may be one without lines.
    return GetPageCount() == GetPageOfLocation(location) + 1;
}

int TTableManager::IndexOfLocation(YLocation* location)
{
    QString guid;
    if (!FindStep(location->GetPagePath(), LineStep, guid))
        return -1;
    const QList<TXmlNode>& lines = Lines();
    const int count = static_cast<int>(lines.size());
    // Search outwards from the middle of the page the location names: a line
    // that moved is usually near where it was.
    int up = std::min(GetPageStart(location) + FLinesPerPage / 2, count);
    // The two cursors start side by side and move apart, so no line is compared twice. On page 1
    // of 30 lines, 10 per page, the order is 15, 14, 16, 13 and so on. With only 12 lines, up is
    // capped at 12 and the search runs down from 11.
    int down = up - 1;
    while (up < count || down >= 0) {
        if (up < count) {
            if (lines[up].GetAttribute(QStringLiteral("meta_guid")) == guid)
                return up;
            ++up;
        }
        if (down >= 0) {
            if (lines[down].GetAttribute(QStringLiteral("meta_guid")) == guid)
                return down;
            --down;
        }
    }
    return -1;
}

void TTableManager::RelocateLocation(YLocation* location)
{
    QString value;
    // Only a location with both a table step and a line step is touched; one that names the table
    // or a page alone stays as it is.
    if (!FindStep(location->GetDocumentPath(), TableStepName(), value) ||
        !FindStep(location->GetPagePath(), LineStep, value))
        return;
    const int index = IndexOfLocation(location);
    if (index < 0) {
        location->Clear();
        return;
    }
    // Replaces the document path alone. The page path names the line by guid and may lead to a
    // place inside it, so it stays valid when the line changes page.
    location->SetDocumentPath(GetLineLocation(index, QString())->GetDocumentPath());
}

// Values "2.5", "" and "4" give 6.5. Blank texts are skipped without clearing empty, so that flag
// survives only when no number was found at all. Every node that matches in a line is added, not
// just the first.
TBlankNumberRef TTableManager::SumColumn(const QString& subPath)
{
    TDecimal sum;
    bool empty = true;
    // Read afresh: a kind may have added lines to the document since the list was cached.
    for (const TXmlNode& line : ReadLines())
        for (const TXmlNode& node : line.SelectNodes(subPath)) {
            const QString text = node.Text().trimmed();
            if (text.isEmpty())
                continue;
            // Documents write "." whatever the user's locale: a comma makes no number.
            const std::optional<TDecimal> value = TDecimal::Parse(text, DataDecimalPoint);
            if (!value)
                return NullBlankNumber();
            sum += *value;
            empty = false;
        }
    return MakeBlankNumber(QString(), empty, sum);
}

PureRef<YLocationList> TTableManager::FindLines(const QString& subPath, const QString& value,
                                               const QString& locationSubPath)
{
    PureRef<TLocationList> list = PureNew<TLocationList>();
    // Each match hands its own element to LineLocation, so the line's name comes from this fresh
    // read and not from the cached list.
    const QList<TXmlNode> lines = ReadLines();
    for (int index = 0; index < lines.size(); ++index) {
        const TXmlNode node = XmlSelectNode(lines[index], subPath, TXmlSelectMode::Find);
        // Only the document's text is trimmed, so a value passed with outer spaces matches
        // nothing.
        if (node && node.Text().trimmed() == value)
            list->Add(LineLocation(index, lines[index], locationSubPath).get());
    }
    return list;
}

void TTableManager::LinesChanged()
{
    // The cache has to go before Emit: a subscriber that asks for lines or pages while being
    // notified would otherwise get the old list.
    Reset();
    GetChangeEmitter()->Emit(this);
    if (FDocument)
        FDocument->Changed(0);
}

PureRef<YLocation> TTableManager::AddLine()
{
    // Creates the parent path when it is not there yet, so the first line can be added to a
    // document without any.
    const TXmlNode holder = Holder(true);
    XmlCreateElement(holder, FRecordName, true);
    LinesChanged();
    // LinesChanged has dropped the cache, so the count includes the new element, which stands
    // last.
    return GetLineLocation(GetLineCount() - 1, QString());
}

int TTableManager::RequireLine(YLocation* location)
{
    const int index = IndexOfLocation(location);
    if (index < 0)
        throw EBlankException(
            PureFormat(QStringLiteral("The location %s names no line of %s."), location->GetFullPath().GetText(),
                       FRecordName));
    return index;
}

PureRef<YLocation> TTableManager::InsertLine(YLocation* location)
{
    const int index = RequireLine(location);
    const TXmlNode line = GetLine(index);
    TXmlNode holder = line.ParentNode();
    // The element is created apart from the list and then placed, since it belongs before the
    // located line and not at the end.
    holder.InsertBefore(XmlCreateElement(holder, FRecordName, false), line);
    LinesChanged();
    // The new element has taken over this index and the located line has moved to the next one.
    return GetLineLocation(index, QString());
}

PureRef<YLocation> TTableManager::DeleteLine(YLocation* location)
{
    int index = RequireLine(location);
    // Taken before the removal, as the test below compares against the old count.
    const int count = GetLineCount();
    TXmlNode line = GetLine(index);
    line.ParentNode().RemoveChild(line);
    LinesChanged();
    // Of 5 lines, deleting index 2 keeps 2, which is now the following line, while deleting index
    // 4 steps back to 3. Deleting the only line gives -1 and leads to the first page's add button.
    if (index >= count - 1)
        --index;
    PureRef<YLocation> result;
    TParametrizedPath pagePath;
    if (index < 0) {
        result = GetPageLocation(0, FCaption, false);
        pagePath.Assign(result->GetPagePath());
        AppendText(pagePath, QStringLiteral("btnNewLine"));
    } else {
        result = GetLineLocation(index, QString());
        pagePath.Assign(result->GetPagePath());
        AppendText(pagePath, QStringLiteral("LineMenuButton"));
    }
    result->SetPagePath(pagePath);
    return result;
}

const PureRef<YPureNotifyEmitter>& TTableManager::GetChangeEmitter()
{
    return GetNotifyEmitter(QString(), FChangeEmitter);
}

void TTableManager::Renumber(const QString& subPath, int first)
{
    // Starts from a fresh read so that lines added elsewhere get a number too; with first 1, index
    // 2 receives "3". LinesChanged is not called, so a change handler can renumber without setting
    // off another round of notifications.
    Reset();
    const QList<TXmlNode>& lines = Lines();
    for (int index = 0; index < lines.size(); ++index)
        XmlSelectNode(lines[index], subPath, TXmlSelectMode::Create).SetText(QString::number(first + index));
}
