#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// How a run of kerovan26-cli ended, and what it printed.
struct CliRun
{
    // -1 when it did not start, crashed, or was killed at the time limit.
    int exitCode = -1;
    QByteArray outBytes;
    QString out;
    QString err;
};

// The one runner of the command line for every test: kerovan26-cli with the
// arguments, input written to its standard input (which is then closed), in the
// working folder (empty: the test's own), killed after five minutes.
CliRun runCli(const QStringList &arguments, const QByteArray &input = {}, const QString &workingFolder = {});

// Starts kerovan26-cli and hands it its input, for a test that watches the running
// process (and may kill it); false when it did not start.
bool startCli(QProcess &process, const QStringList &arguments, const QByteArray &input = {});
