/*
 * Exercises key and value combos, first with a fixed office list and then with a real XML
 * dictionary. A combo stores a key, looks up its value and renders both through a format, while
 * typed characters and the Delete key change the key under conditions the tests pin down. Editor
 * style is the exception, as there the text holds the value. Errors are collected through
 * VerifyData, as messages in the order reported.
 */
#include "filing/dictionaries/TXmlDictionary.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankBox.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "tests/formengine/TestKeyValueCombo.h"

#include <gtest/gtest.h>

namespace {

QStringList Reports(TBlankCustomEdit& edit)
{
    TBlankReportList reports;
    edit.VerifyData(reports);
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts.append(reports.Items(i).Text);
    return texts;
}

// The order of entries matters, because a typed letter picks the first match: Čáslav must precede
// Cheb, and 451 the other keys that begin with 4. The key 007 is there for leading zeros.
const QList<std::pair<QString, QString>> Offices = {
    {u"451"_qs, u"Prahu"_qs},   {u"13"_qs, u"Specializovaný finanční úřad"_qs}, {u"461"_qs, u"Středočeský kraj"_qs},
    {u"465"_qs, u"Čáslav"_qs},  {u"470"_qs, u"Cheb"_qs},                          {u"007"_qs, u"Nula nula sedm"_qs},
};

} // namespace

TEST(TBlankKeyValueCombo, Formats)
{
    TTestKeyValueCombo combo(Offices);
    const struct
    {
        // The part before "|" serves a key that is found, the part after it one that is not. $k
        // stands for the key and $v for the value. "$$" yields a dollar sign, an unknown "$x"
        // leaves x, and a lone dollar at the end vanishes.
        QString Formats;
        QString Key;
        QString Shown;
        // The list is to be searched only if the result depends on it. "$k|$k" reads the same
        // either way and needs no search, whereas "$k|$k ?" must know whether the key exists.
        int Lookups;
    } cases[] = {
        {TBlankKeyValueCombo::DefaultFormats, u"451"_qs, u"Prahu (451)"_qs, 1},
        {TBlankKeyValueCombo::DefaultFormats, u"999"_qs, u"??? (999)"_qs, 1},
        {u"$k"_qs, u"451"_qs, u"451"_qs, 0},
        {u"$k|$k"_qs, u"999"_qs, u"999"_qs, 0},
        {u"$k|$k ?"_qs, u"999"_qs, u"999 ?"_qs, 1},
        {u"$v|$k"_qs, u"451"_qs, u"Prahu"_qs, 1},
        {u"$v|$k"_qs, u"999"_qs, u"999"_qs, 1},
        {u"$k - $v|$k - ???"_qs, u"13"_qs, u"13 - Specializovaný finanční úřad"_qs, 1},
        {u"$$k $x$"_qs, u"13"_qs, u"$k x"_qs, 1},
        {u"$k"_qs, QString(), QString(), 0},
    };
    for (const auto& c : cases) {
        // One combo serves all rows, so the counter starts from zero for each of them.
        combo.Lookups = 0;
        EXPECT_EQ(combo.FormatKey(c.Key, c.Formats), c.Shown) << c.Formats.toStdString() << " " << c.Key.toStdString();
        EXPECT_EQ(combo.Lookups, c.Lookups) << c.Formats.toStdString() << " " << c.Key.toStdString();
    }
}

TEST(TBlankKeyValueCombo, SelectorDataAndTexts)
{
    TTestKeyValueCombo combo(Offices);
    combo.SetFriendlyName(u"Úřad"_qs);
    combo.SetValue(u"451"_qs);
    // Text holds the bare key, while DisplayText holds the formatted entry.
    EXPECT_EQ(combo.Text(), u"451"_qs);
    EXPECT_EQ(combo.DisplayText(), u"Prahu (451)"_qs);
    EXPECT_EQ(combo.GetKey(), u"451"_qs);
    EXPECT_EQ(combo.GetEntryValue(), u"Prahu"_qs);
    EXPECT_EQ(combo.SelectorHint(), u"Prahu (451)"_qs);
    EXPECT_TRUE(Reports(combo).isEmpty());
    combo.SetValue(u"999"_qs);
    EXPECT_EQ(combo.DisplayText(), u"??? (999)"_qs);
    // An unknown key is kept as data. It is reported on verification, not discarded.
    EXPECT_EQ(combo.GetValue(), u"999"_qs);
    EXPECT_EQ(Reports(combo), QStringList{u"Položka Úřad je vyplněna chybně."_qs});
    combo.SetTextFormats(u"$k"_qs);
    EXPECT_EQ(combo.DisplayText(), u"999"_qs);
    combo.SetTextFormats(QString());
    EXPECT_EQ(combo.TextFormats(), TBlankKeyValueCombo::DefaultFormats);
    EXPECT_FALSE(combo.TextEditable());
}

