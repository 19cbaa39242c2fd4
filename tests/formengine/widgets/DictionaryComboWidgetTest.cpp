/*
 * Opens the drop-down list of a dictionary combo for two carried code lists and compares the
 * list's model with the dictionary behind it. Each pass builds its own box, page and combo, binds
 * the dictionary and group, then creates and shows the widgets, since the open list is reached
 * through the combo's view. The expected row count comes from the dictionary itself, while the
 * first key and value are fixed in the case table.
 */
#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankContainer.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankComboWidget.h"
#include "formengine/widgets/TBlankKeyValueDrop.h"
#include "formengine/widgets/TBlankWidgets.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

// The carried code lists in a dictionary combo's drop-down list.
TEST(TBlankDictionaryComboWidget, ListsTheCarriedCodeLists)
{
    const struct
    {
        TXmlDictionary& Dictionary;
        const char* Group;
        const char* FirstKey;
        const char* FirstValue;
        const char* Screenshot;
    } cases[] = {
        {MfdsDictionary(), "ufo2013", "451", "Prahu", "dictionary-tax-offices.png"},
        {CsszDictionary(), "Staty2009", "CZ", "Česká republika", "dictionary-countries.png"},
    };
    for (const auto& c : cases) {
        TBlankBox box;
        TBlankPage* page = new TBlankPage;
        page->setParent(&box);
        page->SetBounds(0, 0, 400, 300);
        TBlankDictionaryCombo* combo = new TBlankDictionaryCombo(page);
        combo->SetBounds(20, 20, 200, 21);
        combo->SetDropWidth(320);
        combo->SetDropColumnsOrder(TDropColumnsOrder::coKeyValue);
        combo->SetDictionary(&c.Dictionary);
        combo->SetDictionaryGroup(QString::fromLatin1(c.Group));
        // Declared after the box, so at the end of each pass the widget goes first and the box
        // with its page and combo after it.
        const std::unique_ptr<TBlankBoxWidget> widget(CreateBlankWidgets(box, nullptr));
        widget->resize(400, 120);
        widget->move(100, 100);
        widget->show();
        QApplication::setActiveWindow(widget.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        combo->DropDown();

        auto* drop = dynamic_cast<TBlankKeyValueDrop*>(dynamic_cast<TBlankComboWidget*>(combo->View())->Drop());
        ASSERT_NE(drop, nullptr) << c.Group;
        const QAbstractItemModel* model = drop->List()->model();
        // The model holds one row more than the group has entries, and the first entry is expected
        // at row 1, not row 0: a group of 3 entries would give 4 rows.
        EXPECT_EQ(model->rowCount(), c.Dictionary.GetCount(QString::fromLatin1(c.Group)) + 1) << c.Group;
        EXPECT_EQ(model->index(1, 0).data().toString(), QString::fromUtf8(c.FirstKey)) << c.Group;
        EXPECT_EQ(model->index(1, 1).data().toString(), QString::fromUtf8(c.FirstValue)) << c.Group;

        // With DOKALIS_SCREENSHOT_DIR set (on a virtual X server, QT_QPA_PLATFORM=xcb) the open list is
        // saved there for review.
        const QString screenshots = qEnvironmentVariable("DOKALIS_SCREENSHOT_DIR");
        if (!screenshots.isEmpty()) {
            // Pending events are handled first, so that the grab shows the list as it stands after
            // opening.
            QApplication::processEvents();
            EXPECT_TRUE(drop->Form()->grab().save(QDir(screenshots).filePath(QString::fromLatin1(c.Screenshot))));
        }
    }
}
