#include "kinds/tax/kohla/KohlaKinds.h"

#include "formengine/BlankPageClasses.h"
#include "kinds/tax/kohla/TKohlaHeaderBlank2016.h"

void RegisterKohlaKinds()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(kohla);
        RegisterBlankClass<TKohlaHeaderBlank2016>();
        return true;
    }();
    (void)registered;
}
