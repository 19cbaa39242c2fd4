#include "foundation/xml/MsXml.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankFlashButton.h"
#include "formengine/TBlankLockingIndicator.h"
#include "tests/formengine/FieldDoubles.h"
#include "tests/support/ExceptionRecorder.h"

#include <gtest/gtest.h>

namespace {

// A box with one page and one field on it; what the field and the box fire is
// recorded.
struct TFieldFixture
{
    TFieldFixture()
    {
        Page->setParent(&Box);
        Field->setParent(Page);
        Field->setObjectName(QStringLiteral("Income_1"));
        Field->SetXPath(QStringLiteral("Veta/@prijmy"));
        Field->SetFriendlyName(QStringLiteral("Příjmy"));
        Field->OnDataChange = [this](QObject*) { Events.append(QStringLiteral("DataChange")); };
        Field->OnCompute = [this](QObject*) { Events.append(QStringLiteral("Compute")); };
        Field->OnLock = [this](QObject*) { Events.append(QStringLiteral("Lock")); };
        Box.OnDataChange = [this](QObject*, bool save) { Events.append(save ? u"Box(save)"_qs : u"Box"_qs); };
        Document.LoadXml(QStringLiteral("<Podani><Veta/></Podani>"));
    }

    TXmlNode Root() const { return Document.DocumentElement(); }
    QString Saved() const { return Root().Xml(); }
    void Load(const QString& xml)
    {
        Document.LoadXml(xml);
        Field->LoadData(Root(), false);
    }
    // Makes the field fail to parse anything that is not a number.
    void RequireDigits()
    {
        Field->OnTextToData = [](QObject*, const QString&, const QString&, QString& data, QString& error) {
            bool ok = false;
            data.toInt(&ok);
            if (!data.isEmpty() && !ok)
                error = QStringLiteral("Nečíselná hodnota.");
        };
    }
    QStringList Reports()
    {
        TBlankReportList reports;
        Field->VerifyData(reports);
        QStringList texts;
        for (int i = 0; i < reports.GetCount(); ++i)
            texts.append(QStringLiteral("%1:%2").arg(int(reports.Items(i).Kind)).arg(reports.Items(i).Text));
        return texts;
    }

    TBlankBox Box;
    TBlankPage* Page = new TBlankPage;
    TBlankCustomEdit* Field = new TBlankCustomEdit;
    TXmlDocument Document = GlobalMsXml().CreateDocument();
    QStringList Events;
};

} // namespace

TEST(TBlankCustomEdit, SavingWritesRemovesOrKeepsTheNodes)
{
    struct TCase
    {
        const char* Name;
        QString Text;
        bool SavingEmpty;
        bool Visible;
        TDataOperations Operations;
        bool Force;
        QString Expected;
    };
    const QString before = QStringLiteral("<Podani><Veta prijmy=\"5\"/></Podani>");
    const TCase cases[] = {
        {"value", u"120"_qs, false, true, TDataOperations::All(), false, u"<Podani><Veta prijmy=\"120\"/></Podani>"_qs},
        {"empty removes", QString(), false, true, TDataOperations::All(), false, u"<Podani><Veta/></Podani>"_qs},
        {"empty written", QString(), true, true, TDataOperations::All(), false,
         u"<Podani><Veta prijmy=\"\"/></Podani>"_qs},
        {"hidden leaves", u"120"_qs, false, false, TDataOperations::All(), true, before},
        {"no doSave", u"120"_qs, false, true, {TDataOperation::doLoad}, false, before},
        {"forced", u"120"_qs, false, true, {TDataOperation::doLoad}, true,
         u"<Podani><Veta prijmy=\"120\"/></Podani>"_qs},
    };
    for (const TCase& c : cases) {
        TFieldFixture f;
        f.Document.LoadXml(before);
        f.Field->SetText(c.Text);
        f.Field->SetSavingEmpty(c.SavingEmpty);
        f.Field->SetVisible(c.Visible);
        f.Field->SetAutoOperations(c.Operations);
        f.Field->SaveData(f.Root(), c.Force);
        EXPECT_EQ(f.Saved(), c.Expected) << c.Name;
    }
}

