#pragma once

#include "filing/document/TDocument.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/KindDocument.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/TBlankContainer.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "foundation/xml/MsXml.h"

#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

// Owns a filing of one of the social kinds of many forms, its kind and the
// page of its first form.
template <class Doc, class Page>
class TFormsPageSample : public QWidget
{
public:
    // A sheet named scrolls into view; nil shows the first.
    TFormsPageSample(const QString& title, PureRef<TKindFactory> kind, const QString& text,
                     const char* sheet = nullptr)
        : FKind(std::move(kind))
    {
        setWindowTitle(title);
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(text);
        FDocument = CreateKindDocument<Doc>(*FKind);
        FDocument->LoadXml(xml);
        FPage = PureNew<Page>();
        FPage->ShowLocation(FDocument->GetLocationList(lmContents, nullptr)->GetItem(0).get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        TBlankBoxWidget* box = CreateBlankWidgets(FPage->Box(), this);
        layout->addWidget(box);
        if (auto* page = sheet ? FPage->Box().template findChild<TBlankItem*>(QLatin1String(sheet)) : nullptr)
            // Scrolled once the widget has its size.
            QTimer::singleShot(0, box, [box, page] { box->ScrollIntoViewAll(page); });
        resize(780, 900);
    }

private:
    PureRef<TKindFactory> FKind;
    PureRef<Doc> FDocument;
    PureRef<Page> FPage;
};

