// The family is registered before the first test: a test that builds the
// kind list would otherwise shut it out of the list for the tests after it.
// A whole-document check makes its pages through the registered page maker;
// the kinds answer the fixture namespace.

#include "filing/authority/FormNamespaces.h"
#include "formengine/BlankPageClasses.h"
#include "tests/kinds/social/nempri/NempriTestPage.h"

#include <gtest/gtest.h>

namespace {

class TNempriFamilyEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterNempriKinds();
        RegisterFormPages();
        // The periods without a carried value answer fixtures; the others
        // the table.
        NempriNamespaceService.Set([](const QString& name) {
            if (name == u"NEMPRI 2017")
                return NempriTestNamespace;
            const QString fixture = NempriOlderTestNamespaces().value(name);
            return fixture.isEmpty() ? RequiredFormNamespace(name) : fixture;
        });
    }
    void TearDown() override { NempriNamespaceService.Set({}); }
};

::testing::Environment* const NempriFamilyEnvironment =
    ::testing::AddGlobalTestEnvironment(new TNempriFamilyEnvironment);

} // namespace
