/*
 * Checks that each office class has one shared instance and that an office picks the right
 * communicator for a filing. Test makers stand in for the four office channels, so a test reads
 * the choice from the name inside the communicator it gets back. A filing is given its company
 * first and the company's settings are stored afterwards, which shows that the choice follows the
 * database. The makers are registered when the fixture is built and removed when it is destroyed,
 * so they must not be used beyond one test.
 */
#include "filing/cssz/TCsszOffice.h"
#include "filing/mfds/TMfdsOffice.h"
#include "filing/offices/TOfficeList.h"
#include "foundation/object/EDisplaingException.h"
#include "store/TPvsSubmission.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/store/ModelFixture.h"

#include <gtest/gtest.h>

namespace {

// Says which channel it stands for.
class TTestCommunicator : public TCommunicator
{
public:
    explicit TTestCommunicator(QString channel) : Channel(std::move(channel)) {}
    // Does nothing, because the tests ask which communicator was made and send no filing through
    // it.
    void Send(YPvsSubmission*) override {}

    const QString Channel;
};

// The four channels of the two offices, registered for a test's life; each
// maker counts what it made.
class TTestOfficeChannels
{
public:
    // Each maker keeps a pointer to this object, so the registrations may last no longer than the
    // object does.
    TTestOfficeChannels()
    {
        CsszIsdsCommunicatorService.Set(Maker(QStringLiteral("CSSZ data box")));
        GovTalkCommunicatorService.Set(Maker(QStringLiteral("GovTalk")));
        MfdsIsdsCommunicatorService.Set(Maker(QStringLiteral("MFDS data box")));
        EpoCommunicatorService.Set(Maker(QStringLiteral("EPO")));
    }
    // Empties the services again; a maker left behind would count into a destroyed object.
    ~TTestOfficeChannels()
    {
        CsszIsdsCommunicatorService.Set({});
        GovTalkCommunicatorService.Set({});
        MfdsIsdsCommunicatorService.Set({});
        EpoCommunicatorService.Set({});
    }
    // A copy would not be the object the makers count into, and its destructor would empty the
    // services while the first one still needs them.
    TTestOfficeChannels(const TTestOfficeChannels&) = delete;
    TTestOfficeChannels& operator=(const TTestOfficeChannels&) = delete;

    // One sum over the four channels, so zero means that no communicator was made at all.
    int Made = 0;

private:
    // The lambda holds its own copy of the name, as the callers pass temporaries that are gone
    // before a maker runs.
    TCommunicatorMaker Maker(const QString& channel)
    {
        return [this, channel] {
            ++Made;
            // The conversion makes the base pointer the lambda's result type.
            return std::unique_ptr<TCommunicator>(std::make_unique<TTestCommunicator>(channel));
        };
    }
};

// The channel's name, or "none".
QString ChannelOf(const std::unique_ptr<TCommunicator>& communicator)
{
    // The cast is to a reference, so a communicator of another class raises std::bad_cast instead
    // of passing for a channel.
    return communicator ? dynamic_cast<const TTestCommunicator&>(*communicator).Channel : QStringLiteral("none");
}

// Its own instance beside the office it derives from.
class TDerivedTestOffice : public TCsszOffice
{
    PURE_CLASS(TDerivedTestOffice, TCsszOffice)
public:
    TDerivedTestOffice() { ++Made; }
    // Counts over the whole process and stays at 1 as long as lookups reuse the instance.
    static inline int Made = 0;
};

// Provides none of the factory's operations.
class TPlainTestOffice : public TOfficeFactory
{
    PURE_CLASS(TPlainTestOffice, TOfficeFactory)
public:
    TPlainTestOffice() { FId = QStringLiteral("PLAIN"); }
};

} // namespace

TEST(OfficesTest, OfficeListHoldsTheSingletonsSocialSecurityFirst)
{
    RegisterFilingTestKinds();
    const TOfficeList& offices = GetOfficeList();
    ASSERT_EQ(offices.GetCount(), 2);
    // Compares addresses, not ids: the list must hold the very singleton. Both sides are cast to
    // one base so that the pointers are comparable.
    EXPECT_EQ(static_cast<YOffice*>(offices.GetItem(0).get()), CsszOffice().get());
    EXPECT_EQ(static_cast<YOffice*>(offices.GetItem(1).get()), MfdsOffice().get());
    EXPECT_EQ(offices.GetItem(0)->Id(), QStringLiteral("CSSZ"));
    EXPECT_EQ(offices.GetItem(1)->Id(), QStringLiteral("MFDS"));
    EXPECT_EQ(&GetOfficeList(), &offices);
    EXPECT_EQ(GetOrCreateOffice<TMfdsOffice>().get(), TMfdsOffice::Instance().get());
    // With two offices the valid indexes are 0 and 1; both ends are tried.
    EXPECT_THROW(offices.GetItem(2), EPureError);
    EXPECT_THROW(offices.GetItem(-1), EPureError);

    // Exactly the class asked for: a derived office is a singleton of its own.
    const PureRef<TDerivedTestOffice> derived = GetOrCreateOffice<TDerivedTestOffice>();
    EXPECT_NE(static_cast<TOfficeFactory*>(derived.get()), static_cast<TOfficeFactory*>(TCsszOffice::Instance().get()));
    EXPECT_EQ(GetOrCreateOffice<TDerivedTestOffice>().get(), derived.get());
    EXPECT_EQ(TDerivedTestOffice::Made, 1);
    // An office created on demand gets its singleton but does not enter the list.
    EXPECT_EQ(GetOfficeList().GetCount(), 2);
}

