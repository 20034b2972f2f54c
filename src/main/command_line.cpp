#include "main/command_line.h"

#include "core/names_and_places.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <string>

namespace orvin {

namespace {

constexpr int UsageError = 2; // as getopt-style tools report a wrong command line

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

int refuse(const QString &reason)
{
    print(stderr, QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
                      .arg(QLatin1String(ProgramFileName), reason));
    return UsageError;
}

} // namespace

std::optional<int> handleCommandLine(const ProgramArguments &arguments)
{
    if (!arguments.refusal.empty())
        return refuse(QString::fromLocal8Bit(arguments.refusal));
    // The usual start from a menu, or Qt's options alone: no parser, no second application.
    if (arguments.own.empty())
        return std::nullopt;

    // A core application only: it needs no display, so --help works over ssh too. It is given the
    // program's name alone: the help then names the program as every message does, however it was
    // started, and argv stays untouched for the window's application.
    std::string coreName = ProgramFileName;
    int coreArgc = 1;
    char *coreArgv[] = {coreName.data(), nullptr};
    QCoreApplication core(coreArgc, coreArgv);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QString::fromUtf8(ProgramName) +
        QStringLiteral(": a currency calculator with the ECB's reference rates.\n"
                       "Opens the calculator window. Besides the options below it takes only\n"
                       "the options every Qt program takes, such as -style, -platform,\n"
                       "-display, -geometry and -reverse."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    // Qt's options are single-dash words; so are ours, for one rule: never letter groups.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(help);
    parser.addOption(version);

    QStringList words{QLatin1String(ProgramFileName)};
    for (const std::string &word : arguments.own)
        words.append(QString::fromLocal8Bit(word));
    if (!parser.parse(words))
        return refuse(parser.errorText());
    // Anything stray is refused before any answer, so that a mistyped line never passes unseen.
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unexpected argument '%1'.")
                          .arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(QLatin1String(ProgramFileName),
                                                    QString::fromUtf8(ProgramVersion)));
        return 0;
    }
    return std::nullopt;
}

} // namespace orvin
