#pragma once
// The few points where the client differs between platforms: telling a
// terminal from a pipe, and catching Ctrl-C so that a running validation
// can be cancelled before the client ends.

// True when standard output is a terminal (a console on Windows).
bool stdoutIsTerminal();

// From now on Ctrl-C (SIGINT; on Windows the console's Ctrl-C and
// Ctrl-Break) no longer ends the process but sets the flag that
// `interruptRequested` reports.
void catchInterrupt();
// Gives Ctrl-C its default effect back; the flag keeps its value.
void releaseInterrupt();
// True once Ctrl-C has been pressed while it was caught.
bool interruptRequested();