TEST(TBlankCustomEdit, LoadingReadsUnlessHiddenOrNotAllowed)
{
    TFieldFixture f;
    f.Load(QStringLiteral("<Podani><Veta prijmy=\"77\"/></Podani>"));
    EXPECT_EQ(f.Field->Text(), u"77");
    f.Load(QStringLiteral("<Podani><Veta/></Podani>"));
    EXPECT_EQ(f.Field->Text(), QString()) << "a missing node empties the field";

    f.Field->SetText(QStringLiteral("5"));
    f.Field->SetVisible(false);
    f.Field->LoadData(f.Root(), true);
    EXPECT_EQ(f.Field->Text(), u"5") << "a hidden field keeps its value even when forced";

    f.Field->SetVisible(true);
    f.Field->SetAutoOperations({TDataOperation::doSave});
    f.Field->LoadData(f.Root(), false);
    EXPECT_EQ(f.Field->Text(), u"5");
    f.Field->LoadData(f.Root(), true);
    EXPECT_EQ(f.Field->Text(), QString());
}

TEST(TBlankCustomEdit, LockedStateTravelsThroughLockedXPath)
{
    TFieldFixture f;
    f.Field->SetLocking(true);
    f.Field->SetLockedXPath(QStringLiteral("Veta/@rucne"));
    f.Field->SetLocked(false);
    f.Field->SaveData(f.Root(), false);
    EXPECT_EQ(f.Saved(), u"<Podani><Veta rucne=\"no\"/></Podani>");
    f.Field->SetLocked(true);
    f.Field->SaveData(f.Root(), false);
    EXPECT_EQ(f.Saved(), u"<Podani><Veta/></Podani>") << "a locked field leaves no trace";

    const struct
    {
        QString Attribute;
        bool Locked;
    } cases[] = {{u" rucne=\"yes\""_qs, true}, {u" rucne=\" YES \""_qs, true}, {u" rucne=\"no\""_qs, false},
                 {u" rucne=\" No\""_qs, false},  {QString(), true},            {u" rucne=\"ne\""_qs, true}};
    for (const auto& c : cases) {
        f.Field->SetLocked(!c.Locked);
        f.Events.clear();
        f.Box.LoadData(f.Root(), false);
        f.Load(QStringLiteral("<Podani><Veta%1/></Podani>").arg(c.Attribute));
        EXPECT_EQ(f.Field->Locked(), c.Locked) << qPrintable(c.Attribute);
        EXPECT_FALSE(f.Events.contains(u"Lock"_qs)) << "loading the lock state fires no OnLock";
    }
}

