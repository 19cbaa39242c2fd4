/*
 * Checks how a general filing and its submitter behave without a window: what status, captions and
 * receipt text a loaded state leads to, how that state is written to a row and read back, what
 * validation refuses, and which edits count as changes. States enter either as a node tree given
 * to LoadState or as text in the SpecificData column, and both carry the same eight values in the
 * same order. The tests then look at the result through the filing, which takes its answers from
 * the submitter.
 */
#include "foundation/text/DateTimeText.h"
#include "tests/shell/GeneralFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// A stored state of the eight children, with the given state name and times.
PureRef<YStringTreeNode> StateNode(const QString& messageId, const QString& status, const QString& delivery = QString(),
                                   const QString& acceptance = QString())
{
    // The position of each text is its meaning: sender name and id, recipient name and id, message
    // id, state name, delivery time, acceptance time. The round-trip test below expects the same
    // order in the stored text, so a new value inserted in the middle would shift all that follow
    // it.
    const PureRef<YStringTreeNode> node = PureNew<TStringTreeNode>();
    node->SetText(QStringLiteral("TGeneralIsdsSubmitter"));
    const QStringList texts{QStringLiteral("Nová a syn s.r.o."), QStringLiteral("f7kx9ab"),
                            QStringLiteral("Finanční úřad"), QStringLiteral("tax451u"), messageId, status, delivery,
                            acceptance};
    for (int i = 0; i < texts.size(); ++i)
        node->GetChild(i)->SetText(texts.at(i));
    return node;
}

// Counts notifications into an integer that belongs to the test. Only the pointer is kept, so the
// integer must outlive the subscription.
class TChangeCounter : public TPureObject
{
    PURE_CLASS(TChangeCounter, TPureObject)
public:
    explicit TChangeCounter(int* count) : FCount(count) {}
    void Changed(YPureObject*) { ++*FCount; }

private:
    int* FCount;
};

class GeneralSubmitter : public GeneralFixture
{
};

// One submitter is loaded again for every row, so a row also shows that nothing of the previous
// state remains. The message id is 4711 in all rows of the table, and only the state name varies.
TEST_F(GeneralSubmitter, StatusAndReceiptTextByMessageState)
{
    struct TCase
    {
        QString Name;
        int Status;
        QString Text;
        QString ReceiptText;
    };
    // The first row has a message id but no state name: the filing counts as sent and under way
    // (1), while the receipt text stays empty. Different state names may share a result; Delivered
    // and Forced, for example, give both the same status and the same receipt text.
    const QList<TCase> cases{
        {QString(), 1, QStringLiteral("probíhá doručování"), QString()},
        {QStringLiteral("Submitted"), 1, QStringLiteral("probíhá doručování"),
         QStringLiteral("Podání bylo odesláno (nyní čeká na časové razítko).")},
        {QStringLiteral("Signed"), 1, QStringLiteral("probíhá doručování"),
         QStringLiteral("Podání bylo podepsáno časovým razítkem (nyní čeká dodání do datové schránky příjemce).")},
        {QStringLiteral("Infected"), 2, QStringLiteral("chyba při doručování"),
         QStringLiteral("Podání neprošlo antivirovou kontrolou systému datových schránek.")},
        {QStringLiteral("Delivered"), 1, QStringLiteral("probíhá doručování"),
         QStringLiteral("Podání bylo dodáno do datové schránky příjemce (nyní čeká na vyzvednutí).")},
        {QStringLiteral("Forced"), 1, QStringLiteral("probíhá doručování"),
         QStringLiteral("Podání bylo dodáno do datové schránky příjemce (nyní čeká na vyzvednutí).")},
        {QStringLiteral("Accepted"), 3, QStringLiteral("doručeno"),
         QStringLiteral("Podání bylo doručeno (příjemce se přihlásil do datové schránky).")},
        {QStringLiteral("Readed"), 3, QStringLiteral("doručeno"),
         QStringLiteral("Podání bylo doručeno (příjemce se přihlásil do datové schránky).")},
        {QStringLiteral("Unacceptable"), 2, QStringLiteral("chyba při doručování"),
         QStringLiteral("Systém datových schránek nemůže podání doručit.")},
        {QStringLiteral("Deleted"), 1, QStringLiteral("probíhá doručování"), QStringLiteral("neznámý (msDeleted, msStored)")},
        {QStringLiteral("Stored"), 1, QStringLiteral("probíhá doručování"), QStringLiteral("neznámý (msDeleted, msStored)")},
    };
    const PureRef<TGeneralSubmission> filing = PureNew<TGeneralSubmission>();
    const PureRef<YGeneralIsdsSubmitter> submitter = filing->GetSubmitter();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        // The temporary reference keeps the node alive until LoadState returns.
        submitter->LoadState(StateNode(QStringLiteral("4711"), c.Name).get());
        TSubmissionStatus status;
        filing->GetStatus(status);
        EXPECT_EQ(status.Status, c.Status);
        EXPECT_EQ(status.Text, c.Text);
        // Once there is a message id, the sent time is the filing's master time; the unsent case
        // below expects 0 instead.
        EXPECT_EQ(status.SentTime, filing->GetMasterTime());
        EXPECT_EQ(submitter->GetStatusText(), c.ReceiptText);
        // Only a filing still under way offers a command, and that command asks for the state.
        // Status 2 and 3 both leave the caption empty, so a failed delivery does not offer sending
        // again.
        EXPECT_EQ(filing->GetSendCaption(), c.Status == 1 ? QStringLiteral("Zjistit stav") : QString());
        EXPECT_NE(filing->GetDeliveryTab(), nullptr);
    }

    // Without a message id the same filing falls back to unsent: status 0, the send caption and no
    // delivery tab. It is therefore the message id, not the state name, that separates unsent from
    // under way, as the first row of the table has no state name either.
    submitter->LoadState(StateNode(QString(), QString()).get());
    TSubmissionStatus status;
    filing->GetStatus(status);
    EXPECT_EQ(status.Status, 0);
    EXPECT_EQ(status.Text, QStringLiteral("neodesláno"));
    EXPECT_EQ(status.SentTime, 0);
    EXPECT_EQ(filing->GetSendCaption(), QStringLiteral("Odeslat"));
    EXPECT_EQ(filing->GetDeliveryTab(), nullptr);
}

