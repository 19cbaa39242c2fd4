/*
 * Checks how an office's settings find their own Office element, by its Id, inside the shared
 * settings XML. A small subclass keeps one text and records each read, so the tests can see which
 * node the base class hands over. Load works with missing elements and changes nothing; Save
 * creates what is missing, replaces only its own office and refuses a nil root.
 */
#include "filing/offices/TOfficeSetup.h"

#include "foundation/xml/MsXml.h"

#include <gtest/gtest.h>

namespace {

// Keeps one text in an element "Value"; records what it was given to read.
class TTextTestSetup : public TOfficeSetup
{
public:
    TTextTestSetup(const QString& officeId, QString text) : TOfficeSetup(officeId), Text(std::move(text)) {}

    // Create mode adds the Value element if the node has none yet.
    void WriteToXml(const TXmlNode& node) override
    {
        XmlSelectNode(node, QStringLiteral("Value"), TXmlSelectMode::Create).SetText(Text);
    }
    // Also called with a nil node, when there is nothing stored; the text is then empty and the
    // old one is gone.
    void ReadFromXml(const TXmlNode& node) override
    {
        ++Reads;
        Read = node;
        Text = XmlGetText(node, QStringLiteral("Value"));
    }
    void ApplyDefaults() override {}
    void CheckSetup(TSetupErrors&) override {}

    QString Text;
    int Reads = 0;
    TXmlNode Read;
};

// Uses EXPECT_TRUE because ASSERT_TRUE cannot stand in a function that returns a value. The
// document is returned even if parsing failed.
TXmlDocument Settings(const QString& xml)
{
    TXmlDocument document = TXmlDocument::Create();
    EXPECT_TRUE(document.LoadXml(xml));
    return document;
}

} // namespace

TEST(OfficeSetupTest, LoadHandsOverTheOfficesElementOrNilAndCreatesNothing)
{
    // A null Text means that no element is found and a nil node is expected.
    const struct
    {
        const char* Name;
        const char* Xml;
        const char* Text;
    } cases[] = {
        {"no OfficesSetup", "<Setup><Other/></Setup>", nullptr},
        {"no Office of the id", "<Setup><OfficesSetup><Office Id=\"MFDS\"><Value>x</Value></Office></OfficesSetup></Setup>",
         nullptr},
        {"the Office of the id", "<Setup><OfficesSetup><Office Id=\"MFDS\"><Value>x</Value></Office>"
                                 "<Office Id=\"CSSZ\"><Value>y</Value></Office></OfficesSetup></Setup>",
         "y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TXmlDocument settings = Settings(QString::fromUtf8(c.Xml));
        TTextTestSetup setup(QStringLiteral("CSSZ"), QStringLiteral("before"));
        setup.Load(settings.DocumentElement());
        EXPECT_EQ(setup.Reads, 1);
        EXPECT_EQ(static_cast<bool>(setup.Read), c.Text != nullptr);
        // fromUtf8 turns the null pointer into a null string, which equals an empty one. So
        // "before" must be overwritten even when nothing was found.
        EXPECT_EQ(setup.Text, QString::fromUtf8(c.Text));
        // Compared with a fresh parse of the same text, not with the text itself, so the way the
        // XML is written out does not matter.
        EXPECT_EQ(settings.Xml(), Settings(QString::fromUtf8(c.Xml)).Xml());
    }

    TTextTestSetup withoutSettings(QStringLiteral("CSSZ"), QStringLiteral("before"));
    withoutSettings.Load(TXmlNode());
    EXPECT_EQ(withoutSettings.Reads, 1);
    EXPECT_FALSE(withoutSettings.Read);
}

TEST(OfficeSetupTest, SaveReplacesTheOfficesElementAndKeepsTheOthers)
{
    const TXmlDocument settings = Settings(QStringLiteral("<Setup><InternetSetup/></Setup>"));
    TTextTestSetup social(QStringLiteral("CSSZ"), QStringLiteral("first"));
    TTextTestSetup tax(QStringLiteral("MFDS"), QStringLiteral("tax"));
    // The first save has to create OfficesSetup, the second to add its office to the same element.
    // The later saves of CSSZ then meet an element that already exists.
    social.Save(settings.DocumentElement());
    tax.Save(settings.DocumentElement());
    social.Text = QStringLiteral("second");
    social.Save(settings.DocumentElement());
    social.Save(settings.DocumentElement());

    const TXmlNode root = settings.DocumentElement();
    EXPECT_EQ(root.SelectNodes(QStringLiteral("OfficesSetup")).size(), 1);
    // Three saves of CSSZ leave one element, so saving replaces and does not append.
    EXPECT_EQ(root.SelectNodes(QStringLiteral("OfficesSetup/Office[@Id='CSSZ']")).size(), 1);
    EXPECT_EQ(XmlGetText(root, QStringLiteral("OfficesSetup/Office[@Id='CSSZ']/Value")), QStringLiteral("second"));
    EXPECT_EQ(XmlGetText(root, QStringLiteral("OfficesSetup/Office[@Id='MFDS']/Value")), QStringLiteral("tax"));
    EXPECT_TRUE(root.SelectSingleNode(QStringLiteral("InternetSetup")));

    // A new object that starts empty, so the text can only come from the XML.
    TTextTestSetup loaded(QStringLiteral("CSSZ"), QString());
    loaded.Load(root);
    EXPECT_EQ(loaded.Text, QStringLiteral("second"));

    // Load accepts a nil root, but Save has nowhere to write and must throw.
    EXPECT_THROW(social.Save(TXmlNode()), EPureError);
}
