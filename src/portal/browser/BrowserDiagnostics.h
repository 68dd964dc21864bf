#pragma once

// The embedded browser reports its start-up on standard error ("WebEngineContext used
// before ...", "GL Type", "Init Parameters"), which is noise to a user of the command
// line. KEROVAN_DEBUG=1 brings it back.
namespace BrowserDiagnostics {

// Whether KEROVAN_DEBUG=1 asks for the browser's diagnostics.
bool debugging();

// From now on Qt's and the browser's own notices below the critical level are
// dropped, unless debugging. The program's messages never pass through Qt's log.
void quietUnlessDebugging();

} // namespace BrowserDiagnostics
