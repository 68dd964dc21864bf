#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A stand-in for the desktop's xdg-open, first on PATH while it lives: it records the
// address it was given and ends with the given exit code (3: no program for it), so
// that the program's real way of opening files and pages can be tried headless.
class FakeXdgOpen
{
public:
    explicit FakeXdgOpen(int exitCode);
    ~FakeXdgOpen();
    FakeXdgOpen(const FakeXdgOpen &) = delete;
    FakeXdgOpen &operator=(const FakeXdgOpen &) = delete;

    // The address of the last call; empty before any.
    QString opened() const;

private:
    QTemporaryDir m_bin;
    QByteArray m_previousPath;
};