TEST(TBlankCustomEdit, ChecksGiveAtMostOneReportInTheirOrder)
{
    struct TCase
    {
        const char* Name;
        TFillingMode Mode;
        QString Text;
        QString Message;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"mandatory empty", TFillingMode::fmMandatory, QString(), QString(),
         {u"2:Povinná položka Příjmy není vyplněna."_qs}},
        {"parse error wins over missing", TFillingMode::fmMandatory, u"abc"_qs, QString(), {u"2:Nečíselná hodnota."_qs}},
        {"fmEmpty even unparsable", TFillingMode::fmEmpty, u"abc"_qs, QString(),
         {u"2:Položka Příjmy se nevyplňuje."_qs}},
        {"custom message with %s", TFillingMode::fmMandatory, QString(), u"Vyplňte %s!"_qs, {u"2:Vyplňte Příjmy!"_qs}},
        {"custom message without %s", TFillingMode::fmMandatory, QString(), u"Vyplňte řádek."_qs,
         {u"2:Vyplňte řádek."_qs}},
        {"optional empty", TFillingMode::fmOptionally, QString(), QString(), {}},
        {"blanks are empty", TFillingMode::fmMandatory, u"   "_qs, QString(),
         {u"2:Povinná položka Příjmy není vyplněna."_qs}},
    };
    for (const TCase& c : cases) {
        TFieldFixture f;
        f.RequireDigits();
        f.Field->SetFilling(c.Mode, c.Message);
        f.Field->SetText(c.Text);
        EXPECT_EQ(f.Reports(), c.Expected) << c.Name;
    }

    TFieldFixture f;
    f.Field->SetFillingMode(TFillingMode::fmMandatory);
    f.Field->SetFillingErrorKind(TErrorKind::rkError);
    EXPECT_EQ(f.Reports(), QStringList{u"3:Povinná položka Příjmy není vyplněna."_qs}) << "the severity set";
    f.Field->SetFillingMode(TFillingMode::fmMandatory);
    f.Field->SetFilling(TFillingMode::fmMandatory, u"Jiná zpráva"_qs);
    f.Field->SetFillingMode(TFillingMode::fmMandatory);
    EXPECT_EQ(f.Field->FillingMessage(), QString()) << "setting the mode clears a custom message";
}

TEST(TBlankCustomEdit, LockedReadOnlyOrHiddenMandatoryFieldsReportNothing)
{
    const std::function<void(TBlankCustomEdit&)> states[] = {
        [](TBlankCustomEdit& e) { e.SetLocking(true); },
        [](TBlankCustomEdit& e) { e.SetReadOnly(true); },
        [](TBlankCustomEdit& e) { e.SetVisible(false); },
    };
    for (const auto& state : states) {
        TFieldFixture f;
        f.Field->SetFillingMode(TFillingMode::fmMandatory);
        state(*f.Field);
        EXPECT_TRUE(f.Reports().isEmpty());
    }
}

TEST(TBlankCustomEdit, SettingTextFiresOnlyOnChange)
{
    TFieldFixture f;
    f.Field->SetText(QStringLiteral("10"));
    EXPECT_EQ(f.Events, (QStringList{u"DataChange"_qs, u"Box"_qs}));
    f.Events.clear();
    f.Field->SetText(QStringLiteral("10"));
    EXPECT_TRUE(f.Events.isEmpty());
    f.Field->SetValue(QStringLiteral("10"));
    EXPECT_TRUE(f.Events.isEmpty());
}

TEST(TBlankCustomEdit, TypingReportsDataChangedPerChangeAndSavesOnLeavingWithAutoSave)
{
    for (const bool autoSave : {false, true}) {
        TFieldFixture f;
        f.Field->SetAutoSave(autoSave);
        TRecordingEditView view(*f.Field);
        view.Focus();
        view.Type(QStringLiteral("1"));
        view.Type(QStringLiteral("12"));
        EXPECT_EQ(f.Events, (QStringList{u"Box"_qs, u"Box"_qs}));
        f.Events.clear();
        view.Leave();
        QStringList expected{u"DataChange"_qs, u"Compute"_qs};
        if (autoSave)
            expected.append(u"Box(save)"_qs);
        EXPECT_EQ(f.Events, expected) << "AutoSave " << autoSave;
        EXPECT_EQ(f.Field->Text(), u"12");
    }
}

TEST(TBlankCustomEdit, F4TogglesOnlyLockableFieldsWithoutModifiers)
{
    struct TCase
    {
        const char* Name;
        Qt::KeyboardModifiers Modifiers;
        bool ReadOnly;
        bool EditMode;
        bool Toggles;
    };
    const TCase cases[] = {
        {"plain", Qt::NoModifier, false, true, true},
        {"keypad counts as plain", Qt::KeypadModifier, false, true, true},
        {"shift", Qt::ShiftModifier, false, true, false},
        {"ctrl", Qt::ControlModifier, false, true, false},
        {"read-only", Qt::NoModifier, true, true, false},
        {"view mode", Qt::NoModifier, false, false, false},
    };
    for (const TCase& c : cases) {
        TFieldFixture f;
        f.Field->SetLocking(true);
        f.Field->SetReadOnly(c.ReadOnly);
        f.Box.SetEditMode(c.EditMode);
        f.Events.clear();
        const TBlankKeyAction action = f.Field->KeyPressed(Qt::Key_F4, c.Modifiers);
        EXPECT_EQ(!f.Field->Locked(), c.Toggles) << c.Name;
        EXPECT_EQ(action == TBlankKeyAction::Consumed, c.Toggles) << c.Name;
    }
}

