#pragma once

#include "filing/mfds/TMfdsDocument.h"
#include "kinds/tax/common/TTaxAmount.h"
#include "kinds/tax/duhla/DuhlaKinds.h"
#include "kinds/tax/duhla/DuhlaLines.h"

#include <QList>
#include <QSet>

// The pension-savings advance report ("Pisemnost/PDSHL1") of both periods:
// the header and payer records, one VetaC per participant and the breakdown
// rows VetaA of a participant's settled overpayment, linked to it by the
// participant key c_rad. Keys are never renumbered: a new participant takes
// the largest key plus one, and the participants' order is that of their
// elements.
// A participant key: 64 bits, so no file's key is cut short.
using TDuhlaKey = qint64;

// The participants in document order and the keys that have breakdown rows.
struct TDuhlaLinks
{
    QList<TXmlNode> Participants;
    QSet<TDuhlaKey> KeysWithBreakdown;
};

class TDuhlaDocument2013 : public TMfdsDocument
{
    PURE_CLASS(TDuhlaDocument2013, TMfdsDocument)
public:
    static constexpr int LinesPerPage = 40;

    explicit TDuhlaDocument2013(TKindFactory* kind);

    const TDuhlaPeriod& Period() const { return DuhlaPeriodOf(Kind()); }

    QList<TXmlNode> GetParticipants() const;
    // Nil when no participant has the key.
    TXmlNode GetParticipant(TDuhlaKey key) const;
    // EConvertError when its c_rad is no integer.
    static TDuhlaKey GetParticipantKey(const TXmlNode& participant);
    QList<TXmlNode> GetBreakdownRows(TDuhlaKey key) const;
    // The keys that have breakdown rows, in one pass over the rows.
    QSet<TDuhlaKey> GetKeysWithBreakdown() const;
    // Both in one pass over the records.
    TDuhlaLinks GetLinks() const;

    int GetReportPageCount() const;
    static int ReportPageCount(int participants);
    // -1 when the location names no participants page.
    static int GetReportPageIndex(YLocation* location);
    // 0 when the location names no breakdown page.
    static TDuhlaKey GetDetailPageKey(YLocation* location);

    PureRef<YLocation> GetRootLocation();
    PureRef<YLocation> GetHeaderLocation();
    PureRef<YLocation> GetReportPageLocation(int pageIndex);
    PureRef<YLocation> GetParticipantLocation(int lineIndex, TDuhlaLineFocus focus);
    PureRef<YLocation> GetDetailPageLocation(TDuhlaKey key);
    PureRef<YLocation> GetDetailLineLocation(TDuhlaKey key, int lineIndex, TDuhlaLineFocus focus);

    // The attribute ("@kc_pojzaklad") of every participant added up, except
    // count participants from first on when count is not 0.
    TTaxAmount SumParticipants(const QString& attributePath, int first, int count) const;
    // The sums of several attributes in one pass over the participants.
    QList<TTaxAmount> SumParticipants(const QStringList& attributePaths, int first, int count) const;
    // The participant's settled overpayment becomes its breakdown's total;
    // in the later period the withheld advance follows it whatever its lock.
    void UpdateParticipantOverpayment(TDuhlaKey key);

    // The participant and breakdown commands. Each changes the document,
    // announces the change and gives the place to show next; nil: stay.
    PureRef<YLocation> AppendParticipant();
    PureRef<YLocation> InsertParticipant(YLocation* location);
    PureRef<YLocation> DeleteParticipant(YLocation* location);
    PureRef<YLocation> ToggleBreakdown(YLocation* location);
    PureRef<YLocation> AppendBreakdownRow(YLocation* location);
    PureRef<YLocation> InsertBreakdownRow(YLocation* location);
    PureRef<YLocation> DeleteBreakdownRow(YLocation* location);
    PureRef<YLocation> RemoveBreakdown(YLocation* location);

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    void VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports) override;
    QString GetSubtitle() override;
    void PrepareForSave() override;
    void InitNew() override;
    // EDocumentStructureError when a key is unreadable or repeated or a
    // breakdown row has no participant; nothing is repaired.
    void LoadXml(const TXmlDocument& document) override;
    // TMfdsDocument
    QString GetTextAttachmentSection() override { return QStringLiteral("O"); }
    PureRef<YLocation> GetTextAttachmentLocation() override;

private:
    void CheckLinks() const;
    TDuhlaKey NextKey() const;
    TXmlNode NewParticipant();
    TXmlNode NewBreakdownRow(TDuhlaKey key);
    int ParticipantIndexOf(YLocation* location) const;
    // Before the one at index, or last when index names none.
    PureRef<YLocation> AddParticipant(int index);
    PureRef<YLocation> AddBreakdownRow(TDuhlaKey key, int index);
    PureRef<YLocation> PageLocation(const QString& step, TDuhlaKey value, const TPureObjectClass* pageClass,
                                    const QString& caption);
    PureRef<YLocation> ReportPageLocation(int pageIndex, int pageCount);
    // participant: the one of the key, nil when none has it.
    PureRef<YLocation> DetailPageLocation(TDuhlaKey key, const TXmlNode& participant);
    void CollectPages(YLocationList* list);
};
