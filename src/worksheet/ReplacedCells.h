#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class TextGrid;

// The cells of a year that a computation wrote over, so that the user learns which
// typed amounts a recomputation replaced (an undo brings them back).
namespace ReplacedCells {

// The texts of the year's computed cells, taxpayer then spouse, row by row.
QStringList yearTexts(const TextGrid &grid, int year);
// The cells that held an amount before the computation (yearTexts) and now hold
// another one or none; cells filled from empty are not replacements.
QList<QPoint> changedSince(const TextGrid &grid, int year, const QStringList &before);
// «Αντικαταστάθηκαν τα ποσά: Τεκμήρια Αυτοκινήτων (Υπόχρεου), …»; empty for none.
QString note(const TextGrid &grid, const QList<QPoint> &cells);

} // namespace ReplacedCells
