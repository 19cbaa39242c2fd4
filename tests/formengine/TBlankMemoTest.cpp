/*
 * Drives a memo that sits on a page inside a box and checks the path of its text both ways: out to
 * an XML document on save, back on load, and into a report list on verification. Every test builds
 * a fresh fixture whose document already holds the value staré, so a save that does nothing and a
 * save that removes the node leave different XML. The later tests cover the conditions for saving
 * and loading, the order of the checks, change notification and the action chosen for a key.
 */
#include "foundation/xml/MsXml.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankMemo.h"

#include <gtest/gtest.h>

namespace {

// A box with one page and one memo on it.
struct TMemoFixture
{
    // The parent links form the chain box, page, memo that changes and box-wide loading pass
    // through, and they make Box the owner that deletes Page and Memo. The handler captures this,
    // so a fixture must not be copied or moved.
    TMemoFixture()
    {
        Page->setParent(&Box);
        Memo->setParent(Page);
        Memo->setObjectName(QStringLiteral("Reason"));
        Memo->SetXPath(QStringLiteral("Veta/zduvodneni"));
        Memo->SetFriendlyName(QStringLiteral("Zdůvodnění"));
        Box.OnDataChange = [this](QObject*, bool save) { Events.append(save ? u"Box(save)"_qs : u"Box"_qs); };
        Document.LoadXml(QStringLiteral("<Podani><Veta><zduvodneni>staré</zduvodneni></Veta></Podani>"));
    }

    TXmlNode Root() const { return Document.DocumentElement(); }
    QString Saved() const { return Root().Xml(); }
    // Runs the check afresh and turns each report into kind, colon and text, so one list
    // comparison covers the count, kind, wording and order of the reports.
    QStringList Reports()
    {
        TBlankReportList reports;
        Memo->VerifyData(reports);
        QStringList texts;
        for (int i = 0; i < reports.GetCount(); ++i)
            texts.append(QStringLiteral("%1:%2").arg(int(reports.Items(i).Kind)).arg(reports.Items(i).Text));
        return texts;
    }

    TBlankBox Box;
    TBlankPage* Page = new TBlankPage;
    TBlankMemo* Memo = new TBlankMemo;
    TXmlDocument Document = GlobalMsXml().CreateDocument();
    QStringList Events;
};

const QString Warning = QString::number(int(rkWarning)) + u':';

} // namespace

TEST(TBlankMemo, ABlankOnlyMemoIsNotEmptyButSavesNothingAndAMandatoryOneReports)
{
    TMemoFixture f;
    f.Memo->SetFilling(TFillingMode::fmMandatory, QString());
    f.Memo->SetText(QStringLiteral("  \n\t \n"));
    // IsEmpty looks at the raw text, which has characters in it, while GetValue, saving and the
    // mandatory check go by the text after trimming, which has none.
    EXPECT_FALSE(f.Memo->IsEmpty());
    EXPECT_EQ(f.Memo->GetValue(), QString());
    f.Memo->SaveData(f.Root(), false);
    // The old element is taken out instead of keeping staré, and its parent stays even though
    // nothing is left in it.
    EXPECT_EQ(f.Saved(), u"<Podani><Veta/></Podani>");
    EXPECT_EQ(f.Reports(), QStringList{Warning + u"Povinná položka Zdůvodnění není vyplněna."});
    // With this switch the same blank text writes an empty element, which has to be created anew
    // because the previous save removed it.
    f.Memo->SetSavingEmpty(true);
    f.Memo->SaveData(f.Root(), false);
    EXPECT_EQ(f.Saved(), u"<Podani><Veta><zduvodneni/></Veta></Podani>");
}

