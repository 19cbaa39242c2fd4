/*
 * Names the template of 1.2020, which the inherited page code uses to rebuild and prune the form.
 */
#include "kinds/social/hzupn/THzupnBlank2020.h"

#include "kinds/social/hzupn/HzupnKinds.h"

QString THzupnBlank2020::TemplateName() const
{
    return HzupnTemplate2020;
}