TEST(OfficesTest, AnOperationTheOfficeDoesNotProvideSaysWhichOne)
{
    const PureRef<TPlainTestOffice> office = GetOrCreateOffice<TPlainTestOffice>();
    // Caught by hand because the text matters: it names the class of the object, TPlainTestOffice,
    // not the factory class it derives from.
    try {
        office->CreateSetup();
        FAIL() << "no setup expected";
    } catch (const EMethodNotImplemented& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Method TPlainTestOffice.CreateSetup is not implemented."));
    }
    EXPECT_THROW(office->CreateCommunicator(nullptr), EMethodNotImplemented);
}

class OfficeChannelTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        RegisterFilingTestKinds();
        // The service gets a maker, so each request for a response yields a new object.
        MfdsResponseService.Set([] { return PureRef<YReceivedData>(PureNew<TTestResponse>()); });
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, before the model goes.
        MfdsResponseService.Set({});
        ModelTest::TearDown();
    }

    // Chosen by the identity of the singleton: any office but the CSSZ one gets the MFDS kind, so
    // the helper suits just these two.
    static PureRef<YKind> KindOf(TOfficeFactory* office)
    {
        return office == TCsszOffice::Instance().get() ? PureRef<YKind>(SupportKind(QStringLiteral("CSSZ_PVPOJ_2025")))
                                                       : PureRef<YKind>(SupportKind(QStringLiteral("MFDS_DPH_2025")));
    }

    // A new filing of the office's kind for a stored company.
    static PureRef<TPvsSubmission> Filing(TOfficeFactory* office, YImmutableSubject* subject)
    {
        const PureRef<TPvsSubmission> submission = TPvsSubmission::CreateNew(KindOf(office).get());
        submission->SetSubject(subject);
        return submission;
    }

    // Changes the company's settings in the database, not the filing's copy.
    void StoreSettings(YImmutableSubject* subject, TSendChannel social, TSendChannel tax)
    {
        // The change is made on a mutable copy, so the subject that the caller and the filing were
        // given keeps its old settings.
        const PureRef<YSubject> changed = subject->CopyMutable();
        changed->SetSendChannel1(social);
        changed->SetSendChannel2(tax);
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        changed->Save(transaction.get());
        transaction->Commit();
    }

    TTestChannelServices FChannels;
    // Declared after FChannels, so it is built after it and destroyed before it.
    TTestOfficeChannels FOfficeChannels;
};

// Runs eight rows for both offices. A filing in progress stays with the channel it went by: a
// message id means the data box, an empty one the authority's system. Before sending and after the
// end the setting decides. With Processing, "4711" and Direct, CSSZ still gives its data box; with
// Finished and the same values it gives GovTalk.
TEST_F(OfficeChannelTest, TheFilingsStateAndTheCompanysSettingChooseTheChannel)
{
    struct TCase
    {
        const char* Name;
        TSubmissionPhase Phase;
        bool Accepted;
        const char* IsdsMessageId;
        // The company's setting for the office; the other office's setting
        // is always the other choice.
        TSendChannel Setting;
        const char* Social;
        const char* Tax;
    };
    const TCase cases[] = {
        {"no setting yet", TSubmissionPhase::ReadyToSend, false, "", TSendChannel::Undecided, "none", "none"},
        {"data boxes", TSubmissionPhase::ReadyToSend, false, "", TSendChannel::Isds, "CSSZ data box",
         "MFDS data box"},
        {"the authority's system", TSubmissionPhase::ReadyToSend, false, "", TSendChannel::Direct, "GovTalk", "EPO"},
        {"in progress through a data box, setting changed since", TSubmissionPhase::Processing, false, "4711",
         TSendChannel::Direct, "CSSZ data box", "MFDS data box"},
        {"in progress through the authority's system, setting changed since", TSubmissionPhase::Erasing, false, "",
         TSendChannel::Isds, "GovTalk", "EPO"},
        {"in progress, no setting", TSubmissionPhase::Processed, false, "4711", TSendChannel::Undecided,
         "CSSZ data box", "MFDS data box"},
        {"accepted through a data box goes as set", TSubmissionPhase::Finished, true, "4711", TSendChannel::Direct,
         "GovTalk", "EPO"},
        {"rejected goes as set", TSubmissionPhase::Finished, false, "", TSendChannel::Isds, "CSSZ data box",
         "MFDS data box"},
    };
    // Undecided also turns into Isds. In the "no setting yet" row the other office therefore has a
    // usable channel, and reading the wrong setting would return a data box instead of "none".
    const auto other = [](TSendChannel setting) {
        return setting == TSendChannel::Isds ? TSendChannel::Direct : TSendChannel::Isds;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (TOfficeFactory* office : {static_cast<TOfficeFactory*>(TCsszOffice::Instance().get()),
                                       static_cast<TOfficeFactory*>(TMfdsOffice::Instance().get())}) {
            const bool social = office == TCsszOffice::Instance().get();
            SCOPED_TRACE(office->Id().toStdString());
            // A new company for each round, so no setting carries over from the last one.
            const PureRef<YSubject> subject = SavedSubject(QStringLiteral("Firma"));
            const PureRef<TPvsSubmission> submission = Filing(office, subject.get());
            submission->SetPhase(c.Phase);
            submission->SetAccepted(c.Accepted);
            submission->SetIsdsMessageId(QString::fromLatin1(c.IsdsMessageId));
            // The first setting belongs to CSSZ, the second to MFDS. For Direct this stores Direct
            // and Isds in the CSSZ round, Isds and Direct in the MFDS round.
            StoreSettings(subject.get(), social ? c.Setting : other(c.Setting), social ? other(c.Setting) : c.Setting);

            EXPECT_EQ(ChannelOf(office->CreateCommunicator(submission.get())),
                      QString::fromLatin1(social ? c.Social : c.Tax));
            // Choosing a channel must leave the filing's phase alone.
            EXPECT_EQ(submission->GetPhase(), c.Phase);
        }
    }
}

