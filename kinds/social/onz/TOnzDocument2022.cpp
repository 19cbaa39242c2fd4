/*
 * Sets the 2024 document up for the earlier period: version 1.1, its own template and the page
 * TOnzBlank2022.
 */
#include "kinds/social/onz/TOnzDocument2022.h"

#include "kinds/social/onz/TOnzBlank2022.h"

const QString TOnzDocument2022::TemplateName = QStringLiteral("OnzTemplate2022Xml.xml");

TOnzDocument2022::TOnzDocument2022(TKindFactory* kind)
    : TOnzDocument2024(kind, PeriodLayout(QStringLiteral("1.1"), TemplateName, PureClassOf<TOnzBlank2022>()))
{
}
