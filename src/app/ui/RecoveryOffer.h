#pragma once

class QWidget;
struct AppContext;

// At start-up: for each recovery file a crashed program of this machine left in the
// Tables folder, says which worksheet and when and asks whether to recover it. Ναι
// opens a worksheet window with those edits (unsaved, to be saved or thrown away as
// any); Όχι asks once more before the edits are deleted, and a second Όχι keeps them
// for the next start.
void offerRecovery(QWidget *parent, AppContext &context);