TEST_F(GeneralSubmitter, StoredStateRoundTripsAndReadedIsDelivered)
{
    // The filing already has a row, so the Save below updates a stored filing with the newly
    // loaded state.
    const PureRef<TGeneralSubmission> filing = StoredFiling(QStringLiteral("Věc"), {});
    filing->GetSubmitter()->LoadState(StateNode(QStringLiteral("4711"), QStringLiteral("Readed"),
                                                QStringLiteral("01.05.2024-10:15:30.250"),
                                                QStringLiteral("02.05.2024-08:00:00.000"))
                                          .get());
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    filing->Save(transaction.get());
    transaction->Commit();

    // The stored text is the root's text followed by the children in angle brackets, parted by
    // bars. The state name is written back as Readed and not turned into Accepted, although both
    // read as delivered.
    EXPECT_EQ(StoredState(filing->GetId()),
              QStringLiteral("TGeneralIsdsSubmitter<Nová a syn s.r.o.|f7kx9ab|Finanční úřad|tax451u|4711|Readed|"
                             "01.05.2024-10:15:30.250|02.05.2024-08:00:00.000>"));
    // The values are checked on a second object built from the row, so they cannot come from what
    // the first filing still holds in memory.
    const PureRef<YGeneralSubmission> read = FilingFromRow(filing->GetId());
    const PureRef<YGeneralIsdsSubmitter> submitter = read->GetSubmitter();
    EXPECT_EQ(submitter->GetSenderName(), QStringLiteral("Nová a syn s.r.o."));
    EXPECT_EQ(submitter->GetSenderId(), QStringLiteral("f7kx9ab"));
    EXPECT_EQ(submitter->GetRecipientName(), QStringLiteral("Finanční úřad"));
    EXPECT_EQ(submitter->GetRecipientId(), QStringLiteral("tax451u"));
    EXPECT_EQ(submitter->GetMessageId(), QStringLiteral("4711"));
    // The milliseconds must survive too: .250 goes in and .250 comes out.
    EXPECT_EQ(DateTimeToText(submitter->GetDeliveryTime()), QStringLiteral("01.05.2024-10:15:30.250"));
    TSubmissionStatus status;
    read->GetStatus(status);
    EXPECT_EQ(status.Status, 3);
    // For a delivered filing the state time is the acceptance time, 2 May 08:00, and not the
    // earlier delivery time, 1 May 10:15.
    EXPECT_EQ(DateTimeToText(status.StateTime), QStringLiteral("02.05.2024-08:00:00.000"));

    TSubmissionContact contact;
    read->GetContact(contact);
    // The recipient's name fills both of the first two texts; the box id appears only in the
    // third, behind its label.
    EXPECT_EQ(contact.Texts[0], QStringLiteral("Finanční úřad"));
    EXPECT_EQ(contact.Texts[1], QStringLiteral("Finanční úřad"));
    EXPECT_EQ(contact.Texts[2], QStringLiteral("schránka: tax451u"));
}