TEST(TBlankCustomEdit, OnLockFiresOnlyWhenTheUserLocks)
{
    TFieldFixture f;
    f.Field->SetLocking(true);
    f.Field->SetLocked(false);
    f.Events.clear();
    f.Field->KeyPressed(Qt::Key_F4, Qt::NoModifier);
    EXPECT_EQ(f.Events, (QStringList{u"Lock"_qs, u"Box"_qs}));
    f.Events.clear();
    f.Field->KeyPressed(Qt::Key_F4, Qt::NoModifier);
    EXPECT_EQ(f.Events, QStringList{u"Box"_qs}) << "unlocking computes nothing";
}

TEST(TBlankCustomEdit, AnErrorInAHandlerReachesTheCentralHandlerAndTheFieldStaysUsable)
{
    TExceptionRecorder recorder;
    TFieldFixture f;
    f.Field->OnDataChange = [](QObject*) { throw EBlankException(QStringLiteral("Chyba výpočtu")); };
    f.Field->SetText(QStringLiteral("1"));
    EXPECT_EQ(recorder.Messages, QStringList{u"Chyba výpočtu"_qs});
    f.Field->SetText(QStringLiteral("2"));
    EXPECT_EQ(f.Field->Text(), u"2");
    EXPECT_EQ(recorder.Messages.size(), 2);
    f.Field->SaveData(f.Root(), false);
    EXPECT_EQ(f.Saved(), u"<Podani><Veta prijmy=\"2\"/></Podani>");
}

TEST(TBlankCustomEdit, ColourFollowsEditModeLockingAndReadOnly)
{
    const TColor white = RgbColor(255, 255, 255);
    const TColor grey = RgbColor(235, 235, 235);
    const TColor yellow = RgbColor(255, 255, 128);
    struct TCase
    {
        bool EditMode;
        bool Locking;
        bool Locked;
        bool ReadOnly;
        TColor Color;
        bool Padlock;
    };
    const TCase cases[] = {
        {true, false, true, false, white, false},   {true, false, true, true, grey, false},
        {true, true, true, false, grey, true},      {true, true, false, false, yellow, true},
        {true, true, true, true, grey, false},      {true, true, false, true, grey, false},
        {false, false, true, false, white, false},  {false, false, true, true, white, false},
        {false, true, true, false, white, false},   {false, true, false, false, white, true},
        {false, true, false, true, white, false},
    };
    for (const TCase& c : cases) {
        TFieldFixture f;
        auto* padlock = new TBlankLockingIndicator(f.Page);
        f.Field->SetLockingIndicator(padlock);
        f.Field->SetLocking(c.Locking);
        f.Field->SetLocked(c.Locked);
        f.Field->SetReadOnly(c.ReadOnly);
        f.Box.SetEditMode(c.EditMode);
        const QString name = QStringLiteral("edit %1 locking %2 locked %3 read-only %4")
                                 .arg(c.EditMode)
                                 .arg(c.Locking)
                                 .arg(c.Locked)
                                 .arg(c.ReadOnly);
        EXPECT_EQ(ColorToText(f.Field->CurrentColor()), ColorToText(c.Color)) << qPrintable(name);
        EXPECT_EQ(padlock->IsVisible(), c.Padlock) << qPrintable(name);
        EXPECT_EQ(f.Field->Editable(), c.EditMode && !c.ReadOnly && !(c.Locking && c.Locked)) << qPrintable(name);
    }
}

