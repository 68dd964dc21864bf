#include "support/CliRunner.h"

namespace {

constexpr int TimeLimitMs = 300000;

} // namespace

bool startCli(QProcess &process, const QStringList &arguments, const QByteArray &input)
{
    process.start(QStringLiteral(KEROVAN_CLI_PATH), arguments);
    if (!process.waitForStarted())
        return false;
    process.write(input);
    process.closeWriteChannel();
    return true;
}

CliRun runCli(const QStringList &arguments, const QByteArray &input, const QString &workingFolder)
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    if (!startCli(process, arguments, input))
        return {};
    if (!process.waitForFinished(TimeLimitMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    CliRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.outBytes = process.readAllStandardOutput();
    run.out = QString::fromUtf8(run.outBytes);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