// A state that does not read keeps the filing listed and its message
// identifier, so that it is queried and never sent twice.
TEST_F(GeneralSubmitter, UnreadableStoredStateReadsAsUnknownWithOneWarning)
{
    const PureRef<TGeneralSubmission> filing = StoredFiling(QStringLiteral("Věc"), {});
    // Writes the text straight into the row, past the submitter's own writing, because three of
    // its values are not in the form it writes: the state name, the delivery time in ISO form and
    // the acceptance time "none". The message id 4711 between them is well formed.
    Execute({QStringLiteral("UPDATE Submissions SET SpecificData='TGeneralIsdsSubmitter<Nová|f7kx9ab|Úřad|tax451u|"
                            "4711|Přečteno|2024-05-01T10:00|none>' WHERE Id=%1")
                 .arg(filing->GetId())});
    // The capture has to exist before the row is read, since the reading is what logs the warning.
    TLogCapture log(DbaseLog(), TPureLogLevel::Warning);
    const PureRef<YGeneralSubmission> read = FilingFromRow(filing->GetId());

    // One line must name both the bad state and the bad time, so the problems of a row are
    // gathered before they are logged. The assertion also guards the calls of first() below, which
    // need a line to be there.
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_TRUE(log.Lines().first().contains(QStringLiteral("Submission %1").arg(filing->GetId())));
    EXPECT_TRUE(log.Lines().first().contains(QStringLiteral("\"Přečteno\"")));
    EXPECT_TRUE(log.Lines().first().contains(QStringLiteral("\"2024-05-01T10:00\"")));
    EXPECT_EQ(read->GetSubmitter()->GetMessageId(), QStringLiteral("4711"));
    // A time that cannot be read becomes 0, the value for no time, and does not stop the reading
    // of the other values.
    EXPECT_EQ(read->GetSubmitter()->GetDeliveryTime(), 0);
    TSubmissionStatus status;
    read->GetStatus(status);
    // The unknown state name falls back to under way because the message id was kept. The command
    // is then the query, not the sending.
    EXPECT_EQ(status.Status, 1);
    EXPECT_EQ(status.Text, QStringLiteral("probíhá doručování"));
    EXPECT_EQ(read->GetSendCaption(), QStringLiteral("Zjistit stav"));
}