TEST_F(OfficeChannelTest, AChosenChannelNobodyRegisteredIsAnError)
{
    const PureRef<YSubject> subject = SavedSubject(QStringLiteral("Firma"));
    StoreSettings(subject.get(), TSendChannel::Direct, TSendChannel::Direct);
    // Differs from an undecided company: there the result is a null communicator, here a channel
    // was chosen and its maker is absent, which must throw.
    GovTalkCommunicatorService.Set({});
    const PureRef<TPvsSubmission> submission = Filing(TCsszOffice::Instance().get(), subject.get());
    try {
        TCsszOffice::Instance()->CreateCommunicator(submission.get());
        FAIL() << "no channel expected";
    } catch (const EPureError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No channel to the ČSSZ gateway is registered."));
    }
}

TEST_F(OfficeChannelTest, AFilingWhoseCompanyIsGoneIsNotSentAndStaysAsItWas)
{
    const QString gone = QStringLiteral("<b>Podání nelze odeslat.</b><br>Firma tohoto podání již v databázi není.");
    for (TOfficeFactory* office : {static_cast<TOfficeFactory*>(TCsszOffice::Instance().get()),
                                   static_cast<TOfficeFactory*>(TMfdsOffice::Instance().get())}) {
        SCOPED_TRACE(office->Id().toStdString());
        const PureRef<YSubject> subject = SavedSubject(QStringLiteral("Zaniklá firma"));
        // With a data box set, a phase in progress and a message id, a channel would be found if
        // the company were not looked up first.
        StoreSettings(subject.get(), TSendChannel::Isds, TSendChannel::Isds);
        const PureRef<TPvsSubmission> deleted = Filing(office, subject.get());
        deleted->SetPhase(TSubmissionPhase::Processing);
        deleted->SetIsdsMessageId(QStringLiteral("4711"));
        // Deletes the row behind the objects, so the filing still holds a subject that the
        // database no longer knows.
        Execute({QStringLiteral("DELETE FROM Subjects WHERE Id = %1").arg(subject->GetId())});
        const PureRef<TPvsSubmission> neverStored = Filing(office, PureNew<TSubject>().get());

        for (const PureRef<TPvsSubmission>& submission : {deleted, neverStored}) {
            const TSubmissionPhase phase = submission->GetPhase();
            const QString state = submission->GetState().Text;
            try {
                office->CreateCommunicator(submission.get());
                // Does not leave the test as FAIL would, so the second filing and the other office
                // are still checked.
                ADD_FAILURE() << "a missing company must stop the sending";
            } catch (const EDisplaingException& e) {
                EXPECT_EQ(e.FriendlyText(), gone);
            }
            EXPECT_EQ(submission->GetPhase(), phase);
            EXPECT_EQ(submission->GetState().Text, state);
        }
        EXPECT_EQ(deleted->GetIsdsMessageId(), QStringLiteral("4711"));
    }
    EXPECT_EQ(FOfficeChannels.Made, 0);
    // Each round deleted its own company, so an empty table also shows that the refused sending
    // did not store one again.
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Subjects")), (QList<QStringList>{{QStringLiteral("0")}}));
}
