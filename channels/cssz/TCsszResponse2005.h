#pragma once

#include "channels/cssz/TCsszResponse.h"

#include <QList>
#include <optional>

// The ČSSZ's answer in the format of 2005 (the early RELDP, PRIHL and OSVC
// kinds): the application's errors and the records of its error protocol,
// those of one form keyed by the person's birth number ("col1") and the
// failed ones without a key.
class TCsszResponse2005 : public TCsszResponse
{
    PURE_CLASS(TCsszResponse2005, TCsszResponse)
public:
    const TGovTalkErrorList& ApplicationErrors() const { return FApplicationErrors; }

    int FormRecordCount() const { return static_cast<int>(FormRecords().size()); }
    int GeneralRecordCount() const { return static_cast<int>(GeneralRecords().size()); }
    bool IsRecordOk(int index) const;
    QString RecordKey(int index) const;
    // "OK" for an accepted record, else its messages as sent.
    QString RecordMessage(int index) const;
    // The parts of the message separated by ";", an empty last one not
    // counted; each trimmed and without its form's prefix.
    int RecordMessageCount(int index) const;
    QString RecordMessagePart(int index, int part) const;
    QString GeneralRecordText(int index) const;

protected:
    void ReadContent() override;

private:
    const QList<TXmlNode>& FormRecords() const;
    const QList<TXmlNode>& GeneralRecords() const;
    QList<TXmlNode> Select(const QString& predicate) const;
    QStringList RecordMessageParts(int index) const;

    TGovTalkErrorList FApplicationErrors;
    mutable std::optional<QList<TXmlNode>> FFormRecords;
    mutable std::optional<QList<TXmlNode>> FGeneralRecords;
};
