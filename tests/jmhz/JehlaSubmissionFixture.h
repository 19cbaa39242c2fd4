#pragma once

#include "jmhz/JehlaHeader.h"
#include "jmhz/JehlaStorer.h"
#include "tests/store/ModelFixture.h"

// The real embedded engine with the employer report's stored classes and
// one saved submission, whose rows a test writes and reads.
class JehlaSubmissionTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        RegisterJehlaStoredClasses();
        const PureRef<YJehlaHeader> header = TJehlaHeader::CreateNew(
            QStringLiteral("TJehlaManager"), TJehlaSeason::Create(3, 2025).get(), TJehlaFormType::Regular);
        header->SetSubject(SavedSubject(QStringLiteral("Vzorová firma s.r.o.")).get());
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        header->Save(transaction.get());
        transaction->Commit();
        FSubmissionId = header->GetId();
    }

    int FSubmissionId = 0;
};
