/*
 * Shows two pages of the form engine's test support in plain windows, one a form and one a table
 * of lines. Both samples fill their page first, build the widgets over its box next and select a
 * control last, so the picture has a visible selection.
 */
#include "tools/gallery/FormPageSamples.h"

#include "formengine/TBlankSection.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "tests/support/formengine/TestLineTable.h"
#include "tests/support/formengine/TestPage.h"

#include <QVBoxLayout>
#include <memory>

namespace {

// Owns the page its box widget shows.
class TFormPageSample : public QWidget
{
public:
    explicit TFormPageSample(QWidget* parent) : QWidget(parent)
    {
        setWindowTitle(QStringLiteral("Testovací formulář"));
        FDocument = TestPageDocument();
        FPage.LoadDocument(FDocument.DocumentElement());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage.Box(), this));
        // The section is found by its object name, so renaming it on the test page would lose the
        // selection.
        FPage.Box().SelectControl(FPage.Box().findChild<TBlankSection*>(QStringLiteral("SectionA")));
        // Tall enough for both A4 pages at one form unit per pixel.
        resize(880, 2340);
    }

private:
    TTestFormPage FPage;
    TXmlDocument FDocument;
};

// Owns the line table its box widget shows.
class TLineTableSample : public QWidget
{
public:
    explicit TLineTableSample(QWidget* parent) : QWidget(parent)
    {
        setWindowTitle(QStringLiteral("Dynamická tabulka"));
        // The lines must exist before FillLines can put values in them.
        FPage.Table().SetLineCount(TTestLineTable::BodyRows);
        FPage.FillLines();
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage.Box(), this));
        // Picks the third control of the first line, as the index counts from zero; this needs at
        // least one line.
        FPage.Box().SelectControl(FPage.Table().Lines().first()->Controls.Items().at(2));
        resize(880, 1180);
    }

private:
    TTestLineTable FPage;
};

} // namespace

QWidget* CreateFormPageSample(QWidget* parent)
{
    return new TFormPageSample(parent);
}

QWidget* CreateLineTableSample(QWidget* parent)
{
    return new TLineTableSample(parent);
}