TEST(TBlankCustomEdit, PadlockShowsTheStateAndToggles)
{
    TFieldFixture f;
    auto* padlock = new TBlankLockingIndicator(f.Page);
    f.Field->SetLocking(true);
    f.Field->SetLockingIndicator(padlock);
    EXPECT_TRUE(padlock->Locked());
    EXPECT_EQ(padlock->GlyphName(), u"LockClosed");
    EXPECT_TRUE(padlock->IsEnabled());
    EXPECT_TRUE(padlock->Hint().startsWith(u"Položka je vypočítávána automaticky."));
    TRecordingEditView view(*f.Field);
    padlock->Click();
    EXPECT_TRUE(view.Focused) << "a click on the padlock focuses its field";
    EXPECT_FALSE(f.Field->Locked());
    EXPECT_EQ(padlock->GlyphName(), u"LockOpened");
    EXPECT_TRUE(padlock->Hint().startsWith(u"Automatický vypočet položky je vypnut."));
    f.Box.SetEditMode(false);
    EXPECT_TRUE(padlock->Hint().startsWith(u"Automatický výpočet položky byl vypnut."));
    EXPECT_FALSE(padlock->IsEnabled());
    EXPECT_FALSE(padlock->ShowsHandCursor());
    padlock->Click();
    EXPECT_FALSE(f.Field->Locked()) << "a disabled padlock takes no clicks";
    f.Box.SetEditMode(true);
    delete f.Field;
    padlock->Click();
    EXPECT_FALSE(padlock->Locked()) << "a field that goes detaches its padlock";
}

TEST(TBlankCustomEdit, MenuButtonShowsWhileTheMenuIsAvailable)
{
    TFieldFixture f;
    auto* menu = new TBlankPopupMenu(f.Page);
    auto* button = new TBlankFlashButton(f.Page);
    button->SetColorAdjusting(true);
    f.Field->SetMenu(menu);
    f.Field->SetMenuButton(button);
    EXPECT_FALSE(button->IsVisible()) << "only the selected field offers its menu";
    f.Box.SelectControl(f.Field);
    EXPECT_TRUE(button->IsVisible());
    EXPECT_EQ(button->Color(), RgbColor(255, 255, 255));
    TRecordingEditView view(*f.Field);
    button->Click();
    EXPECT_EQ(view.MenuPopups, 1);
    EXPECT_TRUE(view.Focused);
    f.Field->SetLocking(true);
    EXPECT_FALSE(button->IsVisible()) << "a locked field offers no menu";
    EXPECT_EQ(f.Field->KeyPressed(Qt::Key_Down, Qt::NoModifier), TBlankKeyAction::ScrollContainer);
    f.Field->SetLocked(false);
    EXPECT_TRUE(button->IsVisible());
    EXPECT_EQ(button->Color(), RgbColor(255, 255, 128)) << "the unlocked field's yellow";
    EXPECT_EQ(f.Field->KeyPressed(Qt::Key_Down, Qt::NoModifier), TBlankKeyAction::OpenMenu);
    delete f.Field;
    EXPECT_FALSE(button->HasClickTarget()) << "a field that goes detaches its menu button";
}

TEST(TBlankCustomEdit, LockedTabStopAndEditModeDecideTheTabStop)
{
    TFieldFixture f;
    f.Field->SetLocking(true);
    EXPECT_FALSE(f.Field->IsTabStop());
    f.Field->SetLockedTabStop(true);
    EXPECT_TRUE(f.Field->IsTabStop());
    f.Field->SetLockedTabStop(false);
    f.Box.SetEditMode(false);
    EXPECT_TRUE(f.Field->IsTabStop()) << "outside edit mode every field is a tab stop";
    f.Box.SetEditMode(true);
    f.Field->SetLocked(false);
    EXPECT_TRUE(f.Field->IsTabStop());
}
