#pragma once

#include "foundation/xml/TXmlDocument.h"
#include "jmhz/JehlaComponents.h"
#include "jmhz/JehlaReportValues.h"
#include "jmhz/JehlaStorer.h"

#include <QHash>
#include <mutex>

// A report written by a payroll program: recognised before it is opened,
// opened once and never changed afterwards, stored once as a Files row.

// The category of the report's row in its submission.
inline const QString JehlaDocumentCategory = QStringLiteral("Document");

class YJehlaChannel;
class YJehlaShipmentList;

class YJehlaDocument : public virtual YJehlaDbaseStorable
{
    PURE_INTERFACE("{2A94C7E3-0D58-4F1B-86A2-E95B3D07C4F1}")
public:
    // Empty when the header's comment holds no employer's note.
    virtual QString GetEmployerName() = 0;
    // The getters of the header raise EJehlaDocumentInvalid for a value that
    // breaks its check.
    virtual QString GetVariableSymbol() = 0;
    virtual PureRef<YJehlaSeason> GetSeason() = 0;
    virtual TJehlaFormType GetSubmissionType() = 0;
    virtual QString GetSubmissionGuid() = 0;
    // Nil when the report has no such form.
    virtual PureRef<YJehlaComponent> GetSummary() = 0;
    virtual PureRef<YJehlaComponent> GetEnsurance() = 0;
    // In document order.
    virtual PureRef<YJehlaEmploymentList> GetEmployments() = 0;
    virtual int GetEmploymentCount() = 0;
    virtual int GetUniqueComponentCount() = 0;
    virtual bool HasComponent(YJehlaLocator* locator) = 0;
    // Nil when the report has no component there.
    virtual PureRef<YJehlaComponent> GetComponent(YJehlaLocator* locator) = 0;
    // A new list of the one package the report is sent as: package index 0
    // over the channel.
    virtual PureRef<YJehlaShipmentList> CreateShipments(YJehlaChannel* channel, int capacity) = 0;
    virtual PureRef<YJehlaDocument> AsJehlaDocument() = 0;
    // "Jednotné hlášení 3/2025 - employer - suffix".
    virtual QString GetTitle(const QString& suffix) = 0;
    virtual QString GetXmlText() = 0;
    // A deep copy with the report's selection namespaces, for another thread.
    virtual TXmlDocument CloneXml() = 0;
    // The documents of the same report stored before this one. Without a
    // transaction it reads in one of its own; a document never stored reads
    // nothing.
    virtual PureRef<YJehlaDocumentList> GetEarlierDocuments(YDbaseTransaction* transaction) = 0;
    virtual void SaveToFile(const QString& fileName) = 0;
    // Writes the row once: nothing happens for a stored document.
    virtual void Store(int submissionId, const QString& category, int sortOrder, YDbaseTransaction* transaction) = 0;
};

class TJehlaDocument : public TJehlaDbaseStorable, public virtual YJehlaDocument
{
    PURE_CLASS(TJehlaDocument, TJehlaDbaseStorable, YJehlaDocument, YJehlaDbaseStorable)
public:
    // An empty document, for the storer's virtual constructor.
    TJehlaDocument();
    explicit TJehlaDocument(TXmlDocument xml);

    // Loads and normalises the file: the SENDER element goes, the
    // identifiers of the report and its forms are trimmed and upper-cased.
    // The file is expected to be recognised first: one that does not load
    // gives an empty document, whose getters raise.
    static PureRef<YJehlaDocument> CreateFromFile(const QString& fileName);
    // Wraps the document as it is.
    static PureRef<YJehlaDocument> Create(const TXmlDocument& xml);
    // Whether the file is a report; error is set for a report that may not
    // be opened. The file is read once, without a tree, and not changed.
    static bool Recognize(const QString& fileName, PureRef<YJehlaOperationError>& error);

    QString GetEmployerName() override;
    QString GetVariableSymbol() override;
    PureRef<YJehlaSeason> GetSeason() override;
    TJehlaFormType GetSubmissionType() override;
    QString GetSubmissionGuid() override;
    PureRef<YJehlaComponent> GetSummary() override;
    PureRef<YJehlaComponent> GetEnsurance() override;
    PureRef<YJehlaEmploymentList> GetEmployments() override;
    int GetEmploymentCount() override;
    int GetUniqueComponentCount() override;
    bool HasComponent(YJehlaLocator* locator) override;
    PureRef<YJehlaComponent> GetComponent(YJehlaLocator* locator) override;
    PureRef<YJehlaShipmentList> CreateShipments(YJehlaChannel* channel, int capacity) override;
    PureRef<YJehlaDocument> AsJehlaDocument() override { return PureRef<YJehlaDocument>(this); }
    QString GetTitle(const QString& suffix) override;
    QString GetXmlText() override;
    TXmlDocument CloneXml() override;
    PureRef<YJehlaDocumentList> GetEarlierDocuments(YDbaseTransaction* transaction) override;
    void SaveToFile(const QString& fileName) override;
    void Store(int submissionId, const QString& category, int sortOrder, YDbaseTransaction* transaction) override;

    int GetId() const { return FId; }
    // Variable symbol, season text and submission GUID without hyphens: the
    // key under which earlier versions of the report are found.
    PureRef<YStringTreeNodeList> GetStorageKey();
    // "<Id, key>", the Id "NULL" while not stored.
    QString ToString() override;

protected:
    void ReadFromDbase(const TJehlaDbaseRow& row) override;

private:
    // The report, parsed from the stored Data on first use.
    TXmlDocument& Xml();
    QString HeaderText(const QString& name);
    PureRef<YJehlaEmployment> CreateEmployment(const TXmlNode& form);
    // The first form of each identifier (as normalize-space gives it), built
    // on first use: the document never changes.
    const QHash<QString, TXmlNode>& FormsById();

    int FId;
    TXmlDocument FXml;
    QByteArray FStoredData;
    std::once_flag FParsed;
    std::once_flag FFormsIndexed;
    QHash<QString, TXmlNode> FFormsById;
};

class YJehlaDocumentList : public virtual YPureList
{
    PURE_INTERFACE("{C3F81B5A-4E27-4D90-A6C8-07D2B94E1F65}")
public:
    // Nil for a nil item.
    virtual PureRef<YJehlaDocument> GetDocument(int index) = 0;
    // The component of the first document, in list order, that has one at
    // the locator; nil when none has.
    virtual PureRef<YJehlaComponent> FindComponent(YJehlaLocator* locator) = 0;
};

class TJehlaDocumentList : public TPureList, public virtual YJehlaDocumentList
{
    PURE_CLASS(TJehlaDocumentList, TPureList, YJehlaDocumentList)
public:
    using TPureList::TPureList;

    PureRef<YJehlaDocument> GetDocument(int index) override;
    PureRef<YJehlaComponent> FindComponent(YJehlaLocator* locator) override;
    PureRef<TPureList> CreateSized(int capacity) override;
};
