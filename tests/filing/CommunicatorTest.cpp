/*
 * Checks how TCommunicator passes reports and the proxy login on to its handlers, using a small
 * channel that sends nothing. Its Send goes through a step begin, a progress, a proxy login and a
 * step end, and keeps the login's outcome in public fields. One test runs it with no handlers set;
 * the other attaches lambdas that write what they hear into one list, so the order of the calls
 * and their arguments are compared together.
 */
#include "filing/offices/TCommunicator.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Reports one step of each kind and asks for a proxy login once.
class TReportingTestCommunicator : public TCommunicator
{
public:
    void Send(YPvsSubmission*) override
    {
        DoStepBegin(QStringLiteral("Odeslání formuláře"), TStepImage::Sending, true);
        DoProgress(QStringLiteral("Odesílání"), 10, 4, false);
        QString userName = QStringLiteral("novak");
        QString password = QStringLiteral("heslo");
        // Both flags go in as true so that a test can see them being cleared: they come back false
        // without a handler, and a handler already receives them as 0 0.
        Accepted = true;
        Remember = true;
        DoProxyLogin(userName, password, Accepted, Remember);
        UserName = userName;
        Password = password;
        DoStepEnd(QStringLiteral("hotovo"), true);
    }

    QString UserName;
    QString Password;
    bool Accepted = false;
    bool Remember = false;
};

} // namespace

TEST(CommunicatorTest, AChannelWithoutHandlersRunsSilentlyAndGetsNoProxyLogin)
{
    TReportingTestCommunicator channel;
    channel.Send(nullptr);
    EXPECT_FALSE(channel.Accepted);
    EXPECT_FALSE(channel.Remember);
    EXPECT_EQ(channel.UserName, QStringLiteral("novak"));
}

TEST(CommunicatorTest, HandlersHearTheChannelAsSenderAndMayAnswerTheProxyLogin)
{
    TReportingTestCommunicator channel;
    QStringList heard;
    const auto sender = [&channel](TCommunicator* from) { return from == &channel ? "" : " (other sender)"; };
    channel.OnStepBegin = [&](TCommunicator* from, const QString& text, TStepImage image, bool canAbort) {
        heard << QStringLiteral("begin %1 %2 %3%4").arg(text).arg(int(image)).arg(canAbort).arg(sender(from));
    };
    channel.OnProgress = [&](TCommunicator* from, const QString& text, int maximum, int position, bool canAbort) {
        // The handler gets the maximum before the position, but the text shows the position first:
        // 10 and 4 become 4/10.
        heard << QStringLiteral("progress %1 %2/%3 %4%5").arg(text).arg(position).arg(maximum).arg(canAbort).arg(
            sender(from));
    };
    channel.OnStepEnd = [&](TCommunicator* from, const QString& text, bool canAbort) {
        heard << QStringLiteral("end %1 %2%3").arg(text).arg(canAbort).arg(sender(from));
    };
    channel.OnProxyLogin = [&](TCommunicator* from, QString& userName, QString& password, bool& accepted,
                               bool& remember) {
        heard << QStringLiteral("proxy %1 %2 %3%4").arg(userName).arg(accepted).arg(remember).arg(sender(from));
        userName = QStringLiteral("svoboda");
        password = QStringLiteral("jine");
        // remember is left alone here, so the false expected below is the value it had before the
        // handler was called.
        accepted = true;
    };
    channel.Send(nullptr);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("begin Odeslání formuláře 3 1"),
                                  QStringLiteral("progress Odesílání 4/10 0"), QStringLiteral("proxy novak 0 0"),
                                  QStringLiteral("end hotovo 1")}));
    EXPECT_EQ(channel.UserName, QStringLiteral("svoboda"));
    EXPECT_EQ(channel.Password, QStringLiteral("jine"));
    EXPECT_TRUE(channel.Accepted);
    EXPECT_FALSE(channel.Remember);
}
