#pragma once

#include <QByteArray>
#include <QStringList>

// A PDF document with one line of text per entry, as a report of the portal would
// carry them (Greek text and "code: amount" tokens).
QByteArray ReportPdf(const QStringList &lines);
