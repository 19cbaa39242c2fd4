#pragma once

#include "jmhz/JehlaBrowserPresenter.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaQuery.h"
#include "jmhz/JehlaShipment.h"
#include "jmhz/JehlaValidationProtocol.h"

class YJehlaHtmlBuilder;

// The section frame of the JMHZ pages: its title, then the indented content
// up to CloseJehlaSection.
void OpenJehlaSection(YJehlaHtmlBuilder* builder, const QString& title, bool bottomMargin = true);
void CloseJehlaSection(YJehlaHtmlBuilder* builder);

// The raw XML of a page as indented text, for showing it as text; a text
// that is no well-formed XML stays as it stands.
QString JehlaIndentedXml(const QString& xml);

// The result of the online check before sending.
class TJehlaValidationProtocolPresenter : public TJehlaBrowserPresenter
{
    PURE_CLASS(TJehlaValidationProtocolPresenter, TJehlaBrowserPresenter)
public:
    TJehlaValidationProtocolPresenter(PureRef<YJehlaValidationProtocol> protocol, PureRef<YJehlaDocument> document)
        : FProtocol(std::move(protocol)), FDocument(std::move(document))
    {
    }

    QString GetCaption() override { return QStringLiteral("Výsledky kontroly"); }
    void GetPage(TJehlaBrowserPage& page) override;

private:
    const PureRef<YJehlaValidationProtocol> FProtocol;
    const PureRef<YJehlaDocument> FDocument;
};

// The raw pages: XML of the authority or of the report, shown as text.
class TJehlaProcessingStatusPresenter : public TJehlaBrowserPresenter
{
    PURE_CLASS(TJehlaProcessingStatusPresenter, TJehlaBrowserPresenter)
public:
    TJehlaProcessingStatusPresenter(PureRef<YJehlaProcessingStatus> status, QString caption)
        : FStatus(std::move(status)), FCaption(std::move(caption))
    {
    }

    QString GetCaption() override { return FCaption; }
    void GetPage(TJehlaBrowserPage& page) override;

private:
    const PureRef<YJehlaProcessingStatus> FStatus;
    const QString FCaption;
};

class TJehlaDataSentencePresenter : public TJehlaBrowserPresenter
{
    PURE_CLASS(TJehlaDataSentencePresenter, TJehlaBrowserPresenter)
public:
    explicit TJehlaDataSentencePresenter(PureRef<YJehlaDocument> document) : FDocument(std::move(document)) {}

    QString GetCaption() override { return QStringLiteral("Datová věta"); }
    void GetPage(TJehlaBrowserPage& page) override;

private:
    const PureRef<YJehlaDocument> FDocument;
};

class TJehlaShipmentProtocolPresenter : public TJehlaBrowserPresenter
{
    PURE_CLASS(TJehlaShipmentProtocolPresenter, TJehlaBrowserPresenter)
public:
    explicit TJehlaShipmentProtocolPresenter(PureRef<YJehlaShipmentReport> report) : FReport(std::move(report)) {}

    // With more than one shipment the caption carries its number of the count.
    QString GetCaption() override;
    void GetPage(TJehlaBrowserPage& page) override;

private:
    const PureRef<YJehlaShipmentReport> FReport;
};
