// Every tax family of the program is registered before the first test: a
// test that builds the kind list would otherwise shut out the families whose
// tests run after it.

#include "kinds/tax/bomes/BomesKinds.h"
#include "kinds/tax/dph/DphKinds.h"
#include "kinds/tax/duhla/DuhlaKinds.h"
#include "kinds/tax/evd/EvdKinds.h"
#include "kinds/tax/kohla/KohlaKinds.h"
#include "kinds/tax/silda/SildaKinds.h"
#include "kinds/tax/vies/ViesKinds.h"

#include <gtest/gtest.h>

namespace {

class TTaxFamiliesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterKohlaKinds();
        RegisterDphKinds();
        RegisterDuhlaKinds();
        RegisterBomesKinds();
        RegisterSildaKinds();
        RegisterViesKinds();
        RegisterEvdKinds();
    }
};

::testing::Environment* const TaxFamiliesEnvironment =
    ::testing::AddGlobalTestEnvironment(new TTaxFamiliesEnvironment);

} // namespace
