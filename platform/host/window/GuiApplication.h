#pragma once

namespace host {

// Makes sure the process has its Qt GUI application (offscreen when there is no display): tests and
// screenshot runs call this before drawing; the running program calls it first thing. Main thread only.
void ensureGuiApplication();

}  // namespace host
