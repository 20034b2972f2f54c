#include "main/command_line.h"

#include "core/names_and_places.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace orvin {

namespace {

constexpr int UsageError = 2; // as getopt-style tools report a wrong command line

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

int refuse(const QString &program, const QString &reason)
{
    print(stderr,
          QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(program, reason));
    return UsageError;
}

} // namespace

std::optional<int> handleCommandLine(int argc, char **argv)
{
    if (argc <= 1)
        return std::nullopt; // the usual start from a menu: no parser, no second application
    // A core application only: it needs no display, so --help works over ssh too.
    QCoreApplication core(argc, argv);
    const QString program = QString::fromUtf8(ProgramFileName);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QString::fromUtf8(ProgramName) +
        QStringLiteral(": a currency calculator with the ECB's reference "
                       "rates.\nOpens the calculator window; it takes no other arguments."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    // The session manager restarts a desktop's programs with Qt's "-session ID", which the
    // application object reads; single-dash words are therefore options, not letter groups.
    QCommandLineOption session(QStringLiteral("session"), QString(), QStringLiteral("id"));
    session.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(session);

    if (!parser.parse(QCoreApplication::arguments()))
        return refuse(program, parser.errorText());
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(program, QString::fromUtf8(ProgramVersion)));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(program, QStringLiteral("unexpected argument '%1'.")
                                   .arg(parser.positionalArguments().constFirst()));
    return std::nullopt;
}

} // namespace orvin