// Validation looks at the company, the recipient, the subject and the documents in that order and
// reports only the first item that fails. A row that lacks several items therefore pins the order:
// with all of them missing, the message is the one about the company.
TEST_F(GeneralSubmitter, ValidateNamesTheFirstMissingItem)
{
    struct TCase
    {
        bool Company;
        bool Recipient;
        QString Annotation;
        bool Document;
        QString Message;
    };
    const QString noCompany = QStringLiteral("Není vyplněna kolonka <distinct>Od</distinct>.<br><note>Musíte zvolit "
                                             "firmu za kterou bude podání odesláno.</note>");
    const QString noRecipient = QStringLiteral("Není vyplněna kolonka <distinct>Komu</distinct>.<br><note>Před "
                                               "odesláním musíte zvolit příjemce podání.</note>");
    const QString noAnnotation = QStringLiteral("Není vyplněna kolonka <distinct>Věc</distinct>.<br><note>Před "
                                                "odesláním musíte zadat nadpis podání.</note>");
    const QString noDocument =
        QStringLiteral("Podání nemá žádný dokument.<br><note>Není možné odeslat podání bez dokumentu.</note>");
    // The data-box service takes a subject of at most 255 characters; it is
    // never cut.
    const QString longest(255, QChar(u'ž'));
    const QString tooLong = QStringLiteral("Kolonka <distinct>Věc</distinct> je příliš dlouhá.<br><note>Datová "
                                           "schránka přijme věc o nejvýše 255 znacích, tato má 300 znaků. Zkraťte "
                                           "ji.</note>");
    // The limit counts characters, not bytes: 255 times ž is 510 bytes in UTF-8 and still passes,
    // while 300 times ř is refused with 300 in the message. The subject of two spaces shows that
    // blanks alone count as missing.
    const QList<TCase> cases{
        {true, true, QString(300, QChar(u'ř')), true, tooLong},
        {true, true, longest, true, QString()},
        {false, false, QString(), false, noCompany},
        {false, true, QStringLiteral("Věc"), true, noCompany},
        {true, false, QString(), false, noRecipient},
        {true, false, QStringLiteral("Věc"), true, noRecipient},
        {true, true, QStringLiteral("  "), false, noAnnotation},
        {true, true, QStringLiteral("Věc"), false, noDocument},
        {true, true, QStringLiteral("Věc"), true, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message.toStdString());
        // Each row starts from a new filing, so that no company, recipient or document is carried
        // over from the row before.
        const PureRef<TGeneralSubmission> filing = PureNew<TGeneralSubmission>();
        if (c.Company)
            filing->SetSubject(Company.get());
        if (c.Recipient)
            filing->GetSubmitter()->SetRecipientName(TaxOfficeBox().FirmName);
        // A typed box id alone is no recipient.
        filing->GetSubmitter()->SetRecipientId(TaxOfficeBox().Id);
        filing->SetAnnotation(c.Annotation);
        if (c.Document)
            filing->AddDocument(TestPdfDocument(QStringLiteral("a.pdf"), QStringLiteral("A")).get(), nullptr);
        // Starting from a text that no row expects shows that Validate always sets the message,
        // and empties it when the filing is valid.
        QString message = QStringLiteral("stale");
        EXPECT_EQ(filing->Validate(message), c.Message.isEmpty());
        EXPECT_EQ(message, c.Message);
    }
}

// Setters on the submitter and calls on the filing report through the one change emitter of the
// filing, so a single subscription sees them all.
TEST_F(GeneralSubmitter, RecipientAndDocumentsAreChangesOfTheFiling)
{
    const PureRef<TGeneralSubmission> filing = PureNew<TGeneralSubmission>();
    EXPECT_FALSE(filing->CanChangeChannel());
    EXPECT_EQ(filing->GetChannel()->GetId(), QStringLiteral("ISDS"));
    int changes = 0;
    const PureRef<TChangeCounter> counter = PureNew<TChangeCounter>(&changes);
    filing->GetChangeEmitter()->Subscribe(TPureNotifyMethod(counter.get(), &TChangeCounter::Changed));
    filing->GetSubmitter()->SetRecipientId(QStringLiteral("tax451u"));
    filing->GetSubmitter()->SetRecipientName(QStringLiteral("Úřad"));
    // Setting the same name again is no change and must not notify.
    filing->GetSubmitter()->SetRecipientName(QStringLiteral("Úřad"));
    const PureRef<TPdfDocument> first = TestPdfDocument(QStringLiteral("a.pdf"), QStringLiteral("A"));
    const PureRef<TPdfDocument> second = TestPdfDocument(QStringLiteral("b.pdf"), QStringLiteral("B"));
    filing->AddDocument(second.get(), nullptr);
    // The second argument names the document to insert before, and null appends. Adding b.pdf
    // first and then a.pdf before it gives the order a.pdf, b.pdf.
    filing->AddDocument(first.get(), second.get());
    // Four changes: the recipient's id, the recipient's name once, and two added documents.
    EXPECT_EQ(changes, 4);
    ASSERT_EQ(filing->GetDocuments()->GetCount(), 2);
    EXPECT_EQ(filing->GetDocuments()->GetItem(0)->GetName(), QStringLiteral("a.pdf"));
    EXPECT_EQ(first->GetCategory(), QStringLiteral("Documents"));
    filing->RemoveDocument(first.get());
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(filing->GetDocuments()->GetCount(), 1);
    // The counter and its integer are declared after the filing and go out of scope before it, so
    // the subscription is ended while both still exist.
    filing->GetChangeEmitter()->Unsubscribe(TPureNotifyMethod(counter.get(), &TChangeCounter::Changed));
}

} // namespace
