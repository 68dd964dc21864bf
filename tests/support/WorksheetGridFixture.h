#pragma once

class TextGrid;

// Fills a grid as a rebuilt worksheet of the years firstYear..2025 (firstYear may lie
// before 2000): 40 rows, captions, year headings and "Υπόχρεου" / "Συζύγου", every
// amount cell empty. firstYear 2026 gives the caption column alone.
void fillEmptyWorksheet(TextGrid &grid, int firstYear);
