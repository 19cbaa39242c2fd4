/*
 * Binds the report document to the template and the page class of 1.2020; loading, filling new
 * forms and the subtitle are inherited.
 */
#include "kinds/social/hzupn/THzupnDocument2020.h"

#include "kinds/social/hzupn/HzupnKinds.h"
#include "kinds/social/hzupn/THzupnBlank2020.h"

THzupnDocument2020::THzupnDocument2020(TKindFactory* kind)
    : THzupnDocument2021(kind, HzupnTemplate2020, PureClassOf<THzupnBlank2020>())
{
}
