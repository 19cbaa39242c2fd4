#pragma once

#include "channels/TWaitClock.h"
#include "channels/isds/IsdsOwners.h"
#include "channels/isds/TSnIsdsClient.h"
#include "filing/document/PageSources.h"
#include "filing/offices/TCommunicator.h"
#include "foundation/text/DateTime.h"
#include "store/TSubject.h"


// A filing sent through the company's own data box: the form as
// "Formular.xml" of a message to the authority's box, then the message's
// delivery state; a later send of the same filing only asks for the state.
// The company's stored login is used; a refused one opens the login dialog
// and the confirmed login is kept with the company.
class TIsdsCommunicator : public TCommunicator
{
public:
    void Send(YPvsSubmission* submission) override;

    TWaitClock Clock = TWaitClock::Steady();

protected:
    // Both offices want sending, lists and searches; the ČSSZ also reading.
    virtual TIsdsPrivileges RequiredPrivileges() const = 0;
    virtual QString MissingRightsText() const = 0;
    virtual QString RecipientId(YPvsSubmission* submission) = 0;
    // Seconds between sending and the first state query.
    virtual int DelaySeconds() const = 0;
    virtual void QueryState(YPvsSubmission* submission) = 0;

    // Step begin and progress of a state query, then the delivery record.
    PureRef<YIsdsDelivery> QueryDelivery(YPvsSubmission* submission);

    PureRef<TSnIsdsClient> FClient;

private:
    PureRef<YSubject> LoadSubject(YPvsSubmission* submission);
    // False when the user cancelled the login dialog.
    bool CheckRights(YSubject* subject);
    void CheckPrivileges();
    void SendMessage(YPvsSubmission* submission);
    // The document's subject, with the company part when several companies
    // use the login.
    QString Annotation(YPvsSubmission* submission);
    // The owner of the recipient's box when the search finds exactly it,
    // else the pattern with only the id; no box is a clear refusal.
    PureRef<YIsdsOwnerInfo> FindRecipient(const QString& recipientId);
    // A sending of the filing that ended without its answer: when the box
    // holds its message, the filing takes it and is not sent again.
    bool AdoptSentMessage(YPvsSubmission* submission);
    // The box holds the message once it has an identifier: the filing goes
    // to the database as sent before anything else runs, so that neither a
    // failure nor a crash leaves it to be sent a second time.
    void StoreMessageId(YPvsSubmission* submission, const QString& messageId, TDateTime sentTime,
                        const TIsdsParties& parties);
    bool SeveralSubjectsOnLogin();
    void Wait(int seconds);
};

// The social-security filings, to the ČSSZ's box; the ČSSZ's answer comes
// back as a message to the company's box and is applied to the filing.
class TCsszIsdsCommunicator : public TIsdsCommunicator
{
protected:
    TIsdsPrivileges RequiredPrivileges() const override;
    QString MissingRightsText() const override;
    QString RecipientId(YPvsSubmission* submission) override;
    int DelaySeconds() const override { return 30; }
    void QueryState(YPvsSubmission* submission) override;

private:
    // The id of the ČSSZ's answer to the delivered message; empty when none
    // has come yet.
    QString FindAnswer(YIsdsDelivery* delivery);
    void ApplyAnswer(YPvsSubmission* submission, const QString& answerId);
};

// The tax filings, to the box of the office the document names; a filing
// counts as accepted once delivered.
class TMfdsIsdsCommunicator : public TIsdsCommunicator
{
protected:
    TIsdsPrivileges RequiredPrivileges() const override;
    QString MissingRightsText() const override;
    QString RecipientId(YPvsSubmission* submission) override;
    int DelaySeconds() const override { return 10; }
    void QueryState(YPvsSubmission* submission) override;
};

// Registers both offices' data-box channels.
void RegisterIsdsChannels();

// Whether a received message's annotation answers the sent message: "Odpověď
// na e-Podání z DZ ..." with the id as its sixth word, or "ČSSZ - Odpověď na
// e-Podání [...]" with the id as the fourth "-" part of the bracketed word.
bool IsCsszAnswerAnnotation(const QString& annotation, const QString& sentMessageId);
