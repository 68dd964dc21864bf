#pragma once

#include "base/Status.h"

#include <QList>
#include <QString>

class E1Values;
class KeptE1Values;
class TextGrid;
class Worksheet;

// File input of the worksheet commands. Unlike the window, which treats a missing
// worksheet file as "nothing saved yet", a command refuses a file that is not there.

// Loads a grid file into the worksheet, as the window opens a saved worksheet: the
// file's cells and column count, the year selection following the column count.
// With the output file named, it is claimed first (claimOutputFile).
Status loadWorksheetFile(const QString &fileName, Worksheet &worksheet, const QString &outFile = QString());

// Takes the lock of the output worksheet for the rest of the run and notes how it (and
// its side file) look now. Refused, the file untouched, when a running process of
// this machine holds it (or one of another machine, for 12 hours); the lock of a
// process that is gone is taken over.
Status claimOutputFile(const QString &outFile);

// Writes the output worksheet (claimed first if it was not): refused when the file or
// its side file changed since it was claimed; a file it replaces is kept with its side
// file in the folder Backup beside it, the last 10. Written at once or not at all.
Status saveWorksheetFile(const TextGrid &grid, const QString &outFile);

// Reads a JSON object of E1 values, {"101": 12000.5, ...}: keys are the E1 codes
// "0".."1000", values JSON numbers. On success the set is cleared and holds exactly
// these values; on failure it is left as it was.
Status readE1ValuesFile(const QString &fileName, E1Values &e1);

// E1 values read for one year, and where from.
struct YearValuesRead
{
    int year = 0;
    const E1Values *values = nullptr;
    QString source;
};

// Keeps the years' E1 values in the side file next to the output worksheet: the kept
// values of the input worksheet (a damaged side file of it is reported on standard
// error and left out) with these years' replaced. A year whose values changed keeps
// the earlier ones as its history, and «2016: 3 κωδικοί άλλαξαν (…)» goes to standard
// error.
Status keepYearValues(const QString &inFile, const QString &outFile, const QList<YearValuesRead> &read);
Status keepYearValues(
    const QString &inFile, const QString &outFile, int year, const E1Values &e1, const QString &source);