TEST(TBlankKeyValueCombo, KeyFormalizations)
{
    TTestKeyValueCombo combo(Offices);
    combo.SetKeyFormalizations({TKeyFormalization::kfTrimLeftZeros});
    combo.SetValue(u"00451"_qs);
    // The key is already normalised when it is set, so Text, DisplayText and GetValue agree on
    // 451.
    EXPECT_EQ(combo.Text(), u"451"_qs);
    EXPECT_EQ(combo.DisplayText(), u"Prahu (451)"_qs);
    EXPECT_EQ(combo.GetValue(), u"451"_qs);
    // Replaces the earlier set instead of adding to it: the spaces go, but the zeros of 007 now
    // stay.
    combo.SetKeyFormalizations({TKeyFormalization::kfTrimSpaces});
    combo.SetValue(u" 007 "_qs);
    EXPECT_EQ(combo.GetValue(), u"007"_qs);
    // The handler edits the key in place. "x" is not in the list, so an unlisted key is formalised
    // too.
    combo.OnFormalizeKey = [](QObject*, QString& key) { key = key.toUpper(); };
    combo.SetValue(u"x"_qs);
    EXPECT_EQ(combo.GetValue(), u"X"_qs);
}

TEST(TBlankKeyValueCombo, FirstLetterPicksAcrossDiacritics)
{
    TBlankBox box;
    auto* combo = new TTestKeyValueCombo(Offices, &box);
    combo->SetKeyShowDrop(false);
    int changes = 0;
    combo->OnDataChange = [&changes](QObject*) { ++changes; };
    const struct
    {
        TEntryPart Part;
        QChar Typed;
        QString Key;
    } cases[] = {
        {TEntryPart::epValue, u'c', u"465"_qs},  // Čáslav before Cheb
        {TEntryPart::epValue, u'S', u"13"_qs},
        {TEntryPart::epValue, u's', u"13"_qs},
        {TEntryPart::epValue, u'x', u"13"_qs},   // nothing begins with x: the key stays
        {TEntryPart::epKey, u'0', u"007"_qs},
        {TEntryPart::epKey, u'4', u"451"_qs},
    };
    for (const auto& c : cases) {
        combo->SetSearchEntryPart(c.Part);
        QChar typed = c.Typed;
        // The character is consumed even if no entry matches, as with x, where the key stays 13. A
        // second s also stays on 13 and does not move on to Středočeský kraj.
        EXPECT_TRUE(combo->FilterTypedChar(typed, Qt::NoModifier)) << int(c.Typed.unicode());
        EXPECT_EQ(combo->GetKey(), c.Key) << int(c.Typed.unicode());
    }
    // Six characters give four changes: to 465, 13, 007 and 451. The repeated s and the unmatched
    // x leave the key as it was and must not notify.
    EXPECT_EQ(changes, 4);
    QChar typed = u'c';
    EXPECT_FALSE(combo->FilterTypedChar(typed, Qt::ControlModifier));
    EXPECT_EQ(combo->GetKey(), u"451"_qs);
}

TEST(TBlankKeyValueCombo, DeleteClearsOnlyASelectorThatCanDrop)
{
    TBlankBox box;
    auto* combo = new TTestKeyValueCombo(Offices, &box);
    combo->SetValue(u"451"_qs);
    EXPECT_EQ(combo->KeyPressed(Qt::Key_Delete, Qt::NoModifier), TBlankKeyAction::Consumed);
    EXPECT_EQ(combo->GetKey(), QString());

    // Each of these states must be enough by itself to stop the list from dropping, and with it
    // clearing by Delete and picking by letter.
    const std::function<void(TTestKeyValueCombo&)> withoutDrop[] = {
        [](TTestKeyValueCombo& c) { c.SetReadOnly(true); },
        [](TTestKeyValueCombo& c) { c.SetEnabled(false); },
        [](TTestKeyValueCombo& c) {
            // Locked is set on top of locking, and the two together make up this case.
            c.SetLocking(true);
            c.SetLocked(true);
        },
        [](TTestKeyValueCombo& c) { c.EditModeChanged(false); },
    };
    for (const auto& prepare : withoutDrop) {
        TTestKeyValueCombo locked(Offices);
        locked.SetKeyShowDrop(false);
        locked.SetValue(u"451"_qs);
        // Applied after the value is in place, so the check that 451 survives has something to
        // lose.
        prepare(locked);
        EXPECT_FALSE(locked.CanDrop());
        EXPECT_EQ(locked.KeyPressed(Qt::Key_Delete, Qt::NoModifier), TBlankKeyAction::None);
        QChar typed = u'c';
        EXPECT_FALSE(locked.FilterTypedChar(typed, Qt::NoModifier));
        EXPECT_EQ(locked.GetKey(), u"451"_qs);
    }

    // In editor style, Delete and letters belong to the text, so neither is consumed even though
    // nothing is locked.
    TTestKeyValueCombo editor(Offices);
    editor.SetStyle(TComboStyle::csEditor);
    editor.SetEnabledCharsGroups({TCharsGroup::cgAlpha});
    EXPECT_TRUE(editor.TextEditable());
    EXPECT_EQ(editor.KeyPressed(Qt::Key_Delete, Qt::NoModifier), TBlankKeyAction::None);
    QChar typed = u'c';
    EXPECT_FALSE(editor.FilterTypedChar(typed, Qt::NoModifier));
}

