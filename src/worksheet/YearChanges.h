#pragma once

#include "worksheet/KeptE1Values.h"

#include <QList>
#include <QString>
#include <QStringList>

class TextGrid;

// What a new reading of a year changed against the reading it replaced (an amended
// return read again): the E1 codes whose amounts differ and the worksheet cells that
// changed as a result.

struct CodeChange
{
    int code = 0;
    double before = 0.0; // 0 when the code was not kept
    double after = 0.0; // 0 when the code is no longer kept

    bool operator==(const CodeChange &) const = default;
};

struct CellTextChange
{
    int column = 0;
    int row = 0;
    QString before;
    QString after;
};

// The cell texts of a worksheet at one moment, to compare with later.
struct GridCells
{
    int columns = 0;
    int rows = 0;
    QStringList texts; // column after column

    static GridCells of(const TextGrid &grid);
    QString cell(int column, int row) const;
};

struct YearChanges
{
    int year = 0;
    E1Reading before;
    E1Reading after;
    QList<CodeChange> codes;
    QList<CellTextChange> cells;

    bool isEmpty() const { return codes.isEmpty(); }
};

// The codes whose amounts differ, in code order.
QList<CodeChange> changedCodes(const QMap<int, double> &before, const QMap<int, double> &after);

// The cells whose texts differ; a worksheet whose shape changed compares the cells
// both shapes hold.
QList<CellTextChange> changedCells(const GridCells &before, const TextGrid &after);

// A year's changes: nothing (empty codes) when the year had no earlier reading.
YearChanges yearChanges(int year, const KeptE1Year *previous, const KeptE1Year &current, const GridCells *cellsBefore,
    const TextGrid *worksheet);

// A reading in the user's words: "εκκαθαριστικό, 01/03/2026 09:30" (local time).
QString readingText(const E1Reading &reading);

// «2016: 3 κωδικοί άλλαξαν (προηγούμενη ανάγνωση: …· νέα: …)», for the summaries.
QString changesSummaryLine(const YearChanges &changes);

// The whole account for the dialog after a fetch or an import: both readings, every
// code changed (old → new) and the cells changed (at most maxCells, then how many
// more).
QString changesText(const YearChanges &changes, int maxCells = 40);