TEST(TBlankMemo, SavesTheTrimmedLinesAndLoadsThroughItsHook)
{
    TMemoFixture f;
    // Trimming works on the text as a whole: the outer blanks and line ends go, the line break
    // between the two rows stays.
    f.Memo->SetText(QStringLiteral("\n  první řádek\ndruhý řádek  \n\n"));
    f.Memo->SaveData(f.Root(), false);
    EXPECT_EQ(f.Saved(), u"<Podani><Veta><zduvodneni>první řádek\ndruhý řádek</zduvodneni></Veta></Podani>");
    f.Memo->OnDataToText = [](QObject*, const QString& data, QString& text) { text = data.toUpper(); };
    f.Memo->LoadData(f.Root(), false);
    EXPECT_EQ(f.Memo->Text(), u"PRVNÍ ŘÁDEK\nDRUHÝ ŘÁDEK");
    // Loading new XML replaces the root element, so Root() is asked again below and no earlier
    // node is reused.
    f.Document.LoadXml(QStringLiteral("<Podani/>"));
    f.Memo->LoadData(f.Root(), false);
    EXPECT_EQ(f.Memo->Text(), QString()) << "a missing node empties the memo";
}

TEST(TBlankMemo, HiddenWithoutXPathOrNotAllowedItNeitherSavesNorLoads)
{
    struct TCase
    {
        const char* Name;
        bool Visible;
        QString XPath;
        TDataOperations Operations;
        bool Force;
        bool Acts;
    };
    // Force stands in for a missing permission in Operations, but not for visibility or an XPath.
    // That is why the hidden and pathless rows pass true and still expect nothing to happen.
    const TCase cases[] = {
        {"shown", true, u"Veta/zduvodneni"_qs, TDataOperations::All(), false, true},
        {"hidden", false, u"Veta/zduvodneni"_qs, TDataOperations::All(), true, false},
        {"no XPath", true, QString(), TDataOperations::All(), true, false},
        {"not allowed", true, u"Veta/zduvodneni"_qs, TDataOperations{}, false, false},
        {"forced", true, u"Veta/zduvodneni"_qs, TDataOperations{}, true, true},
    };
    for (const TCase& c : cases) {
        TMemoFixture f;
        f.Memo->SetText(QStringLiteral("nové"));
        f.Memo->SetVisible(c.Visible);
        f.Memo->SetXPath(c.XPath);
        f.Memo->SetAutoOperations(c.Operations);
        f.Memo->LoadData(f.Root(), c.Force);
        EXPECT_EQ(f.Memo->Text(), c.Acts ? u"staré" : u"nové") << c.Name;
        // In the acting rows the load has just put staré into the memo, so the text is set again;
        // otherwise the save would write back the value already there and prove nothing.
        f.Memo->SetText(QStringLiteral("nové"));
        f.Memo->SaveData(f.Root(), c.Force);
        // Reads through the fixed path and not the memo's own XPath, which is empty in one of the
        // rows.
        EXPECT_EQ(XmlGetText(f.Root(), QStringLiteral("Veta/zduvodneni")), c.Acts ? u"nové" : u"staré") << c.Name;
    }
}

TEST(TBlankMemo, ChecksGiveOneWarningInTheirOrder)
{
    struct TCase
    {
        const char* Name;
        TFillingMode Mode;
        QString Message;
        QString Text;
        bool ParseError;
        QString Expected;
    };
    // The rows fix the priority: a field that must stay empty is reported before its text is
    // parsed, and a parse error stands alone. A message of its own replaces the standard sentence
    // and is used unchanged when it has no place for the name.
    const TCase cases[] = {
        {"optional", TFillingMode::fmOptionally, QString(), QString(), false, QString()},
        {"mandatory", TFillingMode::fmMandatory, QString(), QString(), false,
         u"Povinná položka Zdůvodnění není vyplněna."_qs},
        {"must stay empty, even unparsable", TFillingMode::fmEmpty, QString(), u"x"_qs, true,
         u"Položka Zdůvodnění se nevyplňuje."_qs},
        {"parse error first", TFillingMode::fmMandatory, QString(), u"x"_qs, true, u"Chybný text."_qs},
        {"own message without %s", TFillingMode::fmMandatory, u"Vyplňte zdůvodnění."_qs, QString(), false,
         u"Vyplňte zdůvodnění."_qs},
    };
    for (const TCase& c : cases) {
        TMemoFixture f;
        f.Memo->SetFilling(c.Mode, c.Message);
        f.Memo->SetText(c.Text);
        if (c.ParseError)
            f.Memo->OnTextToData = [](QObject*, const QString&, const QString&, QString&, QString& error) {
                error = QStringLiteral("Chybný text.");
            };
        EXPECT_EQ(f.Reports(), c.Expected.isEmpty() ? QStringList() : QStringList{Warning + c.Expected}) << c.Name;
    }
    // A hidden memo is not checked at all, so even an empty mandatory one gives no report.
    TMemoFixture hidden;
    hidden.Memo->SetFilling(TFillingMode::fmMandatory, QString());
    hidden.Memo->SetVisible(false);
    EXPECT_TRUE(hidden.Reports().isEmpty());
}