TEST(TBlankKeyValueCombo, EditorStylePutsTheValue)
{
    TTestKeyValueCombo combo(Offices);
    combo.SetStyle(TComboStyle::csEditor);
    using enum TCharsGroup;
    combo.SetEnabledCharsGroups({cgAlpha, cgDiacritic});
    combo.SetFriendlyName(u"Úřad"_qs);
    combo.SelectKey(u"465"_qs, true);
    // Selecting by key puts the value into the text, so there is no key to read back afterwards.
    EXPECT_EQ(combo.Text(), u"Čáslav"_qs);
    EXPECT_EQ(combo.GetKey(), QString());
    combo.SelectKey(u"007"_qs, true);
    // Selection does not check the character groups. "Nula nula sedm" goes in with its spaces, and
    // verification then refuses them because cgSpace is not enabled.
    EXPECT_EQ(Reports(combo), QStringList{u"Text položky Úřad nesmí obsahovat mezery."_qs});
}

TEST(TBlankKeyValueCombo, VisibleRowsOfTheList)
{
    const struct
    {
        int Entries;
        int MaxLines;
        // One more than the entries, capped by MaxLines: 0 gives 1, 3 gives 4, 7 gives 8, and 20
        // is cut to 8 or 3.
        int Rows;
    } cases[] = {{0, 8, 1}, {3, 8, 4}, {7, 8, 8}, {20, 8, 8}, {20, 3, 3}};
    for (const auto& c : cases) {
        TTestKeyValueCombo combo(NumberedEntries(c.Entries));
        combo.SetDropMaxLines(c.MaxLines);
        EXPECT_EQ(combo.VisibleDropRows(), c.Rows) << c.Entries;
    }
}

TEST(TBlankDictionaryCombo, ShowsTheGroupOfItsDictionary)
{
    TXmlDictionary dictionary;
    dictionary.LoadFromText(u"<Dictionary version=\"1.0\">"
                            "<Group name=\"ufo2013\"><Entry key=\"451\" value=\"Prahu\"/>"
                            "<Entry key=\"13\" value=\"Specializovaný finanční úřad\" canceled=\"true\"/></Group>"
                            "<Group name=\"pracUfo2013\"><Entry key=\"2001\" value=\"Prahu 1\" foreignKey=\"451\"/>"
                            "<Entry key=\"3001\" value=\"Kladno\" foreignKey=\"461\"/></Group></Dictionary>"_qs);
    TBlankDictionaryCombo combo;
    combo.SetDictionaryGroup(u"ufo2013"_qs);
    combo.SetValue(u"451"_qs);
    // Without a dictionary the key counts as unknown but is kept, so it resolves as soon as the
    // dictionary is set below.
    EXPECT_EQ(combo.DisplayText(), u"??? (451)"_qs);
    EXPECT_EQ(combo.GetCount(), 0);
    combo.SetDictionary(&dictionary);
    EXPECT_EQ(combo.DisplayText(), u"Prahu (451)"_qs);
    // The entry marked canceled is still listed.
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetKeyAt(1), u"13"_qs);
    EXPECT_EQ(combo.GetValueAt(1), u"Specializovaný finanční úřad"_qs);
    EXPECT_EQ(combo.IndexOfKey(u"13"_qs), 1);
    // The part after "|" filters by foreignKey: of the two entries, 2001 belongs to 451 and
    // remains. 3001 belongs to 461 and can no longer be resolved, even by its own key.
    combo.SetDictionaryGroup(u"pracUfo2013|451"_qs);
    EXPECT_EQ(combo.GetCount(), 1);
    EXPECT_EQ(combo.KeyToValue(u"3001"_qs), QString());
    combo.SetValue(u"2001"_qs);
    EXPECT_EQ(combo.DisplayText(), u"Prahu 1 (2001)"_qs);
}

TEST(TBlankDictionaryCombo, APlaceholderGroupDoesNotRefuseUnlistedKeys)
{
    TXmlDictionary dictionary;
    dictionary.LoadFromText(u"<Dictionary version=\"1.0\">"
                            "<Group name=\"ufo2009\"><!-- source: none; status: placeholder --></Group>"
                            "<Group name=\"ufo2013\"><!-- source: list; status: official -->"
                            "<Entry key=\"451\" value=\"Prahu\"/></Group></Dictionary>"_qs);
    const struct
    {
        const char* Group;
        // 999 is in none of the groups. The group without entries stays silent, with or without a
        // foreign key filter, while the filled group reports the key.
        QStringList Reports;
    } cases[] = {
        {"ufo2009", {}},
        {"ufo2009|451", {}},
        {"ufo2013", {u"Položka Úřad je vyplněna chybně."_qs}},
    };
    for (const auto& c : cases) {
        TBlankDictionaryCombo combo;
        combo.SetFriendlyName(u"Úřad"_qs);
        combo.SetDictionary(&dictionary);
        combo.SetDictionaryGroup(QString::fromLatin1(c.Group));
        combo.SetValue(u"999"_qs);
        EXPECT_EQ(Reports(combo), c.Reports) << c.Group;
    }
}
