#pragma once

#include "jmhz/JehlaBrowserPresenter.h"
#include "jmhz/JehlaDocument.h"

class YJehlaHtmlBuilder;

// The page "Podání" of the preview: who reports which period, of what type,
// and every form the report carries.
class TJehlaDocumentPresenter : public TJehlaBrowserPresenter
{
    PURE_CLASS(TJehlaDocumentPresenter, TJehlaBrowserPresenter)
public:
    explicit TJehlaDocumentPresenter(PureRef<YJehlaDocument> document) : FDocument(std::move(document)) {}

    QString GetCaption() override { return QStringLiteral("Podání"); }
    void GetPage(TJehlaBrowserPage& page) override;

private:
    void AddHeaderSection(YJehlaHtmlBuilder* builder, const QString& employerName);
    void AddFormsSection(YJehlaHtmlBuilder* builder);

    const PureRef<YJehlaDocument> FDocument;
};
