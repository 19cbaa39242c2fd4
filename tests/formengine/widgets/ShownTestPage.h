/*
 * Gives widget tests a ready window: the test document is loaded into a form page, widgets are
 * created for the page's box, and the constructor returns after waiting for the window to be
 * exposed, so that focus and key events can follow at once.
 */
#pragma once

#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "tests/support/formengine/TestPage.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

// The test page with its document, shown in a window.
struct TShownPage
{
    TShownPage()
    {
        Document = TestPageDocument();
        Page.LoadDocument(Document.DocumentElement());
        Widget = CreateBlankWidgets(Page.Box(), nullptr);
        Widget->resize(860, 700);
        Widget->show();
        QApplication::setActiveWindow(Widget);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Widget));
    }
    // Runs before the members are destroyed, so the widget goes while the page it shows is still
    // there.
    ~TShownPage() { delete Widget; }

    // The widget that shows the item.
    template <typename W>
    W* WidgetOf(const QString& name) const
    {
        auto* item = Page.Box().findChild<TBlankItem*>(name);
        // Null for an unknown name, for an item without a view and for a view of another widget
        // type alike.
        return item ? dynamic_cast<W*>(item->View()) : nullptr;
    }

    TTestFormPage Page;
    TXmlDocument Document;
    TBlankBoxWidget* Widget = nullptr;
};