TEST(TBlankMemo, ChangesReachTheBoxButLoadingDoesNot)
{
    TMemoFixture f;
    f.Memo->SetText(QStringLiteral("a"));
    f.Memo->SetText(QStringLiteral("a"));
    EXPECT_EQ(f.Events, QStringList{u"Box"_qs}) << "the same text again changes nothing";
    // Loading goes through the box to show that it reaches the memo by way of the page; the event
    // count stays at the one left by the first SetText.
    f.Box.LoadData(f.Root(), false);
    EXPECT_EQ(f.Memo->Text(), u"staré");
    EXPECT_EQ(f.Events.size(), 1);
}

TEST(TBlankMemo, KeysMoveOnScrollOrKeepTheCaretInView)
{
    const auto ctrl = Qt::ControlModifier;
    const auto shift = Qt::ShiftModifier;
    using A = TBlankMemoKeyAction;
    struct TCase
    {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        A Editing;
        A Viewing;
    };
    // While editing, a plain Return belongs to the text and Ctrl is needed to leave the field;
    // while viewing, Return alone moves on. Shift reverses the direction in both modes, and Alt
    // with Return moves nowhere.
    const TCase cases[] = {
        {Qt::Key_Return, {}, A::KeepCaretVisible, A::NextField},
        {Qt::Key_Return, shift, A::KeepCaretVisible, A::PreviousField},
        {Qt::Key_Enter, ctrl, A::NextField, A::NextField},
        {Qt::Key_Return, ctrl | shift, A::PreviousField, A::PreviousField},
        {Qt::Key_Return, Qt::AltModifier, A::KeepCaretVisible, A::None},
        {Qt::Key_Down, {}, A::KeepCaretVisible, A::ScrollContainer},
        {Qt::Key_Left, ctrl, A::ScrollContainer, A::ScrollContainer},
        {Qt::Key_PageDown, {}, A::ScrollContainer, A::ScrollContainer},
        {Qt::Key_A, ctrl, A::SelectAll, A::SelectAll},
        {Qt::Key_X, {}, A::KeepCaretVisible, A::None},
    };
    TMemoFixture f;
    f.Memo->SetText(QStringLiteral("text"));
    for (const TCase& c : cases) {
        f.Box.SetEditMode(true);
        EXPECT_EQ(f.Memo->KeyPressed(c.Key, c.Modifiers), c.Editing) << c.Key << " " << c.Modifiers.toInt();
        f.Box.SetEditMode(false);
        EXPECT_TRUE(f.Memo->ReadOnly());
        EXPECT_EQ(f.Memo->KeyPressed(c.Key, c.Modifiers), c.Viewing) << c.Key << " " << c.Modifiers.toInt();
    }
    // Select all depends on there being text, so with an empty memo Ctrl+A falls through to the
    // ordinary editing result.
    f.Memo->SetText(QString());
    f.Box.SetEditMode(true);
    EXPECT_EQ(f.Memo->KeyPressed(Qt::Key_A, ctrl), A::KeepCaretVisible) << "nothing to select";
}
